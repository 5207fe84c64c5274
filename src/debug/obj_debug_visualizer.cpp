/*
 * Runs the visualiser's end-of-draw pass. The base Instance handler runs first, then the pass
 * returns at once unless a trial and the debug settings exist. Each enabled overlay is then drawn
 * in a fixed order: per-creature paths and room-cell outlines, the cell grid, the range circles,
 * and last one text block per entity. The anonymous-namespace helpers share the colour, font and
 * alignment choices. The path drawing is a member called once per creature with the path stored
 * for that creature.
 */
#include "debug/obj_debug_visualizer.h"

#include <string>

#include "creatures/creature_pathfinding.h"
#include "creatures/entity_label.h"
#include "creatures/obj_creature.h"
#include "creatures/obj_monster.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "engine/text/text_element.h"
#include "geometry/draw_helpers.h"
#include "humans/human_action.h"
#include "humans/obj_human.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"
#include "world/terrain.h"

namespace qm {

namespace {

constexpr int kLightGrey = 0xDDDDDD;
constexpr int kGrey = 0x808080;
constexpr int kRed = 0x5555DD;
constexpr double kCellCentre = CELL_SIZE / 2.0;
constexpr double kPathWidth = 5;
constexpr double kGridWidth = 2;
constexpr double kGridAlpha = 0.5;
constexpr double kCellSquareAlpha = 0.5;
constexpr double kTextOffset = 5;
constexpr double kEnergyLineShift = 26;

// The hue is derived from the instance id through get_debug_hue_for_instance; saturation 180 and
// value 255 are fixed for every instance.
int debug_colour(const engine::Instance& instance) {
    const double hue = get_debug_hue_for_instance(static_cast<double>(instance.id()));
    return static_cast<int>(engine::make_colour_hsv(hue, 180, 255));
}

// All overlay text uses the bold outlined console font in kLightGrey; halign and valign are handed
// straight to the text element's align.
void draw_text(const std::string& text, int halign, int valign, double x, double y) {
    engine::scribble(text)->starting_format(FontConsoleBoldOutlined, kLightGrey).align(halign, valign).draw(x, y);
}

// Formats a number the way the engine's RValue turns it into text; used for the energy line.
std::string text_of(double value) { return engine::RValue(value).to_string(); }

// The sight and exploration ranges belong to humans and monsters alike.
struct Ranges {
    double sight = 0;
    double exploration = 0;
};
// Tries human first, then monster; any other instance gives zero for both ranges, so its circle
// gets a radius of 0.
Ranges ranges_of(const engine::Instance& instance) {
    if (const auto* human = dynamic_cast<const obj_human*>(&instance)) return {human->sight_range, human->exploration_range};
    if (const auto* monster = dynamic_cast<const obj_monster*>(&instance))
        return {monster->sight_range, monster->exploration_range};
    return {};
}

// Humans first, then monsters, as each range overlay visits them.
template <class F>
void for_humans_then_monsters(F&& f) {
    // Both passes call the same callable, so f must accept instances of either object.
    engine::with_instances(engine::obj::obj_human, f);
    engine::with_instances(engine::obj::obj_monster, f);
}

void draw_range_circle(const engine::Instance& instance, double range, int colour) {
    // Centre and radius are rounded to whole pixels before drawing.
    render_circle(engine::round(instance.x), engine::round(instance.y), engine::round(range), colour, 1, true);
}

// Builds the text under an entity. When show_ids is set, the id line comes first. A player human
// under show_player_actions, or an AI human under show_human_actions, then gets one numbered line
// per remembered action, counting from 1. A null action still gets its number with an empty
// description. For example, three actions give lines "1: ...", "2: ..." and "3: ...", each ending
// in a newline.
std::string entity_text(const engine::Instance& entity, const DebugSettings& flags) {
    std::string text;
    if (flags.show_ids) text += EID(entity.id(), true) + "\n";
    const engine::ObjectIndex object = entity.object_index();
    const bool show_actions =
        (flags.show_player_actions && engine::object_is_or_descends(object, engine::obj::obj_human_player)) ||
        (flags.show_human_actions && engine::object_is_or_descends(object, engine::obj::obj_human_ai));
    if (show_actions) {
        if (const auto* human = dynamic_cast<const obj_human*>(&entity)) {
            const std::size_t n = human->actions_in_memory.size();
            for (std::size_t j = 0; j < n; ++j) {
                const HumanActionPtr& action = human->actions_in_memory[j];
                text += std::to_string(j + 1) + ": " + (action ? action->debug_string(true) : std::string()) + "\n";
            }
        }
    }
    return text;
}

}  // namespace

// Segments run from the creature's own position to each cell centre in turn. A null node is
// skipped without moving the start point, so the next segment joins the last drawn centre. Labels
// are n - i counted over all entries, null ones included: three entries are labelled 3, 2, 1.
void obj_debug_visualizer::_draw_path(const engine::Instance& creature, const std::vector<CellPathElement>& path) {
    const std::size_t n = path.size();
    if (n == 0) return;
    const int colour = debug_colour(creature);
    double px = creature.x;
    double py = creature.y;
    for (std::size_t i = 0; i < n; ++i) {
        const TerrainCell* node = path[i].node;
        if (!node) continue;
        // Cell centre in room pixels: column 2 gives 2 * CELL_SIZE + CELL_SIZE / 2, that is 2.5
        // cells across.
        const double nx = node->cx * CELL_SIZE + kCellCentre;
        const double ny = node->cy * CELL_SIZE + kCellCentre;
        render_line(px, py, nx, ny, kPathWidth, colour, 1);
        px = nx;
        py = ny;
        draw_text(std::to_string(n - i), 1, 1, nx, ny);
    }
}

void obj_debug_visualizer::on_draw_end() {
    // The base handler runs even on frames where no overlay is drawn.
    engine::Instance::on_draw_end();
    if (!trial_exists() || !Debugs) return;
    const DebugSettings& flags = *Debugs;
    // The terrain is held by its own shared_ptr for the frame; without terrain the pathfinding
    // overlay is skipped while the other overlays still draw.
    const std::shared_ptr<Terrain> terrain = Trial->terrain;

    if (flags.show_pathfinding && terrain) {
        const CreaturePathStore& paths = creature_path_store();
        engine::with_instances(engine::obj::obj_creature, [&](engine::Instance& creature) {
            // A creature with no stored path entry draws no path but still gets its cell outline.
            if (const CreaturePathEntry* entry = paths.find(creature.id())) _draw_path(creature, entry->path);
            // cell_at_room maps the creature's room position to a cell; the rectangle drawn is
            // that cell's room_rect.
            if (const TerrainCell* cell = terrain->cell_at_room(creature.x, creature.y)) {
                const Rect& r = cell->room_rect;
                render_rectangle(r.x1, r.y1, r.x2, r.y2, kLightGrey, kCellSquareAlpha, false);
            }
        });
        // The loops run from 0 to width and to height inclusive, so both outer edges get a line; a
        // terrain 4 cells wide gets vertical lines at 0, CELL_SIZE, ..., 4 * CELL_SIZE.
        for (int k = 0; k <= terrain->width; ++k)
            render_line(k * CELL_SIZE, 0, k * CELL_SIZE, terrain->height * CELL_SIZE, kGridWidth, kLightGrey, kGridAlpha);
        for (int k = 0; k <= terrain->height; ++k)
            render_line(0, k * CELL_SIZE, terrain->width * CELL_SIZE, k * CELL_SIZE, kGridWidth, kLightGrey, kGridAlpha);
    }
    // Sight and exploration circles share one visit helper; each pass visits humans, then
    // monsters.
    if (flags.show_sight_ranges)
        for_humans_then_monsters([](engine::Instance& c) { draw_range_circle(c, ranges_of(c).sight, kLightGrey); });
    if (flags.show_exploration_ranges)
        for_humans_then_monsters([](engine::Instance& c) { draw_range_circle(c, ranges_of(c).exploration, kGrey); });
    // Attack ranges come from every creature, not only humans and monsters; an instance that fails
    // the cast draws nothing.
    if (flags.show_attack_ranges) {
        engine::with_instances(engine::obj::obj_creature, [](engine::Instance& c) {
            if (const auto* creature = dynamic_cast<const obj_creature*>(&c))
                draw_range_circle(c, creature->attack_range, kRed);
        });
    }

    // Entities related as ancestor or child to rock, foliage or the obstacles renderer layer get
    // no text; every other entity gets a block, even an empty one.
    engine::with_instances(engine::obj::obj_entity, [&](engine::Instance& entity) {
        if (object_is_ancestor_or_child(entity.object_index(), {engine::obj::obj_rock, engine::obj::obj_foliage,
                                                                engine::obj::obj_obstacles_renderer_layer}))
            return;
        std::string text = entity_text(entity, flags);
        // The text is anchored at the entity's x and kTextOffset below it, both rounded to whole
        // pixels.
        const double tx = engine::round(entity.x);
        double ty = engine::round(entity.y + kTextOffset);
        // For a creature, "energy/energy_max" is put in front as an extra first line and the block
        // moves up by kEnergyLineShift. An entity at y 100 starts its text at 105 without energies
        // and at 79 with them.
        if (flags.show_energies && engine::object_is_ancestor(entity.object_index(), engine::obj::obj_creature)) {
            if (const auto* creature = dynamic_cast<const obj_creature*>(&entity)) {
                text = text_of(creature->energy) + "/" + text_of(creature->energy_max) + "\n" + text;
                ty -= kEnergyLineShift;
            }
        }
        draw_text(text, 1, 0, tx, ty);
    });
}

// Binds this class to the obj_debug_visualizer object index so the engine creates it for that
// object.
void register_obj_debug_visualizer() {
    engine::object_register<obj_debug_visualizer>(engine::obj::obj_debug_visualizer);
}

}  // namespace qm
