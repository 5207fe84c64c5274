// The cached pictures of the static world (obstacles and their shadows) are redrawn when something tells them
// the static world changed. Renderer objects that keep such a picture derive from StaticWorldRenderer.
#pragma once

namespace qm {

class StaticWorldRenderer {
public:
    virtual ~StaticWorldRenderer() = default;
    // Raised by whatever changes the static world; the renderer redraws its picture and clears it.
    bool statics_changed = false;
};

// Raises statics_changed on every shadow renderer instance, then on every obstacles renderer instance.
void notify_statics_changed();

}  // namespace qm
