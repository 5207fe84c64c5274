#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debug/gizmos.h"
#include "debug/obj_dbw_dud.h"
#include "debug_draw_support.h"
#include "engine/frame_backend.h"
#include "engine/frame_loop.h"
#include "engine/layer.h"

namespace qm {
namespace {

// A backend under which the frame loop runs its draw phases.
class DrawingBackend : public engine::FrameBackend {
public:
    DrawingBackend() { engine::add_frame_backend(this); }
    ~DrawingBackend() override { engine::remove_frame_backend(this); }
    bool draws() const override { return true; }
};

// Runs `act` in its Step.
class Stepper : public engine::Instance {
public:
    static inline std::function<void()> act;
    void on_step() override {
        if (act) act();
    }
};

class DebugDrawFrames : public test::DebugDrawWorld {
protected:
    DebugDrawFrames() {
        scope.add<Stepper>(engine::obj::obj_cursor);
        engine::instance_create_depth(0, 0, 0, engine::obj::obj_gizmos);
        engine::instance_create_depth(0, 0, 0, engine::obj::obj_dbw_dud);
        engine::instance_create_depth(0, 0, 0, engine::obj::obj_cursor);
    }
    ~DebugDrawFrames() override { Stepper::act = nullptr; }

    // The drawing calls of one whole frame.
    static std::vector<engine::DrawRecord> frame() {
        engine::draw_record_take();
        engine::run_frame();
        return engine::draw_record_take();
    }

    DrawingBackend backend;
};

// Gizmos and text queued in a Step are drawn in that frame, each gizmo at its own layer's depth (the deeper
// layer first) and the text at the end of the GUI drawing, then gone from the next frame on.
TEST_F(DebugDrawFrames, WhatAStepQueuesIsDrawnInThatFrameOnly) {
    Stepper::act = [] {
        gizmos_set_target_layer("Above");
        gizmos_draw_line(0, 0, 5, 5);
        gizmos_set_target_layer("Instances");
        gizmos_draw_circle(10, 10, 4, true);
        dud_show_text("step");
    };
    std::vector<std::string> calls;
    for (const engine::DrawRecord& d : frame()) calls.push_back(d.call + (d.text.empty() ? "" : " " + d.text));
    EXPECT_EQ(calls, (std::vector<std::string>{"draw_circle_colour", "draw_line_width_colour", "draw_text step\n"}));

    Stepper::act = nullptr;
    calls.clear();
    for (const engine::DrawRecord& d : frame()) calls.push_back(d.call + (d.text.empty() ? "" : " " + d.text));
    EXPECT_EQ(calls, (std::vector<std::string>{"draw_text"}));  // the empty block of a frame without lines
}

// While a drawer's layer is hidden nothing of it is drawn and its queue is kept; shown again, it draws all of
// it at once. A hidden dud drops its lines at each of its steps instead: shown again, it holds only the line
// given after its last step (its Step runs before the stepper's), not one from every hidden frame.
TEST_F(DebugDrawFrames, AHiddenLayerKeepsItsGizmosAndAHiddenDudDropsItsLines) {
    const engine::LayerId above = engine::layer_get_id("Above");
    engine::layer_set_visible(above, false);
    Stepper::act = [] {
        gizmos_set_target_layer("Above");
        gizmos_draw_line(0, 0, 5, 5);
        dud_show_text("hidden");
    };
    auto dud = engine::instance_get(engine::instance_find(engine::obj::obj_dbw_dud, 0));
    dud->visible = false;
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());

    Stepper::act = nullptr;
    engine::layer_set_visible(above, true);
    dud->visible = true;
    int lines = 0, texts = 0;
    for (const engine::DrawRecord& d : frame()) {
        lines += d.call == "draw_line_width_colour";
        if (d.call == "draw_text") {
            ++texts;
            EXPECT_EQ(d.text, "hidden\n");
        }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(texts, 1);
}

}  // namespace
}  // namespace qm
