// Window tests that need a display (CTest runs them under xvfb-run); they skip without one.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/window/Window.h"

namespace Engine {
namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    // A null value removes the variable. The name is kept as a pointer, so it must outlive this
    // object; the tests pass literals.
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change below, which may invalidate the pointer from
        // getenv. The flag tells a variable that was unset from one that was empty.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(WindowDisplay, NoDisplayIsReportedQuietly) {
    {
        // SDL_VIDEODRIVER selects SDL's backend, so a value inherited from the environment could
        // change the answer. The block ends the overrides before the next case sets its own.
        EnvOverride x("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr), d("SDL_VIDEODRIVER", nullptr);
        EXPECT_FALSE(Window::DisplayAvailable());
    }
    {
        EnvOverride x("DISPLAY", ":9876"), w("WAYLAND_DISPLAY", nullptr), d("SDL_VIDEODRIVER", "x11");
        EXPECT_FALSE(Window::DisplayAvailable());  // nothing listens there
    }
}

TEST(WindowDisplay, HiddenWindowHasContextAndLetterboxedViewport) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    Window window({.title = "test", .width = 400, .height = 300, .hidden = true});
    EXPECT_EQ(window.Size(), glm::ivec2(400, 300));
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(400, 300));
    // The height decides: 300 * 9 / 16 = 168.75 rounds to 169, and the 231 pixels left over put
    // 115 on the left and 116 on the right.
    EXPECT_EQ(window.Viewport(), (Ui::PixelRect{115, 0, 169, 300}));
    EXPECT_FALSE(window.QuitRequested());
    std::vector<WindowEvent> events;
    window.PumpEvents(events);
    window.SwapBuffers();
    window.RequestQuit();
    EXPECT_TRUE(window.QuitRequested());
}

TEST(WindowDisplay, RejectsBadSize) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display";
    // The failure comes out of the constructor, so no window object exists afterwards.
    EXPECT_THROW(Window({.width = 0, .height = 100, .hidden = true}), std::runtime_error);
}

}  // namespace
}  // namespace Engine
