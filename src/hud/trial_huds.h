// Wires the trial HUDs into the program: registers the host and the three displays with the object table, makes
// every played trial create its host (and hand itself to it), and points the humans' energy exchange at the
// current trial's energy display, so that an exchange that costs the player energy flashes the hearts.
#pragma once

namespace qm {

void register_trial_huds();

// Flashes the current trial's energy display; does nothing when there is no trial, HUD host or display (an
// auto-run has none, and between trials there is no trial).
void flash_trial_energy_hud();

}  // namespace qm
