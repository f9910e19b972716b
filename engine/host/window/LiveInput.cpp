/*
 * Converts window events to input events one for one and in order, moving pointer positions from
 * the current window's pixels to those of a fixed logical window. Two mappings meet at the
 * reference screen: the caller's describes the window as it is now, logical_ the size given at
 * construction. The last converted point is kept between calls for pointer events that cannot be
 * mapped.
 */
#include "engine/host/window/LiveInput.h"

namespace Engine {

LiveInput::LiveInput(glm::ivec2 logicalSize)
    : logicalSize_(logicalSize), logical_(Ui::ScreenMapping::ForFramebuffer(logicalSize)) {}

void LiveInput::Convert(std::span<const WindowEvent> events, const Ui::ScreenMapping& window,
                        std::vector<Input::InputEvent>& out) {
    for (const WindowEvent& e : events) {
        Input::InputEvent in;
        switch (e.kind) {
            case WindowEvent::Kind::PointerDown: in.kind = Input::InputEvent::Kind::PointerDown; break;
            case WindowEvent::Kind::PointerMove: in.kind = Input::InputEvent::Kind::PointerMove; break;
            case WindowEvent::Kind::PointerUp: in.kind = Input::InputEvent::Kind::PointerUp; break;
            case WindowEvent::Kind::KeyDown: in.kind = Input::InputEvent::Kind::KeyDown; break;
            case WindowEvent::Kind::FocusLost: in.kind = Input::InputEvent::Kind::FocusLost; break;
            case WindowEvent::Kind::FocusGained: in.kind = Input::InputEvent::Kind::FocusGained; break;
        }
        const bool pointer = in.kind == Input::InputEvent::Kind::PointerDown ||
                             in.kind == Input::InputEvent::Kind::PointerMove || in.kind == Input::InputEvent::Kind::PointerUp;
        if (in.kind == Input::InputEvent::Kind::KeyDown) {
            in.key = e.key;
        } else if (!pointer) {
            // focus changes carry nothing else
        } else if (window.Scale() > 0.0f) {
            // The centre of a 1080x1920 window, (540, 960), becomes (270, 480) in a 540x960
            // logical window.
            in.position = logical_.ReferenceToWindow(window.WindowToReference(e.position));
            // Stored in logical pixels, so it stays valid when the window size changes; it is (0,
            // 0) until a first point is mapped.
            last_ = in.position;
        } else {
            in.position = last_;  // a minimised window has no screen: keep the last point (releases still count)
        }
        out.push_back(in);
    }
}

}  // namespace Engine
