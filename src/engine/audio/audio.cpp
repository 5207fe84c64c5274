/*
 * Keeps process-wide audio state: sounds registered by index with a file, default gain and pitch,
 * and a voice per play numbered from kFirstVoice up. A file is decoded into an OpenAL buffer on
 * its first play, and each play gets its own source when a device is open. Without a device,
 * voices still exist, keep gain and pitch, and answer queries. A target at or above kFirstVoice is
 * a voice id. Any lower target is a sound index reaching every voice of that sound.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Voice ids start here; for_target and the getters treat any target at or above it as a voice id
// and anything below as a sound index.
constexpr int kFirstVoice = 100000;

struct Sound {
    std::string name;
    std::string file;
    ALuint buffer = 0;
    bool load_failed = false;
    double gain = 1;
    double pitch = 1;
};

struct Voice {
    int sound = -1;
    ALuint source = 0;
    bool loop = false;
    bool stopped = false;
    double pitch = 1;
    // Gain fade: from `from` at `start` to `to` after `ms`.
    double from = 1, to = 1, ms = 0;
    Clock::time_point start;
    // The fade is linear in elapsed time: from 1 to 0 over 200 ms, 50 ms in gives 0.75; at or past
    // the end, or with no duration, it is `to`.
    double gain() const {
        if (ms <= 0) return to;
        const double t = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / ms;
        return t >= 1 ? to : from + (to - from) * t;
    }
};

struct AudioState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<int, Sound> sounds;
    std::map<int, Voice> voices;
    int next_voice = kFirstVoice;
    double master = 1;
    bool recording = false;
    std::vector<AudioRecord> records;
};

AudioState& as() {
    static AudioState s;
    return s;
}

// While recording, play, gain, pitch, stop and master calls append one record each; the
// audio_record_* functions take or clear them.
void record(const char* call, int target, double value) {
    if (as().recording) as().records.push_back({call, target, value});
}

// Decodes the file once: an existing buffer gives true, while an earlier failure or a missing
// context gives false without retrying. Only mono and stereo files are accepted, read as 16-bit
// samples. The buffer size uses the frame count actually read.
bool load(Sound& s) {
    if (s.buffer || s.load_failed || !as().context) return s.buffer != 0;
    SF_INFO info{};
    SNDFILE* f = sf_open(s.file.c_str(), SFM_READ, &info);
    if (!f || info.channels < 1 || info.channels > 2) {
        if (f) sf_close(f);
        std::fprintf(stderr, "sound %s: cannot read %s\n", s.name.c_str(), s.file.c_str());
        s.load_failed = true;
        return false;
    }
    std::vector<short> pcm(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(f, pcm.data(), info.frames);
    sf_close(f);
    alGenBuffers(1, &s.buffer);
    alBufferData(s.buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(got * info.channels * sizeof(short)), info.samplerate);
    return true;
}

void apply_gain(Voice& v) {
    // Negative gains are clamped to 0 before reaching the source; a voice without a source is left
    // alone.
    if (v.source) alSourcef(v.source, AL_GAIN, static_cast<float>(std::max(0.0, v.gain())));
}

// A stopped voice is dead at once; a source counts as alive while playing, paused or not yet
// started.
bool voice_alive(Voice& v) {
    if (v.stopped) return false;
    if (!v.source) return v.loop;  // silent voices: a looping voice plays until stopped; others end at once
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

// Stops and deletes the source but keeps the Voice entry, so its gain and pitch can still be
// queried.
void release_voice(Voice& v) {
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
}

// A voice id reaches at most one voice; a sound index visits every voice of that sound still in
// the map, finished ones included.
template <typename F>
void for_target(int target, F&& f) {
    if (target >= kFirstVoice) {
        auto it = as().voices.find(target);
        if (it != as().voices.end()) f(it->second);
        return;
    }
    for (auto& [id, v] : as().voices)
        if (v.sound == target) f(v);
}

// The sound system's own libraries print complaints about a missing sound card straight to stderr. A missing
// device is normal here (servers, CI, containers), so opening one runs with stderr parked on /dev/null.
class StderrSilenced {
public:
    // Keeps a duplicate of the real stderr, then points descriptor 2 at /dev/null; if either
    // descriptor cannot be opened, stderr is not redirected.
    StderrSilenced() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    // Flushes what was written while silenced into /dev/null before the saved descriptor is put
    // back.
    ~StderrSilenced() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// Does nothing when a device is already open or use_device is false; the module then stays without
// sources, with silent voices.
void audio_start(bool use_device) {
    auto& s = as();
    if (s.device || !use_device) return;
    // OpenAL Soft reports a missing device on stderr unless told to keep quiet.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The environment setting does not override a value already present; this guard lasts until
    // the function returns, covering device and context creation.
    const StderrSilenced quiet;
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return;
    s.context = alcCreateContext(s.device, nullptr);
    // If the context cannot be created or made current, both it and the device are released, so
    // audio_has_device stays false.
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return;
    }
    // A master gain set before start is applied now.
    alListenerf(AL_GAIN, static_cast<float>(s.master));
}

// Releases every source and buffer before the context and device. Voices are dropped, but sound
// registrations stay with their buffers reset, so a later play after a new start decodes them
// again.
void audio_stop() {
    auto& s = as();
    for (auto& [id, v] : s.voices) release_voice(v);
    s.voices.clear();
    for (auto& [i, snd] : s.sounds)
        if (snd.buffer) {
            alDeleteBuffers(1, &snd.buffer);
            snd.buffer = 0;
        }
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
}

bool audio_has_device() { return as().context != nullptr; }

int audio_register_sound(int index, const std::string& name, const std::string& file) {
    auto& s = as();
    // A negative index takes one past the highest registered index: with sounds 0 and 5 the new
    // one is 6.
    if (index < 0) index = s.sounds.empty() ? 0 : s.sounds.rbegin()->first + 1;
    // Replacing a loaded sound first releases its voices' sources, since they use the buffer that
    // is deleted next.
    if (auto it = s.sounds.find(index); it != s.sounds.end() && it->second.buffer) {
        for (auto& [id, v] : s.voices)
            if (v.sound == index) release_voice(v);
        alDeleteBuffers(1, &it->second.buffer);
    }
    // The new entry starts with gain 1, pitch 1, no buffer and no recorded load failure.
    s.sounds[index] = Sound{name, file};
    return index;
}

bool audio_exists(int sound) { return as().sounds.count(sound) != 0; }
std::string audio_get_name(int sound) {
    auto it = as().sounds.find(sound);
    return it == as().sounds.end() ? std::string("<undefined>") : it->second.name;
}
int audio_find(std::string_view name) {
    for (auto& [i, s] : as().sounds)
        if (s.name == name) return i;
    return -1;
}
void audio_clear_sounds() {
    // Voices are stopped before their buffers are deleted; the voice entries remain until
    // audio_update trims them.
    audio_stop_all();
    for (auto& [i, snd] : as().sounds)
        if (snd.buffer) alDeleteBuffers(1, &snd.buffer);
    as().sounds.clear();
}

int audio_play_sound(int sound, int priority, bool loop) {
    auto& s = as();
    auto it = s.sounds.find(sound);
    // An unknown sound gives -1 and records nothing.
    if (it == s.sounds.end()) return -1;
    record("play", sound, loop ? 1 : 0);
    // The update runs first so finished voices free their sources before a new one is made.
    audio_update();
    Voice v;
    v.sound = sound;
    v.loop = loop;
    // The voice starts at the sound's current default gain and pitch, with no fade.
    v.from = v.to = it->second.gain;
    v.pitch = it->second.pitch;
    // Without a device or a loadable file, the voice is still created but has no source. A
    // non-looping one then reports as not playing, and a looping one as playing until stopped.
    if (s.context && load(it->second)) {
        alGenSources(1, &v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(it->second.buffer));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_PITCH, static_cast<float>(v.pitch));
        apply_gain(v);
        alSourcePlay(v.source);
    }
    // Ids go up by one per play and are not taken back when a voice ends.
    const int id = s.next_voice++;
    s.voices[id] = v;
    (void)priority;
    return id;
}

void audio_sound_gain(int target, double gain, double ms) {
    record("gain", target, gain);
    // A sound index also changes the default gain that later plays of the sound start with.
    if (target < kFirstVoice)
        if (auto it = as().sounds.find(target); it != as().sounds.end()) it->second.gain = gain;
    // Each fade starts from the voice's current faded gain, so an interrupted fade continues from
    // where it was; ms 0 sets the gain at once.
    for_target(target, [&](Voice& v) {
        v.from = v.gain();
        v.to = gain;
        v.ms = ms;
        v.start = Clock::now();
        apply_gain(v);
    });
}

// An unknown voice or sound gives 0.
double audio_sound_get_gain(int target) {
    if (target >= kFirstVoice) {
        auto it = as().voices.find(target);
        return it == as().voices.end() ? 0 : it->second.gain();
    }
    auto it = as().sounds.find(target);
    return it == as().sounds.end() ? 0 : it->second.gain;
}

void audio_sound_pitch(int target, double pitch) {
    record("pitch", target, pitch);
    if (target < kFirstVoice)
        if (auto it = as().sounds.find(target); it != as().sounds.end()) it->second.pitch = pitch;
    for_target(target, [&](Voice& v) {
        v.pitch = pitch;
        if (v.source) alSourcef(v.source, AL_PITCH, static_cast<float>(pitch));
    });
}

// An unknown voice or sound gives pitch 1.
double audio_sound_get_pitch(int target) {
    if (target >= kFirstVoice) {
        auto it = as().voices.find(target);
        return it == as().voices.end() ? 1 : it->second.pitch;
    }
    auto it = as().sounds.find(target);
    return it == as().sounds.end() ? 1 : it->second.pitch;
}

void audio_stop_sound(int target) {
    record("stop", target, 0);
    for_target(target, [&](Voice& v) {
        v.stopped = true;
        release_voice(v);
    });
}

void audio_stop_all() {
    for (auto& [id, v] : as().voices) {
        v.stopped = true;
        release_voice(v);
    }
}

// True when any targeted voice is alive; an unknown target gives false.
bool audio_is_playing(int target) {
    bool playing = false;
    for_target(target, [&](Voice& v) { playing = playing || voice_alive(v); });
    return playing;
}

// The call is recorded for any listener, but only listener 0 stores and applies the gain.
void audio_set_master_gain(int listener, double gain) {
    record("master", listener, gain);
    if (listener != 0) return;
    as().master = gain;
    if (as().context) alListenerf(AL_GAIN, static_cast<float>(std::max(0.0, gain)));
}

double audio_get_master_gain(int listener) { return listener == 0 ? as().master : 0; }

// Dead voices lose their sources here; live voices with a fade get their current gain pushed to
// the source.
void audio_update() {
    auto& voices = as().voices;
    for (auto& [id, v] : voices) {
        if (v.source && !voice_alive(v)) release_voice(v);
        else if (v.source && v.ms > 0) apply_gain(v);
    }
    // Finished voices keep their last gain for a while; the oldest are forgotten past a bound.
    constexpr std::size_t kKeep = 1024;
    // Dead voices are erased only while more than kKeep entries exist, lowest ids first, until the
    // count is back to kKeep; live voices are never erased here.
    for (auto it = voices.begin(); voices.size() > kKeep && it != voices.end();)
        it = voice_alive(it->second) ? std::next(it) : voices.erase(it);
}

// Starting a recording discards any records left over.
void audio_record_start() {
    as().recording = true;
    as().records.clear();
}
void audio_record_stop() {
    as().recording = false;
    as().records.clear();
}
// Hands over the collected records and leaves an empty list; recording goes on if it was on.
std::vector<AudioRecord> audio_record_take() {
    std::vector<AudioRecord> out;
    out.swap(as().records);
    return out;
}

}  // namespace engine
