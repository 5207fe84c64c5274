// The records of a session from the end of each trial until they are safe elsewhere (a local session's saved by the
// participant, a server session's accepted by the server): on the disk, in a file of their own, so that a closed
// window, a crash or a killed program never loses them. Records that were not saved go into the local results file
// (kept_trial_results.h) when the session fails, when the program ends, or at the next start for a program that
// could not end normally; the next start then says where they are.
#pragma once

#include <optional>
#include <string>

#include "engine/rvalue.h"

namespace qm {

class UnsavedSessionResults {
public:
    // A new, empty file for one session.
    UnsavedSessionResults();

    // Appends the record's row as soon as the trial has ended (the header row first). When the file cannot be
    // written the row goes to the log, so that it can still be recovered from there.
    void add(const engine::RValue& record);
    // The participant saved the records: the file goes, and nothing is kept.
    void saved() { discard(); }
    // The records are safe elsewhere, or given up on purpose: the file goes, and nothing is kept.
    void discard();
    // Moves the rows not saved into the local results file now: its full path; nullopt when they could not be
    // moved (they then stay where they are, or in the log).
    std::optional<std::string> keep();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Moves the rows of every session that was not saved, of this program and of programs that are no longer
// running, into the local results file, and notes for the next start that it did. Called when the program ends
// and when it starts.
void keep_unsaved_session_results();

// The sentence that says where the rows of sessions that ended before they were saved were kept; nullopt when
// there is nothing to say. The note stays for the next start.
std::optional<std::string> kept_session_results_notice();
// The same sentence, once: the note is taken away.
std::optional<std::string> take_kept_session_results_notice();

}  // namespace qm
