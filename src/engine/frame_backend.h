// The boundary between the frame loop (instances, phases, rooms) and the platform services that live outside
// it (window, renderer, input, audio, HTTP). The loop calls the installed backends at fixed points of every frame;
// headless runs install none of the visible ones.
#pragma once

namespace engine {

class FrameBackend {
public:
    virtual ~FrameBackend() = default;
    // Before Begin Step: poll the window's events and sample input for this frame. Returning false asks the
    // program to end after this frame (the window was closed).
    virtual bool begin_frame() { return true; }
    // Between Step and End Step: deliver finished asynchronous work (HTTP replies) to the async phase.
    virtual void async_phase() {}
    // Whether the draw phases run this frame (false headless).
    virtual bool draws() const { return false; }
    // Before Draw Begin and after GUI End: prepare the frame's render target, then present it.
    virtual void begin_draw() {}
    // Between Draw End and Draw GUI Begin: show the world and switch to GUI coordinates.
    virtual void begin_gui() {}
    virtual void end_draw() {}
    // After the frame: pace to the frame rate (windowed) or return at once (headless).
    virtual void end_frame() {}
};

// Backends run in the order they were added; each is owned by its caller and removed before it is destroyed.
void add_frame_backend(FrameBackend* backend);
void remove_frame_backend(FrameBackend* backend);

}  // namespace engine
