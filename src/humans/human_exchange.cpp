/*
 * Carries out one energy exchange between two humans, along with the delayed effects it schedules.
 * exchange_with_human draws both choices and fills a shared ExchangeContext with the two ids and
 * the three configured gains. It then starts both animations facing each other and either applies
 * the pair's gains, ties each gain to an outcome speech bubble, or, when both take, schedules a
 * conflict_attack for each side after a tick wait. Closures hold the context by shared_ptr and
 * look humans up by id, returning early when one has gone. The flash callback is a function-local
 * static installed from outside.
 */
#include "humans/human_exchange.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "creatures/entity_label.h"
#include "engine/compare.h"
#include "engine/dialogs.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "humans/human_action_type.h"
#include "humans/human_actions.h"
#include "humans/obj_human.h"
#include "presentation/fx_speech_bubble.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/waiters.h"

namespace qm {

namespace {

constexpr double kExchangeAnimationTime = 30;
constexpr double kConflictWaitTicks = 30;
// The choice timer after a conflict: the wait plus 2, so neither human picks something else before attacking.
constexpr double kConflictChooseTimer = kConflictWaitTicks + 2;
// What a sampler with no positive weight yields: no choice at all.
constexpr auto kNoChoice = static_cast<ExchangeChoice>(-1);

// A function-local static that stays empty until set_exchange_energy_flash_function fills it;
// apply_gain tests it before calling.
std::function<void()>& energy_flash() {
    static std::function<void()> flash;
    return flash;
}

// Shared by the gain appliers and conflict continuations of one exchange; lives until the last has run.
struct ExchangeContext {
    // Ids rather than references, so each delayed callback resolves both humans afresh when it
    // runs.
    engine::InstanceId me = engine::noone;
    engine::InstanceId target_human = engine::noone;
    // Copied from Configs when the exchange starts, so pending bubbles keep the gains in force at
    // that moment.
    double coll_gain = 0;
    double ripped_gain = 0;
    double ripping_gain = 0;
};

bool is_player(const engine::Instance& human) {
    return engine::object_is_or_descends(human.object_index(), engine::obj::obj_human_player);
}

// Adds the gain to the human when it still exists. From an outcome bubble the gain lands late, so it caps the
// energy itself, and a drop of the player's energy flashes the energy display.
void apply_gain(engine::InstanceId human_id, double gain, bool from_bubble) {
    const std::shared_ptr<obj_human> human = engine::instance_get_as<obj_human>(human_id);
    if (!human) return;
    const double before = human->energy;
    // Without a bubble nothing is capped here; exchange_with_human caps both humans right after
    // applying the gains.
    human->energy += gain;
    if (!from_bubble) return;
    // The cap comes before the comparison, so only a real drop flashes. For the player, energy 50
    // with gain -10 gives 40, lt(40, 50) holds and the display flashes; a full human gaining 10 is
    // capped back and does not flash.
    human->energy = std::min(human->energy, human->energy_max);
    if (is_player(*human) && engine::lt(human->energy, before) && trial_exists() && energy_flash()) energy_flash()();
}

// Any choice other than give, including kNoChoice, is worded and drawn as taking.
std::string choice_word(ExchangeChoice choice) { return choice == EC_give ? "gives" : "takes"; }
int choice_sprite(ExchangeChoice choice) { return choice == EC_give ? kExchangeGiveSprite : kExchangeTakeSprite; }

// One side of a conflict: `attacker` leaves its exchanges, attacks `opponent` and, when out of range, is set
// down just inside its range on the line between the two.
void conflict_attack(engine::InstanceId attacker_id, engine::InstanceId opponent_id, const ExchangeContext& ctx) {
    // Both humans of the exchange must still exist, whichever side this call is for.
    if (!engine::instance_exists(ctx.target_human) || !engine::instance_exists(ctx.me)) return;
    const std::shared_ptr<obj_human> attacker = engine::instance_get_as<obj_human>(attacker_id);
    const std::shared_ptr<obj_human> opponent = engine::instance_get_as<obj_human>(opponent_id);
    if (!attacker || !opponent) return;
    // The attacker's exchange actions are stopped first, then the attack is forced in.
    attacker->stop_actions_of_type(HAT_exchange_with_human);
    attacker->force_start_action(std::make_shared<HA_AttackHuman>(opponent_id));
    // Example: attack_range 40, opponent at (0,0), attacker at (100,0). The distance of 100
    // exceeds 40, so the attacker is set 39 units from the opponent, on the line toward its old
    // position.
    if (engine::gt(engine::point_distance(attacker->x, attacker->y, opponent->x, opponent->y), attacker->attack_range)) {
        const double direction = engine::point_direction(opponent->x, opponent->y, attacker->x, attacker->y);
        attacker->x = opponent->x + engine::lengthdir_x(attacker->attack_range - 1, direction);
        attacker->y = opponent->y + engine::lengthdir_y(attacker->attack_range - 1, direction);
    }
}

void show_conflict_error(const engine::RValue& reason) { engine::show_message(reason.to_string()); }

void start_conflict_wait(obj_human& human, std::function<void()> attack) {
    // The timer is set even without a trial, so the human still holds off choosing; only the
    // scheduled attack is skipped.
    human.action_choose_timer = kConflictChooseTimer;
    if (!trial_exists()) return;  // no trial, no ticks to wait for
    // After kConflictWaitTicks the continuation runs the attack; a rejection goes to
    // show_conflict_error.
    wait_ticks(Trial, human.id(), kConflictWaitTicks)
        ->and_then([attack = std::move(attack)](const engine::RValue&) { attack(); })
        ->and_catch(show_conflict_error);
}

ExchangeChoice draw_choice(obj_human& human, Rng& rng) { return human.exchange_action_sampler.get(kNoChoice, &rng); }

}  // namespace

void set_exchange_energy_flash_function(std::function<void()> flash) { energy_flash() = std::move(flash); }

bool can_exchange_with_human(const obj_human& human, const obj_human& other) {
    return engine::le(human.exchange_cooldown_timer, 0) && engine::le(other.exchange_cooldown_timer, 0);
}

void exchange_with_human(obj_human& self, engine::InstanceId other_id, double /*tick*/, Rng& rng) {
    const std::shared_ptr<obj_human> other_ref = engine::instance_get_as<obj_human>(other_id);
    // A missing partner makes the call do nothing: no draws, no animations, no cooldowns.
    if (!other_ref) return;
    obj_human& other = *other_ref;

    // self draws before other, so the same rng state gives each human a fixed choice depending on
    // who called.
    const ExchangeChoice my_choice = draw_choice(self, rng);
    const ExchangeChoice other_choice = draw_choice(other, rng);

    // Shared so that the bubble callbacks and conflict waits, which outlive this call, keep the
    // ids and gains.
    auto ctx = std::make_shared<ExchangeContext>();
    ctx->me = self.id();
    ctx->target_human = other_id;
    ctx->coll_gain = Configs->exchange_collaboration_energy_gain;
    ctx->ripped_gain = Configs->exchange_being_ripped_off_energy_gain;
    ctx->ripping_gain = Configs->exchange_ripping_off_energy_gain;

    // In auto-run no text is built and no bubbles show, so gains always apply during the call.
    const bool auto_run = trial_is_auto_run();
    std::string text;
    if (!auto_run)
        text = "Exchange: " + EID(self.id()) + " " + choice_word(my_choice) + " and " + EID(other_id) + " " +
               choice_word(other_choice) + ". ";

    const double dir = engine::point_direction(self.x, self.y, other.x, other.y);
    // Bubbles appear only when one side is the player's human and the trial is not auto-running.
    const bool show_bubbles = (is_player(self) || is_player(other)) && !auto_run;

    self.start_animation(CA_exchange, kExchangeAnimationTime, dir);
    other.start_animation(CA_exchange, kExchangeAnimationTime, dir + 180);

    if (show_bubbles) {
        fx_create_speech_bubble(self.id(), choice_sprite(my_choice), false, dir);
        fx_create_speech_bubble(other_id, choice_sprite(other_choice), false, dir + 180);
    }

    // The two gains of an exchanging pair, self's first.
    std::optional<std::pair<double, double>> gains;
    std::optional<std::pair<int, int>> sprites;
    // give/give: both gain coll_gain. give/take: the giver gets ripped_gain and the taker
    // ripping_gain. take/take: no gain, a conflict.
    if (my_choice == EC_give && other_choice == EC_give) {
        gains = {ctx->coll_gain, ctx->coll_gain};
        sprites = {kExchangeGainSprite, kExchangeGainSprite};
        if (!auto_run) text += "Both gain " + engine::RValue(ctx->coll_gain).to_string() + " energy.";
    } else if (my_choice == EC_give && other_choice == EC_take) {
        gains = {ctx->ripped_gain, ctx->ripping_gain};
        sprites = {kExchangeLossSprite, kExchangeGainSprite};
    } else if (my_choice == EC_take && other_choice == EC_give) {
        gains = {ctx->ripping_gain, ctx->ripped_gain};
        sprites = {kExchangeGainSprite, kExchangeLossSprite};
    } else if (my_choice == EC_take && other_choice == EC_take) {
        // Each closure names its own side first as attacker, so when their waits end both humans
        // attack each other.
        start_conflict_wait(self, [ctx] { conflict_attack(ctx->me, ctx->target_human, *ctx); });
        start_conflict_wait(other, [ctx] { conflict_attack(ctx->target_human, ctx->me, *ctx); });
        if (!auto_run) text += "Conflict ensues.";
    }

    if (gains) {
        // Equal choices already wrote their outcome text; unequal ones list each side's gain.
        if (!auto_run && my_choice != other_choice)
            text += EID(self.id()) + " gains " + engine::RValue(gains->first).to_string() + ", " + EID(other_id) +
                    " gains " + engine::RValue(gains->second).to_string() + " energy.";
        if (show_bubbles) {
            // Each gain waits for its own outcome bubble; a gain whose bubble is dropped unseen lands then.
            const double my_gain = gains->first;
            const double other_gain = gains->second;
            fx_create_speech_bubble(self.id(), sprites->first, true, dir, false,
                                    [ctx, my_gain](engine::InstanceId) { apply_gain(ctx->me, my_gain, true); }, true);
            fx_create_speech_bubble(other_id, sprites->second, true, dir + 180, false,
                                    [ctx, other_gain](engine::InstanceId) {
                                        apply_gain(ctx->target_human, other_gain, true);
                                    },
                                    true);
        } else {
            // Uncapped here; the std::min lines below cap both humans.
            apply_gain(ctx->me, gains->first, false);
            apply_gain(ctx->target_human, gains->second, false);
        }
    }

    if (!auto_run && trial_exists()) Trial->log_event(text);

    // These caps only cover gains applied during the call; bubble gains arrive later and cap
    // themselves in apply_gain.
    self.energy = std::min(self.energy, self.energy_max);
    other.energy = std::min(other.energy, other.energy_max);
    // Each cooldown comes from that human's own get_exchange_cooldown_as_ticks, so the two may
    // differ.
    self.exchange_cooldown_timer = self.get_exchange_cooldown_as_ticks();
    other.exchange_cooldown_timer = other.get_exchange_cooldown_as_ticks();
}

}  // namespace qm
