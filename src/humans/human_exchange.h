// The energy exchange between two neighbouring humans: each draws give or take from its own exchange sampler
// (the calling human first), and the pair of choices decides what each gains. When both take, a conflict
// follows: 30 ticks later each attacks the other. An exchange that involves the player's human outside an
// auto-run is presented with speech bubbles, and each human's gain lands when its outcome bubble shows; every
// other exchange applies both gains during the call.
#pragma once

#include <functional>

#include "engine/instance.h"
#include "random/rng.h"

namespace qm {

class obj_human;

// Sprites of the exchange bubbles.
inline constexpr int kExchangeAskSprite = 41;     // shown above both before a presented exchange
inline constexpr int kExchangeGiveSprite = 21;    // a human that gives
inline constexpr int kExchangeTakeSprite = 16;    // a human that takes (or has no choice)
inline constexpr int kExchangeGainSprite = 59;    // both give; or the taker when the other gives
inline constexpr int kExchangeLossSprite = 46;    // the giver when the other takes

// True when both humans' exchange cooldowns have run out (0 or below); the other's is read only when the
// human's own allows.
bool can_exchange_with_human(const obj_human& human, const obj_human& other);

// One exchange between `self` and the human `other` (which must exist), drawing both choices from rng. The tick
// is not used. Both exchange cooldowns restart, whatever the outcome.
void exchange_with_human(obj_human& self, engine::InstanceId other, double tick, Rng& rng);

// What the trial's energy display does when an exchange gain lowers the player's energy (it flashes); the
// display installs it. Without one nothing shows.
void set_exchange_energy_flash_function(std::function<void()> flash);

}  // namespace qm
