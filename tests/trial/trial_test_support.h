// Plain test instances registered over real object indices for one test, removed afterwards.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/instance.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm::test {

// Empty instance type; the ObjectScope constructor registers it for each index it is given, so
// creating one of those objects gives a bare instance.
class Thing : public engine::Instance {};

class ObjectScope {
public:
    explicit ObjectScope(std::vector<engine::ObjectIndex> objects) {
        // object_register returns the factory it replaces, and that factory is kept so the
        // destructor can put it back.
        for (engine::ObjectIndex o : objects) saved_.push_back({o, engine::object_register<Thing>(o)});
    }
    template <class T>
    void add(engine::ObjectIndex object) {
        saved_.push_back({object, engine::object_register<T>(object)});
    }
    // Ends the game and collects instances before restoring factories, so no test instance
    // outlives the factory that made it. Restoring in reverse order means an index registered
    // twice gets its earliest saved factory back.
    ~ObjectScope() {
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) engine::object_set_factory(it->first, it->second);
    }
    // Copying is deleted so the saved factories are restored only once.
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    std::vector<std::pair<engine::ObjectIndex, engine::ObjectFactory>> saved_;
};

// Creates an instance of the object with all three numeric arguments 0.
inline engine::InstanceId make(engine::ObjectIndex object) { return engine::instance_create_depth(0, 0, 0, object); }

}  // namespace qm::test
