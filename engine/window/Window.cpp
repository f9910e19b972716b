/*
 * Wraps an SDL window and its OpenGL context, and feeds SDL's event queue to an EventTranslator.
 * The constructor starts SDL's video subsystem, creates the window and makes its context current;
 * the destructor undoes this in reverse. PumpEvents turns each SDL event of interest into a
 * RawEvent, and the translator appends the resulting WindowEvents to the caller's list. Quit and
 * full-screen requests don't travel in that list: they stay as flags in the translator, where
 * QuitRequested reads the one and PumpEvents takes the other.
 */
#include "engine/window/Window.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <SDL.h>

#include "engine/window/EventTranslator.h"

namespace Engine {

// Key codes reach the translator as raw SDL values, so its own constants, written without SDL's
// headers, must equal SDL's.
static_assert(kKeyReturn == SDLK_RETURN);
static_assert(kKeyF11 == SDLK_F11);
static_assert(kKeyKeypadEnter == SDLK_KP_ENTER);

namespace {

bool HasDisplayEnvironment() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A non-empty SDL_VIDEODRIVER decides alone; the display variables count only without it.
    if (driver && *driver) return std::strcmp(driver, "dummy") != 0;  // the dummy driver has no GL
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

RawEvent::Type MouseType(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN ? RawEvent::Type::MouseDown : RawEvent::Type::MouseUp;
}

// SIGINT and SIGTERM stay the program's (the hosts stop cleanly on them): SDL would turn them into
// a quit event that only a window pumping its events sees.
void KeepSignalsFromSdl() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

}  // namespace

// Owns the SDL window and context; `samples` holds the multisample count the context was created
// with, 0 for none.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    EventTranslator translator;
    bool fullscreen = false;
    int samples = 0;

    // The context goes before the window it belongs to. Nulling both lets the constructor call
    // this between attempts, with either one missing.
    void Destroy() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
};

// Starts video only to count displays, then stops it. SDL counts subsystem starts, so a window
// that is already open keeps its own.
bool Window::DisplayAvailable() {
    if (!HasDisplayEnvironment()) return false;
    KeepSignalsFromSdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_ClearError();
        return false;
    }
    const bool ok = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Window::Window(const WindowDesc& desc) : impl_(std::make_unique<Impl>()) {
    // Checked before SDL starts, so this throw has nothing to undo.
    if (desc.width <= 0 || desc.height <= 0) {
        throw std::runtime_error("window: size " + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
                                 " is not positive");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // finger events only, no synthetic mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    KeepSignalsFromSdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("window: cannot start the video system: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Try with multisampling first, then without.
    for (int samples : {desc.msaaSamples > 1 ? desc.msaaSamples : 0, 0}) {
        // SDL reads these attributes when the window and context are created, so they are set anew
        // before each attempt.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl_->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                         desc.height, flags);
        if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
        if (impl_->context) {
            impl_->samples = samples;
            break;
        }
        // A window may exist without a context here; it was made for the failed attributes, so the
        // next attempt needs a new one.
        impl_->Destroy();
        // With msaaSamples 4 the list is 4, 0; with 1 it is 0, 0, and this stops the identical
        // second attempt.
        if (samples == 0) break;
    }
    if (!impl_->context) {
        // Copied first, because the cleanup that follows may change SDL's error text.
        const std::string error = SDL_GetError();
        // The destructor doesn't run when a constructor throws, so the subsystem start is balanced
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("window: cannot create a window with an OpenGL 3.3 core context: " + error);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // A hidden window never asks to wait for the display's refresh, whatever desc.vsync says.
    SDL_GL_SetSwapInterval(desc.vsync && !desc.hidden ? 1 : 0);
    impl_->fullscreen = desc.fullscreen;
    impl_->translator.SetWindowSize(Size());
}

Window::~Window() {
    impl_->Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents(std::vector<WindowEvent>& out) {
    EventTranslator& t = impl_->translator;
    // Set before polling, since finger positions are scaled by the window size.
    t.SetWindowSize(Size());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        RawEvent raw;
        switch (e.type) {
            case SDL_QUIT:
                // SDL_QUIT and a window close request both end up as the same Quit, which only
                // sets a flag.
                raw.type = RawEvent::Type::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    raw.type = RawEvent::Type::Quit;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    raw.type = RawEvent::Type::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    raw.type = RawEvent::Type::FocusGained;
                } else {
                    // Finger events later in the same queue then scale by the new size. Other
                    // window events produce nothing.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) t.SetWindowSize(Size());
                    continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                raw.type = MouseType(e.type);
                raw.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                // SDL_BUTTON_LEFT is 1, so left becomes 0, the translator's primary button, middle
                // 1 and right 2.
                raw.button = e.button.button - SDL_BUTTON_LEFT;
                raw.synthesizedFromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEMOTION:
                raw.type = RawEvent::Type::MouseMove;
                raw.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                raw.synthesizedFromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                raw.type = e.type == SDL_FINGERDOWN ? RawEvent::Type::FingerDown
                           : e.type == SDL_FINGERUP ? RawEvent::Type::FingerUp
                                                    : RawEvent::Type::FingerMove;
                // SDL gives finger coordinates normalised to the window, unlike the mouse's
                // pixels; the translator does the scaling.
                raw.position = {e.tfinger.x, e.tfinger.y};
                raw.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
                raw.type = RawEvent::Type::KeyDown;
                raw.key = static_cast<int>(e.key.keysym.sym);
                raw.repeat = e.key.repeat != 0;
                raw.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                break;
            default:
                // Skips Translate: an untouched RawEvent is a MouseMove to (0, 0) and would move
                // the pointer.
                continue;
        }
        t.Translate(raw, out);
    }
    // Acted on after the queue is empty. The request is one flag, so two toggles in a single pump
    // switch the mode once.
    if (t.TakeFullscreenToggle()) SetFullscreen(!impl_->fullscreen);
}

bool Window::QuitRequested() const { return impl_->translator.QuitRequested(); }

void Window::RequestQuit() { impl_->translator.RequestQuit(); }

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

// Measured in real pixels, which can outnumber Size() on a high-density display because the window
// allows high DPI.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

glm::vec2 Window::PixelScale() const {
    const glm::ivec2 size = Size();
    const glm::ivec2 drawable = DrawableSize();
    // Avoids dividing by zero. Otherwise a 540 x 960 window with a 1080 x 1920 drawable gives (2,
    // 2).
    if (size.x <= 0 || size.y <= 0) return glm::vec2(1.0f);
    return glm::vec2(drawable) / glm::vec2(size);
}

Ui::PixelRect Window::Viewport() const { return Ui::GameViewport(DrawableSize()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// A desktop window has no notches or rounded corners to keep clear of.
glm::vec4 Window::SafeInsets() const { return glm::vec4(0.0f); }

// A desktop context is never taken away.
bool Window::ContextLost() const { return false; }

bool Window::TakeContextRestored() { return false; }

void Window::SetFullscreen(bool on) {
    // The flag follows SDL's success, so after a refused switch IsFullscreen still tells the old
    // mode and the next toggle asks again.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = on;
    impl_->translator.SetWindowSize(Size());
}

bool Window::IsFullscreen() const { return impl_->fullscreen; }

// A string_view need not end in a null character, which SDL requires, hence the temporary string.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(impl_->window, std::string(title).c_str()); }

// Gives 0 when the constructor fell back to a context without multisampling, even if more was
// asked for.
int Window::MsaaSamples() const { return impl_->samples; }

}  // namespace Engine
