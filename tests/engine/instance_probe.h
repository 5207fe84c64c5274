// Test objects that record the events they receive, registered over real object indices for one test.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/instance.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace probe {

// One log shared by every Probe in the program. Scope clears it on entry and exit, so a test sees
// only entries made inside its own Scope.
inline std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
}

// Records "<object name> <event>" (with the instance's id offset when `tag_ids` is set).
class Probe : public engine::Instance {
public:
    // Optional hooks, each run after its event is logged, so a test can observe or act from inside
    // Step, Create or Clean Up without a new class.
    std::function<void(Probe&)> step_fn;
    std::function<void(Probe&)> create_fn;
    std::function<void(Probe&)> clean_up_fn;
    // One flag shared by all probes. Scope resets it to false, so a test must set it after
    // constructing its Scope.
    static inline bool tag_ids = false;

    void record(const std::string& event) {
        std::string who = engine::object_get_name(object_index());
        // The tag is the id's offset from first_instance_id: an instance with id first_instance_id
        // + 3 logs as "obj_food#3 Step".
        if (tag_ids) who += "#" + std::to_string(id() - engine::first_instance_id);
        log().push_back(who + " " + event);
    }
    void on_create() override {
        record("Create");
        if (create_fn) create_fn(*this);
    }
    void on_destroy() override { record("Destroy"); }
    void on_clean_up() override {
        record("Clean Up");
        if (clean_up_fn) clean_up_fn(*this);
    }
    void on_begin_step() override { record("Begin Step"); }
    void on_step() override {
        record("Step");
        if (step_fn) step_fn(*this);
    }
    void on_end_step() override { record("End Step"); }
    void on_alarm(int n) override { record("Alarm " + std::to_string(n)); }
    void on_draw_begin() override { record("Draw Begin"); }
    void on_draw() override { record("Draw"); }
    void on_draw_end() override { record("Draw End"); }
    void on_draw_gui_begin() override { record("Draw GUI Begin"); }
    void on_draw_gui() override { record("Draw GUI"); }
    void on_draw_gui_end() override { record("Draw GUI End"); }
    void on_room_start() override { record("Room Start"); }
};

// Registers Probe for the given objects and removes every instance and registration afterwards.
class Scope {
public:
    explicit Scope(std::vector<engine::ObjectIndex> objects) : objects_(std::move(objects)) {
        // The replaced factories are kept in saved_, each at the same position as its object, so
        // the destructor can restore each one.
        for (engine::ObjectIndex o : objects_) saved_.push_back(engine::object_register<Probe>(o));
        log().clear();
        Probe::tag_ids = false;
    }
    ~Scope() {
        // Instances are ended and collected while Probe is still registered, and game state is
        // reset; only after that are the saved factories put back.
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        for (std::size_t i = 0; i < objects_.size(); ++i) engine::object_set_factory(objects_[i], saved_[i]);
        log().clear();
    }

private:
    std::vector<engine::ObjectIndex> objects_;
    std::vector<engine::ObjectFactory> saved_;
};

inline std::shared_ptr<Probe> make(engine::ObjectIndex object, double x = 0, double y = 0, double depth = 0) {
    return engine::instance_create_depth_as<Probe>(x, y, depth, object);
}

}  // namespace probe
