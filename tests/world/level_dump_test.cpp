/*
 * Checks that level_dump turns a level's character grid into spawned objects, a Terrain and a
 * ground tilemap. Probe instance classes are registered as the factories of the player, monster,
 * food, AI human, rock and foliage objects. Each probe records its object, position and the setup
 * value it receives into one shared list, so a test can compare that list against the level's
 * cells. SetUp builds and enters a 1024 x 1024 room with an Instances layer and a Ground layer
 * before any dump. TearDown destroys every instance and puts the saved factories back by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "world/cell_spawning.h"
#include "world/ground_tileset.h"
#include "world/level_dump.h"
#include "world_support.h"

namespace qm {
namespace {

// What the spawned objects saw, in creation order.
struct Spawned {
    engine::ObjectIndex object;
    double x, y;
    std::string detail;  // the decoration's seed or the AI human's type number
    bool saw_auto_run_field = false;  // the current trial's `is_auto_run` as the object's Create read it
};
// One list shared by every probe and test; it is cleared in SetUp, in TearDown and before each
// auto-run pass.
std::vector<Spawned>& spawned() {
    static std::vector<Spawned> list;
    return list;
}

void note_spawn(const engine::Instance& instance) {
    // The trial's field is read only when a trial exists, so spawns from a bare level_dump record
    // false. The detail stays empty unless an initializer later writes into this last entry.
    spawned().push_back({instance.object_index(), instance.x, instance.y, "", trial_exists() && Trial->is_auto_run});
}

class ProbeEntity : public engine::Instance {
public:
    void on_create() override { note_spawn(*this); }
};

class ProbeHuman : public engine::Instance, public HumanAiSpawnTarget {
public:
    void on_create() override { note_spawn(*this); }
    void human_ai_initialize(std::optional<int> type_number) override {
        // Writes into the last entry, so it relies on being called right after this human's own
        // on_create. A missing type number is recorded as "random".
        spawned().back().detail = type_number ? std::to_string(*type_number) : "random";
    }
};

class ProbeDecoration : public engine::Instance, public LevelDecoration {
public:
    void on_create() override { note_spawn(*this); }
    void initialize(const Level& level, Rng& rng) override {
        // Records the generator's seed at the moment of the call together with the level size,
        // giving for example "seed 3000 of 7x9".
        spawned().back().detail = "seed " + std::to_string(static_cast<long long>(rng.seed)) + " of " +
                                  std::to_string(level.width) + "x" + std::to_string(level.height);
    }
};

class LevelDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensure_world_types();
        using namespace engine::obj;
        // object_register returns the factory it replaced. The order here must match the objects
        // array in TearDown, which restores the factories by index.
        saved_ = {engine::object_register<ProbeEntity>(obj_human_player), engine::object_register<ProbeEntity>(obj_monster),
                  engine::object_register<ProbeEntity>(obj_food), engine::object_register<ProbeHuman>(obj_human_ai),
                  engine::object_register<ProbeDecoration>(obj_rock), engine::object_register<ProbeDecoration>(obj_foliage)};
        engine::RoomDefinition room;
        room.name = "rm_trial";
        room.width = 1024;
        room.height = 1024;
        // These layer names are looked up later by name: "Ground" must receive the tilemap checked
        // in GroundTilemapOnTheGroundLayer.
        for (const auto& [name, depth] : std::vector<std::pair<std::string, double>>{{"Instances", 0}, {"Ground", 100}}) {
            engine::Layer layer;
            layer.name = name;
            layer.depth = depth;
            room.layers.push_back(layer);
        }
        engine::rooms_set({room});
        // The room must be entered before any dump, because the dump places its instances and
        // ground tilemap in this room's layers.
        engine::room_enter(0);
        spawned().clear();
    }
    void TearDown() override {
        // Clears any query a trial installed, then ends and collects all instances before the game
        // state is reset, so the next test starts with no leftover objects.
        set_current_trial_is_auto_run_query({});
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        using namespace engine::obj;
        const engine::ObjectIndex objects[] = {obj_human_player, obj_monster, obj_food, obj_human_ai, obj_rock, obj_foliage};
        for (std::size_t i = 0; i < saved_.size(); ++i) engine::object_set_factory(objects[i], saved_[i]);
        spawned().clear();
    }
    std::vector<engine::ObjectFactory> saved_;
};

// Seven columns by nine rows framed by holes. Read row by row, the non-blank inner cells are p and
// m on row 1; 7, h and f on row 2; s on row 3; and r on row 7.
const std::vector<std::string> kLevelRows = {
    "xxxxxxx",
    "x p m x",
    "x7 hf x",
    "x  s  x",
    "x     x",
    "x     x",
    "x     x",
    "x   r x",
    "xxxxxxx",
};

TEST_F(LevelDumpTest, SpawnsEveryCellInRowOrderAtTheCellCentres) {
    const Level level = test::level_of(kLevelRows);
    const auto terrain = level_dump(level, false);
    ASSERT_EQ(terrain->width, 7);
    ASSERT_EQ(terrain->height, 9);
    using namespace engine::obj;
    // Row-major order: row 1 gives the player (column 2) and the monster (column 4), row 2 the
    // typed human "7" before the random human and the food, then come the two decorations. Holes
    // and blank cells add nothing.
    const std::vector<std::pair<engine::ObjectIndex, std::string>> expected = {
        {obj_human_player, ""}, {obj_monster, ""},       {obj_human_ai, "7"},
        {obj_human_ai, "random"}, {obj_food, ""},        {obj_foliage, "seed 3000 of 7x9"},
        {obj_rock, "seed 6997 of 7x9"},
    };
    ASSERT_EQ(spawned().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(spawned()[i].object, expected[i].first) << i;
        EXPECT_EQ(spawned()[i].detail, expected[i].second) << i;
    }
    // The rock at column 4, row 7 stands at the centre of its square.
    EXPECT_EQ(spawned()[6].x, 288);
    EXPECT_EQ(spawned()[6].y, 480);
    // The player at column 2, row 1 stands at x 160, y 96.
    EXPECT_EQ(spawned()[0].x, 2 * 64 + 32);
    EXPECT_EQ(spawned()[0].y, 64 + 32);

    // The rock cell is marked rock and blocks movement, and the sand cell at (3, 3) is not rock.
    // The corner hole is neither rock nor sand and is not traversable.
    EXPECT_TRUE(terrain->cells[7][4].is_rock);
    EXPECT_FALSE(terrain->cells[7][4].is_traversable);
    EXPECT_TRUE(terrain->cells[3][3].is_sand);
    EXPECT_FALSE(terrain->cells[3][3].is_rock);
    EXPECT_FALSE(terrain->cells[0][0].is_rock);
    EXPECT_FALSE(terrain->cells[0][0].is_sand);
    EXPECT_FALSE(terrain->cells[0][0].is_traversable);
    // Every terrain cell carries its own column and row, matching its indices in cells[cy][cx].
    for (int cy = 0; cy < terrain->height; ++cy)
        for (int cx = 0; cx < terrain->width; ++cx) {
            EXPECT_EQ(terrain->cells[cy][cx].cx, cx);
            EXPECT_EQ(terrain->cells[cy][cx].cy, cy);
        }
}

TEST_F(LevelDumpTest, GroundTilemapOnTheGroundLayer) {
    const Level level = test::level_of(kLevelRows);
    const auto terrain = level_dump(level, false);
    // The dump adds exactly one tilemap to the Ground layer, covering the whole 7 x 9 level from
    // the origin.
    const engine::Layer* ground = engine::layer_find(engine::layer_get_id("Ground"));
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->tilemaps.size(), 1u);
    const engine::Tilemap& map = ground->tilemaps[0];
    EXPECT_EQ(map.tileset, ground_tileset_asset);
    EXPECT_EQ(map.columns, 7);
    EXPECT_EQ(map.rows, 9);
    EXPECT_EQ(map.x, 0);
    EXPECT_EQ(map.y, 0);
    // Each tile equals what ground_tile_at picks for that cell on the grass tileset, so this loop
    // follows the tile rules; the three spot checks below pin fixed values.
    for (int cy = 0; cy < 9; ++cy)
        for (int cx = 0; cx < 7; ++cx)
            EXPECT_EQ(engine::tilemap_get(map.id, cx, cy),
                      static_cast<uint32_t>(ground_tile_at(GTS_Grass, *terrain, cx, cy)))
                << cx << "," << cy;
    EXPECT_EQ(engine::tilemap_get(map.id, 1, 1), 1u);   // top_left
    EXPECT_EQ(engine::tilemap_get(map.id, 3, 4), 22u);  // mid_mid
    EXPECT_EQ(engine::tilemap_get(map.id, 4, 7), 42u);  // the rock carries ground: bot_mid
}

// An auto-run's trial dumps its level as any trial does, storing `is_auto_run` only afterwards, so every entity
// spawns with the field still false; the decorations, which are only ever seen, and the ground are left out.
TEST_F(LevelDumpTest, AutoRunsLeaveOutDecorationsAndTiles) {
    // Installs the real trial object for this test only. Its previous factory, Trial and Configs
    // are all restored at the end of the test, not in TearDown.
    const auto saved_trial_factory = engine::object_register<obj_trial>(engine::obj::obj_trial);
    register_obj_trial();
    const auto saved_configs = Configs;
    auto configs = std::make_shared<GameConfigurations>();
    configs->trial_time = 10;
    // Configs is swapped for a fresh configuration with trial_time 10 for the length of the test.
    Configs = configs;
    // The auto-run first: the played trial's dump lays the ground that the auto-run's must not.
    for (const bool auto_run : {true, false}) {
        SCOPED_TRACE(auto_run ? "auto-run" : "played");
        spawned().clear();
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(std::make_shared<const Level>(test::level_of(kLevelRows)), 1, auto_run, auto_run ? -1 : 1);
        EXPECT_EQ(Trial->is_auto_run, auto_run);
        using namespace engine::obj;
        std::vector<engine::ObjectIndex> objects;
        for (const Spawned& s : spawned()) {
            objects.push_back(s.object);
            EXPECT_FALSE(s.saw_auto_run_field);  // the order is kept
        }
        std::vector<engine::ObjectIndex> expected{obj_human_player, obj_monster, obj_human_ai, obj_human_ai, obj_food};
        if (!auto_run) expected = {obj_human_player, obj_monster, obj_human_ai, obj_human_ai, obj_food, obj_foliage, obj_rock};
        EXPECT_EQ(objects, expected);
        const Terrain& terrain = *Trial->terrain;
        // The rock flag and its ground tile come only with the played trial. The cell blocks
        // movement and the sand cell is marked in both passes.
        EXPECT_EQ(terrain.cells[7][4].is_rock, !auto_run);
        EXPECT_EQ(terrain.cells[7][4].should_have_ground_tile(), !auto_run);
        EXPECT_FALSE(terrain.cells[7][4].is_traversable);
        EXPECT_TRUE(terrain.cells[3][3].is_sand);
        // The tilemap from the played pass stays on the layer, so this is empty only in the
        // auto-run pass, which runs first.
        EXPECT_EQ(engine::layer_find(engine::layer_get_id("Ground"))->tilemaps.empty(), auto_run);
    }
    Trial = nullptr;
    Configs = saved_configs;
    engine::object_set_factory(engine::obj::obj_trial, saved_trial_factory);
}

TEST_F(LevelDumpTest, BlankAndHoleCellsSpawnNothing) {
    // A row of holes with one blank, then a row of blanks: no object spawns and no cell becomes
    // rock or sand.
    const auto terrain = level_dump(test::level_of({"x x", "   "}), false);
    EXPECT_TRUE(spawned().empty());
    for (const auto& row : terrain->cells)
        for (const auto& cell : row) {
            EXPECT_FALSE(cell.is_rock);
            EXPECT_FALSE(cell.is_sand);
        }
}

}  // namespace
}  // namespace qm
