#include "presentation/sfx.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/compare.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

// Per sound asset: when it last started and the voice that start made. Written together, one entry per sound
// ever played, so they stay small.
std::map<int, int64_t>& play_times() {
    static std::map<int, int64_t> times;
    return times;
}
std::map<int, int>& play_voices() {
    static std::map<int, int> voices;
    return voices;
}

constexpr int64_t throttle_ms = 100;

}  // namespace

void sfx_ui_play(int sound, double gain, double pitch) {
    const int voice = engine::audio_play_sound(sound, 1, false);
    if (!engine::eq(gain, 1)) engine::audio_sound_gain(voice, gain, 0);
    if (!engine::eq(pitch, 1)) engine::audio_sound_pitch(voice, pitch);
}

int _maybe_play(int sound, double gain) {
    const int64_t now = engine::current_time();
    const auto last = play_times().find(sound);
    if (last != play_times().end() && now - last->second < throttle_ms) {
        const int voice = play_voices()[sound];
        if (engine::lt(engine::audio_sound_get_gain(voice), gain)) engine::audio_sound_gain(voice, gain, 0);
        return -1;
    }
    play_times()[sound] = now;
    const int voice = engine::audio_play_sound(sound, 1, false);
    play_voices()[sound] = voice;
    engine::audio_sound_gain(voice, gain, 0);
    return voice;
}

void sfx_world_play(int sound, bool is_player, double pitch) {
    // Fast-forwarded trials are silent, and so is an auto-run from its first spawn on (its game speed is still 1
    // while the level's world is made).
    if (trial_exists() && (engine::lt(Trial->game_speed, 0) || trial_is_auto_run())) return;
    double gain = 1;
    if (!is_player) {
        if (!Configs) throw std::logic_error("A world sound was played before the configuration was loaded.");
        gain = Configs->non_player_sound_volume;
    }
    const int voice = _maybe_play(sound, gain);
    if (voice >= 0) engine::audio_sound_pitch(voice, pitch);
}

void sfx_world_reset() {
    play_times().clear();
    play_voices().clear();
}

}  // namespace qm
