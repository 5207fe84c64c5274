// Sounds by asset index, played as voices with their own gain and pitch, under a master gain. With no sound
// device (headless, CI, or a device that fails to open) the same calls keep their bookkeeping silently:
// voices get ids, gains and pitches are remembered, so game code behaves the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens the default device when `use_device` is true; a device that fails to open leaves audio silent
// without a message. Safe to call more than once.
void audio_start(bool use_device);
void audio_stop();
// True when sound reaches a device.
bool audio_has_device();

// Registers a sound file (WAV, OGG, FLAC) at `index` (index < 0: next free); the file is read on first play.
int audio_register_sound(int index, const std::string& name, const std::string& file);
bool audio_exists(int sound);
std::string audio_get_name(int sound);
int audio_find(std::string_view name);
void audio_clear_sounds();

// Voice ids start at 100000, apart from sound indices. Returns -1 when the sound does not exist.
int audio_play_sound(int sound, int priority, bool loop);
// `target` is a voice, or a sound index (every voice of that sound). Gain changes over `ms` milliseconds.
void audio_sound_gain(int target, double gain, double ms);
// The voice's current gain; a finished voice keeps its last gain. For a sound index, the sound's own gain.
double audio_sound_get_gain(int target);
void audio_sound_pitch(int target, double pitch);
double audio_sound_get_pitch(int target);
void audio_stop_sound(int target);
void audio_stop_all();
bool audio_is_playing(int target);

// Gain of listener 0 over every voice.
void audio_set_master_gain(int listener, double gain);
double audio_get_master_gain(int listener);

// Drops finished voices' device resources; called once a frame by the frame backend.
void audio_update();

// A log of audio calls for tests: "play", "gain", "pitch", "stop", "master".
struct AudioRecord {
    std::string call;
    int target = -1;  // sound index for "play", voice or sound for the others
    double value = 0;
};
void audio_record_start();
void audio_record_stop();
std::vector<AudioRecord> audio_record_take();

}  // namespace engine
