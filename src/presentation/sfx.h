// Sound effects. Interface sounds play at once; sounds of the trial world are silent while the trial
// fast-forwards, play at full gain for the player's human and at the configured volume for everything else, and
// one sound asset starts at most once per 100 milliseconds (a louder request inside that window raises the
// running sound's gain instead).
#pragma once

namespace qm {

// Starts an interface sound; gain and pitch are set only when they differ from 1.
void sfx_ui_play(int sound, double gain = 1, double pitch = 1);

// Starts a world sound (see above); a sound it starts always gets the pitch.
void sfx_world_play(int sound, bool is_player, double pitch = 1);

// The throttle behind sfx_world_play: the voice it started, or -1 when the sound started less than 100
// milliseconds ago (then the running voice's gain is raised to `gain` when it was lower).
int _maybe_play(int sound, double gain);

// Forgets when each sound last started (for tests that drive the clock from the start).
void sfx_world_reset();

}  // namespace qm
