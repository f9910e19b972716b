/*
 * Feeds scripted raw mouse, finger, key and window events to an EventTranslator and compares the
 * window events that come out. The translator carries state from one event to the next, such as
 * the held pointer, its last position and the focus, so the order within a script matters and each
 * script gets a fresh translator. Fullscreen and quit requests take another path: they are asked
 * for on the translator and add nothing to the output list.
 */
#include "engine/window/EventTranslator.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using K = WindowEvent::Kind;
using T = RawEvent::Type;

// The position is compared for key and focus events as well, where it is the pointer's last known
// position, or zero if it never moved. Events without a key must carry 0.
struct Expected {
    K kind;
    glm::vec2 position;
    int key = 0;
};

struct Script {
    const char* name;
    std::vector<RawEvent> input;
    std::vector<Expected> expected;
};

// Button 0 is the one that acts as the pointer. Events flagged as coming from a touch must vanish,
// or one tap would press twice.
RawEvent Mouse(T type, float x, float y, int button = 0, bool fromTouch = false) {
    RawEvent e;
    e.type = type;
    e.position = {x, y};
    e.button = button;
    e.synthesizedFromTouch = fromTouch;
    return e;
}

// Coordinates are fractions of the window: in a 540x960 window, (0.5, 0.25) becomes (270, 240).
RawEvent Finger(T type, std::int64_t id, float nx, float ny) {
    RawEvent e;
    e.type = type;
    e.finger = id;
    e.position = {nx, ny};
    return e;
}

// Alt turns Return and keypad Enter into window commands, while Return without it passes through
// as a key.
RawEvent Key(int key, bool alt = false, bool repeat = false) {
    RawEvent e;
    e.type = T::KeyDown;
    e.key = key;
    e.alt = alt;
    e.repeat = repeat;
    return e;
}

// Leaves the position at its default, so a focus event that reports (30, 40) must have taken it
// from the translator's own state.
RawEvent Plain(T type) {
    RawEvent e;
    e.type = type;
    return e;
}

// In the hand-over script, finger 1 lifts at (54, 0) and the same raw event also presses finger 2
// at (324, 480), its latest moved position and not where it went down. Fingers that are waiting
// must therefore be tracked although their moves emit nothing. In the focus script the release
// comes before the focus loss, and the later mouse up adds no second release.
TEST(WindowEventTranslator, ProducesPrimaryPointerAndKeys) {
    const Script scripts[] = {
        {"mouse press, drag, release",
         {Mouse(T::MouseDown, 10, 20), Mouse(T::MouseMove, 15, 25), Mouse(T::MouseUp, 16, 26)},
         {{K::PointerDown, {10, 20}}, {K::PointerMove, {15, 25}}, {K::PointerUp, {16, 26}}}},
        {"other mouse buttons are not the pointer",
         {Mouse(T::MouseDown, 1, 1, 2), Mouse(T::MouseUp, 1, 1, 2)}, {}},
        {"mouse synthesised from touch is dropped",
         {Mouse(T::MouseDown, 1, 1, 0, true), Mouse(T::MouseMove, 2, 2, 0, true), Mouse(T::MouseUp, 3, 3, 0, true)}, {}},
        {"finger in normalised units becomes window pixels",
         {Finger(T::FingerDown, 7, 0.5f, 0.25f), Finger(T::FingerMove, 7, 0.6f, 0.25f), Finger(T::FingerUp, 7, 0.6f, 0.5f)},
         {{K::PointerDown, {270, 240}}, {K::PointerMove, {324, 240}}, {K::PointerUp, {324, 480}}}},
        {"a second finger is ignored while the first is down",
         {Finger(T::FingerDown, 1, 0, 0), Finger(T::FingerDown, 2, 1, 1), Finger(T::FingerMove, 2, 1, 1),
          Finger(T::FingerUp, 2, 1, 1), Finger(T::FingerUp, 1, 0.1f, 0)},
         {{K::PointerDown, {0, 0}}, {K::PointerUp, {54, 0}}}},
        {"the first finger lifting hands the pointer to the next one down, where it is now",
         {Finger(T::FingerDown, 1, 0, 0), Finger(T::FingerDown, 2, 0.5f, 0.5f), Finger(T::FingerDown, 3, 1, 1),
          Finger(T::FingerMove, 2, 0.6f, 0.5f), Finger(T::FingerUp, 1, 0.1f, 0), Finger(T::FingerMove, 2, 0.7f, 0.5f),
          Finger(T::FingerUp, 2, 0.7f, 0.5f), Finger(T::FingerUp, 3, 1, 1)},
         {{K::PointerDown, {0, 0}}, {K::PointerUp, {54, 0}}, {K::PointerDown, {324, 480}}, {K::PointerMove, {378, 480}},
          {K::PointerUp, {378, 480}}, {K::PointerDown, {540, 960}}, {K::PointerUp, {540, 960}}}},
        {"a finger lifted before the first does not take over; focus lost forgets the others",
         {Finger(T::FingerDown, 1, 0, 0), Finger(T::FingerDown, 2, 1, 1), Finger(T::FingerUp, 2, 1, 1),
          Finger(T::FingerDown, 3, 1, 1), Plain(T::FocusLost), Finger(T::FingerUp, 1, 0, 0)},
         {{K::PointerDown, {0, 0}}, {K::PointerUp, {0, 0}}, {K::FocusLost, {0, 0}}}},
        {"mouse moves during a touch are ignored",
         {Finger(T::FingerDown, 1, 0, 0), Mouse(T::MouseMove, 5, 5), Mouse(T::MouseDown, 5, 5)},
         {{K::PointerDown, {0, 0}}}},
        {"losing focus releases a held pointer at its last position; each focus change is reported once",
         {Mouse(T::MouseDown, 10, 10), Mouse(T::MouseMove, 30, 40), Plain(T::FocusLost), Mouse(T::MouseUp, 50, 50),
          Plain(T::FocusLost), Plain(T::FocusGained), Plain(T::FocusGained)},
         {{K::PointerDown, {10, 10}}, {K::PointerMove, {30, 40}}, {K::PointerUp, {30, 40}}, {K::FocusLost, {30, 40}},
          {K::FocusGained, {30, 40}}}},
        {"a focus gained while focused is nothing", {Plain(T::FocusGained)}, {}},
        {"keys pass through without repeats or window commands",
         {Key('r'), Key('r', false, true), Key(kKeyF11), Key(kKeyReturn, true), Key(kKeyKeypadEnter, true),
          Key(kKeyReturn)},
         {{K::KeyDown, {0, 0}, 'r'}, {K::KeyDown, {0, 0}, kKeyReturn}}},
    };
    for (const Script& s : scripts) {
        EventTranslator t;
        // Must come before the finger events, whose fractions are multiplied by this size.
        t.SetWindowSize({540, 960});
        std::vector<WindowEvent> out;
        for (const RawEvent& e : s.input) t.Translate(e, out);
        // Has to be fatal, since the loop below indexes the expected list by the output's size. A
        // mismatch also ends the test before the remaining scripts.
        ASSERT_EQ(out.size(), s.expected.size()) << s.name;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, s.expected[i].kind) << s.name << " #" << i;
            EXPECT_FLOAT_EQ(out[i].position.x, s.expected[i].position.x) << s.name << " #" << i;
            EXPECT_FLOAT_EQ(out[i].position.y, s.expected[i].position.y) << s.name << " #" << i;
            EXPECT_EQ(out[i].key, s.expected[i].key) << s.name << " #" << i;
        }
    }
}

TEST(WindowEventTranslator, WindowCommands) {
    EventTranslator t;
    std::vector<WindowEvent> out;
    EXPECT_FALSE(t.TakeFullscreenToggle());
    t.Translate(Key(kKeyF11), out);
    EXPECT_TRUE(t.TakeFullscreenToggle());
    // Taking the request clears it, so a caller polling every frame toggles once per key press.
    EXPECT_FALSE(t.TakeFullscreenToggle());  // once per request
    t.Translate(Key(kKeyReturn, true), out);
    EXPECT_TRUE(t.TakeFullscreenToggle());

    EXPECT_FALSE(t.QuitRequested());
    t.Translate(Plain(T::Quit), out);
    EXPECT_TRUE(t.QuitRequested());
    // One list collected the output of all three commands, so this shows that none of them also
    // reached the game as a key or another event.
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace Engine
