#pragma once
// A desktop window with an OpenGL 3.3 core context, current on the creating thread (SDL2,
// Window.cpp); in the browser, the page's canvas with a WebGL 2 context (BrowserWindow.cpp).
//
//   if (!Window::DisplayAvailable()) { /* run headless */ }
//   Window window({.title = "Skein Runner"});
//   std::vector<WindowEvent> events;
//   while (!window.QuitRequested()) {
//       events.clear();
//       window.PumpEvents(events);
//       renderer.Render(frame, toViewport(window.Viewport()), window.DrawableSize());
//       window.SwapBuffers();
//   }
//
// One Window at a time per process (it owns the video subsystem while it lives). SIGINT and
// SIGTERM are left to the program: they never become a quit request.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Letterbox.h"
#include "engine/window/WindowEvent.h"

namespace Engine {

struct WindowDesc {
    std::string title = "Skein Runner";
    int width = 540;  // window pixels; portrait by default
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;      // for offscreen rendering: the context works, nothing is shown
    bool fullscreen = false;  // desktop full screen
    int msaaSamples = 4;      // multisampling of the window's framebuffer; falls back to none
};

class Window {
public:
    // False when no display can be opened (no DISPLAY / WAYLAND_DISPLAY, or the server does not
    // answer). Quiet: prints nothing.
    static bool DisplayAvailable();

    // Throws std::runtime_error with the platform's message when the window or a GL 3.3 core
    // context cannot be created.
    explicit Window(const WindowDesc& desc = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending platform events and appends the resulting input events to `out`.
    void PumpEvents(std::vector<WindowEvent>& out);
    bool QuitRequested() const;  // window closed or quit requested
    void RequestQuit();

    glm::ivec2 Size() const;          // window pixels (what pointer positions use)
    glm::ivec2 DrawableSize() const;  // framebuffer pixels
    glm::vec2 PixelScale() const;     // framebuffer pixels per window pixel
    // The game's area of the framebuffer (Ui::GameViewport: all of a taller than 9:16 one, else
    // the centred 9:16 area), in framebuffer pixels, origin top-left.
    Ui::PixelRect Viewport() const;
    // Window pixels at the top, right, bottom and left edges that the screen's shape or the
    // system's bars cover (a phone's notch and home bar); 0 on the desktop.
    glm::vec4 SafeInsets() const;

    void SwapBuffers();
    // Whether the GL context is lost (a browser may take it away); nothing draws until it is back.
    bool ContextLost() const;
    // True once after a lost context came back: every GL object must be made again.
    bool TakeContextRestored();
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void SetTitle(std::string_view title);
    int MsaaSamples() const;  // samples actually obtained (0 = none)

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
