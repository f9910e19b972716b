#pragma once
// Platform-neutral part of the event pump: turns raw mouse/finger/key events into
// WindowEvents for the one primary pointer, and notices the window commands (quit, full-screen
// toggle). Window feeds it from SDL; tests feed it directly.
//
// Rules:
//   - the primary pointer is mouse button 0 or the first finger down; other fingers are followed
//     but not passed on. When the primary finger lifts while another is down, that one takes
//     over: a release where the first lifted, then a press where the other is (so a drag goes
//     on without a jump);
//   - mouse events the platform synthesises from touch are dropped (the finger events count);
//   - finger positions arrive normalised (0..1) and are converted to window pixels;
//   - losing focus while the pointer is down releases it at its last position; losing it (or
//     being minimised) and gaining it again are reported once per change, starting focused;
//   - F11 and Alt+Enter toggle full screen and are not passed on; key repeats are dropped.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/window/WindowEvent.h"

namespace Engine {

inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyF11 = 0x40000044;
inline constexpr int kKeyKeypadEnter = 0x40000058;

struct RawEvent {
    enum class Type { MouseDown, MouseUp, MouseMove, FingerDown, FingerUp, FingerMove, KeyDown, FocusLost, FocusGained, Quit };
    Type type = Type::MouseMove;
    glm::vec2 position{};        // mouse: window pixels; finger: normalised 0..1
    int button = 0;              // mouse: 0 = primary
    bool synthesizedFromTouch = false;
    std::int64_t finger = 0;
    int key = 0;
    bool repeat = false;
    bool alt = false;
};

class EventTranslator {
public:
    void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }

    // Appends the events `raw` produces to `out`.
    void Translate(const RawEvent& raw, std::vector<WindowEvent>& out);

    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // True once per requested toggle.
    bool TakeFullscreenToggle() {
        const bool t = toggle_;
        toggle_ = false;
        return t;
    }
    bool PointerHeld() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    // A finger down besides the primary one; kept in a fixed table (touch screens track few).
    struct OtherFinger {
        std::int64_t id = 0;
        glm::vec2 position{0.0f};
        bool down = false;
    };
    static constexpr std::size_t kOtherFingers = 9;

    glm::vec2 FingerToWindow(glm::vec2 normalised) const;
    OtherFinger* FindOther(std::int64_t id);

    glm::ivec2 windowSize_{1, 1};
    Source source_ = Source::None;
    std::int64_t finger_ = 0;
    std::array<OtherFinger, kOtherFingers> others_{};
    glm::vec2 last_{0.0f};
    bool focused_ = true;
    bool quit_ = false;
    bool toggle_ = false;
};

}  // namespace Engine
