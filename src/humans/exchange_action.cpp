/*
 * Runs one human's side of an energy exchange each tick. The action ends when the partner is gone
 * or no longer in a neighbouring cell, and goes on otherwise. The first tick beside the partner
 * may draw whether the partner answers. Bubbles are kept up when a player human takes part, and in
 * a mutual pair only one side makes the exchange call.
 */
#include "humans/exchange_action.h"

#include <memory>

#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "humans/approach_actions.h"
#include "humans/human_action_type.h"
#include "humans/human_exchange.h"
#include "humans/obj_human.h"
#include "presentation/fx_speech_bubble.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

bool is_player_human(const obj_human& human) {
    return object_is_ancestor_or_child(human.object_index(), {engine::obj::obj_human_player});
}

// Whether `partner`'s current action is an exchange with `human`.
bool is_mutual(const obj_human& human, const obj_human& partner) {
    // A partner with no current action, or with one of another type, is not mutual. The type
    // pointer is checked before the cast.
    const HumanActionPtr current = partner.get_current_action();
    if (!current || current->type != HAT_exchange_with_human) return false;
    const auto* exchange = dynamic_cast<const HA_ExchangeWithHuman*>(current.get());
    return exchange != nullptr && exchange->target_human == human.id();
}

void exchange_bubble(const obj_human& creature, double direction) {
    fx_create_speech_bubble(creature.id(), kExchangeAskSprite, false, direction);
}

}  // namespace

HA_ExchangeWithHuman::HA_ExchangeWithHuman(engine::InstanceId target) : target_human(target) {
    type = HAT_exchange_with_human;
}

bool HA_ExchangeWithHuman::tick(obj_human& human, double tick, Rng& rng) {
    const std::shared_ptr<obj_human> partner = engine::instance_get_as<obj_human>(target_human);
    if (!partner) return false;
    if (!positions_in_neighbouring_cells(human.x, human.y, partner->x, partner->y)) return false;

    if (!first_tick_done) {
        first_tick_done = true;
        if (!is_mutual(human, *partner)) {
            // A draw happens only when the partner is not already exchanging back, so a mutual
            // start uses no number from the generator. Example: with exchange_back_chance 30, any
            // draw below 30 makes the partner answer.
            const double draw = rng.rng_random(100);
            // The partner's answering exchange is forced into its memory, which makes the pair
            // mutual for the checks that follow.
            if (engine::lt(draw, partner->exchange_back_chance))
                partner->force_start_action(std::make_shared<HA_ExchangeWithHuman>(human.id()));
        }
    }

    const bool shown = !Trial->is_auto_run && (is_player_human(human) || is_player_human(*partner));
    // The ask bubble is added only when none with that sprite is showing, so bubbles do not pile
    // up tick after tick.
    if (shown && !fx_creature_has_speech_bubble(human.id(), kExchangeAskSprite))
        exchange_bubble(human, engine::point_direction(human.x, human.y, partner->x, partner->y));

    // The smaller-id test lets only one of the two mutual actions call exchange_with_human in a
    // tick. The other side just returns true.
    if (is_mutual(human, *partner) && human.id() < partner->id() && can_exchange_with_human(human, *partner)) {
        if (shown) {
            fx_creature_clear_speech_bubbles(human.id());
            fx_creature_clear_speech_bubbles(partner->id());
            // Bubbles already on both humans are replaced with a facing pair; the partner's bubble
            // points 180 degrees away from the human's.
            const double direction = engine::point_direction(human.x, human.y, partner->x, partner->y);
            exchange_bubble(human, direction);
            exchange_bubble(*partner, direction + 180);
        }
        // The exchange may change both memories; this action must outlive the call.
        const std::shared_ptr<HumanAction> keep_alive = weak_from_this().lock();
        exchange_with_human(human, partner->id(), tick, rng);
    }
    // The result is true even when no exchange took place, so the action keeps waiting beside the
    // partner until one of the checks above fails.
    return true;
}

bool HA_ExchangeWithHuman::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_ExchangeWithHuman*>(&other);
    return same != nullptr && same->target_human == target_human;
}

}  // namespace qm
