// The three actions of the developer menu's function entries: generating a batch of random levels, starting an
// auto-run, and playing one level file in one trial after another. Each asks the developer through modal dialogs
// and answers the entry's MenuResult, or nothing when it stops early (the menu then stays open, as for NONE).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "async/promise.h"
#include "menu/menu_types.h"
#include "trial/personality_traits.h"
#include "world/level.h"

namespace qm {

// The default folder name of a level batch made at that date-time: year_month_day_hour_minute_second, each part
// padded to two digits (2023_07_20_09_05_03).
std::string _generated_levels_directory_datetime_string(double datetime);

// Asks for a generator file and a folder name, then writes the batch (the writer reports the outcome). NONE once
// the folder name has been asked, nothing when it stops before.
std::optional<MenuResult> dev_menu_generate_levels();

// Asks for a seed, an auto-run configuration file and a results file, then starts the auto-run; its completion
// is reported with the time taken, its failure with the reason. CLOSE once started, nothing when it stops before.
std::optional<MenuResult> dev_menu_auto_run();

// Asks for a level file and plays it in one trial after another, the traits set in one trial's menu carried to
// the next. NONE once the first trial has been started or the load failure shown, nothing when no file is chosen.
std::optional<MenuResult> dev_menu_play_level_repeatedly();

// How the developer menu plays one played trial (level, seed, traits, traits-menu header, total score before the
// trial); the trial runner sits above the menus and is installed here at start-up.
using DevMenuTrialRunner = std::function<PromiseRef(std::shared_ptr<const Level> level, double seed,
                                                    std::shared_ptr<PersonalityTraits> traits,
                                                    const std::string& trait_menu_header, double total_score)>;
void set_dev_menu_trial_runner(DevMenuTrialRunner runner);

}  // namespace qm
