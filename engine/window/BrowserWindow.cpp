// Window on a web page: the canvas "#canvas" with a WebGL 2 context (OpenGL ES 3.0), the page's
// touch, mouse and key events through emscripten's HTML5 API. Window pixels are the canvas's CSS
// pixels; its drawing buffer follows its CSS size times the device pixel ratio. Events arrive
// between frames and are handed out by PumpEvents, through the same EventTranslator as the
// desktop's; a hidden or blurred page is a focus lost, a shown or focused one a focus gained. The
// browser presents the canvas when an animation frame returns: SwapBuffers does nothing, and
// closing the page is not a quit request the game sees. The browser may take the WebGL context
// away (webglcontextlost) and give it back (webglcontextrestored, with every GL object gone).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/window/EventTranslator.h"
#include "engine/window/Window.h"

// The canvas's offset in the page, for events of the whole window (mouse moves and releases
// outside the canvas keep a drag going).
EM_JS(void, skein_canvas_offset, (int* x, int* y), {
    const canvas = document.querySelector("#canvas");
    const rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAP32[x >> 2] = Math.round(rect.left);
    HEAP32[y >> 2] = Math.round(rect.top);
});

EM_JS(void, skein_request_fullscreen, (int on), {
    if (on && !document.fullscreenElement && document.documentElement.requestFullscreen)
        document.documentElement.requestFullscreen().catch(() => {});
    if (!on && document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
});

EM_JS(int, skein_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });

// The safe-area insets in CSS pixels: the page's #safe-area element is padded by them.
EM_JS(void, skein_safe_insets, (float* out), {
    const probe = document.getElementById("safe-area");
    const style = probe ? getComputedStyle(probe) : null;
    const sides = [ "paddingTop", "paddingRight", "paddingBottom", "paddingLeft" ];
    sides.forEach((side, i) => { HEAPF32[(out >> 2) + i] = style ? parseFloat(style[side]) || 0 : 0; });
});

// A restored context has lost the extensions the GL layer enabled when it was made.
EM_JS(void, skein_enable_gl_extensions, (), {
    const context = GL.currentContext;
    if (!context || !GL.initExtensions) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});

namespace Engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// Key codes as the desktop reports them: printable keys are their lower-case character; Enter and
// F11 their codes; other keys are not passed on (0).
int KeyCode(std::string_view key) {
    if (key.size() == 1) return std::tolower(static_cast<unsigned char>(key[0]));
    if (key == "Enter") return kKeyReturn;
    if (key == "F11") return kKeyF11;
    return 0;
}

}  // namespace

struct Window::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    EventTranslator translator;
    std::vector<RawEvent> pending;  // arrived since the last PumpEvents
    glm::ivec2 size{1, 1};          // CSS pixels
    glm::ivec2 drawable{1, 1};
    glm::ivec2 offset{0, 0};
    glm::vec4 insets{0.0f};  // top, right, bottom, left
    int samples = 0;
    bool contextLost = false;
    bool contextRestored = false;

    void Push(const RawEvent& e) { pending.push_back(e); }

    // Follows the canvas's layout: its CSS size and the device pixel ratio give the drawing buffer.
    void UpdateSize() {
        double w = 0.0, h = 0.0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        const double ratio = emscripten_get_device_pixel_ratio();
        size = {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
        const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(w * ratio))),
                                std::max(1, static_cast<int>(std::lround(h * ratio)))};
        if (wanted != drawable) {
            emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
            drawable = wanted;
            skein_safe_insets(&insets.x);
        }
        skein_canvas_offset(&offset.x, &offset.y);
        translator.SetWindowSize(size);
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto& self = *static_cast<Impl*>(user);
        const RawEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? RawEvent::Type::FingerDown
                                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? RawEvent::Type::FingerMove
                                                                         : RawEvent::Type::FingerUp;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            RawEvent raw;
            raw.type = kind;
            raw.finger = t.identifier;
            raw.position = glm::vec2(static_cast<float>(t.targetX), static_cast<float>(t.targetY)) / glm::vec2(self.size);
            self.Push(raw);
        }
        return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto& self = *static_cast<Impl*>(user);
        RawEvent raw;
        raw.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? RawEvent::Type::MouseDown
                   : type == EMSCRIPTEN_EVENT_MOUSEUP ? RawEvent::Type::MouseUp
                                                      : RawEvent::Type::MouseMove;
        raw.position = {static_cast<float>(e->clientX - self.offset.x), static_cast<float>(e->clientY - self.offset.y)};
        raw.button = e->button;
        self.Push(raw);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection starts on the canvas
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
        const int key = KeyCode(e->key);
        if (key == 0) return EM_FALSE;
        RawEvent raw;
        raw.type = RawEvent::Type::KeyDown;
        raw.key = key;
        raw.repeat = e->repeat;
        raw.alt = e->altKey;
        static_cast<Impl*>(user)->Push(raw);
        return EM_FALSE;  // the browser's own keys keep working
    }

    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
        RawEvent raw;
        raw.type = RawEvent::Type::FocusLost;
        static_cast<Impl*>(user)->Push(raw);
        return EM_FALSE;
    }

    static EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void* user) {
        RawEvent raw;
        raw.type = RawEvent::Type::FocusGained;
        static_cast<Impl*>(user)->Push(raw);
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        if (e->hidden)
            OnBlur(0, nullptr, user);
        else
            OnFocus(0, nullptr, user);
        return EM_FALSE;
    }

    static EM_BOOL OnContextLost(int, const void*, void* user) {
        static_cast<Impl*>(user)->contextLost = true;
        return EM_TRUE;  // asks the browser to restore the context
    }

    static EM_BOOL OnContextRestored(int, const void*, void* user) {
        auto& self = *static_cast<Impl*>(user);
        emscripten_webgl_make_context_current(self.context);
        skein_enable_gl_extensions();
        self.contextLost = false;
        self.contextRestored = true;
        return EM_FALSE;
    }

    // Hands the pending events to the translator, up to a focus gained that follows a focus lost:
    // that one waits for the next frame, so the game sees the focus gone for a frame (the events
    // of a hidden page arrive together, when it is shown again).
    void Translate(std::vector<WindowEvent>& out) {
        bool lost = false;
        std::size_t used = 0;
        for (; used < pending.size(); ++used) {
            const RawEvent& raw = pending[used];
            if (raw.type == RawEvent::Type::FocusGained && lost) break;
            lost = lost || raw.type == RawEvent::Type::FocusLost;
            translator.Translate(raw, out);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
    }

    // Registers the handlers, or removes them (`on` false).
    void Listen(bool on) {
        void* self = on ? this : nullptr;
        const auto touch = on ? OnTouch : nullptr;
        const auto mouse = on ? OnMouse : nullptr;
        emscripten_set_touchstart_callback(kCanvas, self, EM_FALSE, touch);
        emscripten_set_touchmove_callback(kCanvas, self, EM_FALSE, touch);
        emscripten_set_touchend_callback(kCanvas, self, EM_FALSE, touch);
        emscripten_set_touchcancel_callback(kCanvas, self, EM_FALSE, touch);
        emscripten_set_mousedown_callback(kCanvas, self, EM_FALSE, mouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? OnKey : nullptr);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? OnBlur : nullptr);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? OnFocus : nullptr);
        emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? OnVisibility : nullptr);
        emscripten_set_webglcontextlost_callback(kCanvas, self, EM_FALSE, on ? OnContextLost : nullptr);
        emscripten_set_webglcontextrestored_callback(kCanvas, self, EM_FALSE, on ? OnContextRestored : nullptr);
    }
};

bool Window::DisplayAvailable() { return true; }

Window::Window(const WindowDesc& desc) : impl_(std::make_unique<Impl>()) {
    impl_->pending.reserve(64);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = desc.msaaSamples > 1 ? EM_TRUE : EM_FALSE;
    impl_->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (impl_->context <= 0) {
        throw std::runtime_error("window: this browser gives the page no WebGL 2 context (error " +
                                 std::to_string(impl_->context) + ")");
    }
    emscripten_webgl_make_context_current(impl_->context);
    impl_->samples = attributes.antialias ? desc.msaaSamples : 0;
    impl_->UpdateSize();
    impl_->Listen(true);
    SetTitle(desc.title);
}

Window::~Window() {
    impl_->Listen(false);
    emscripten_webgl_destroy_context(impl_->context);
}

void Window::PumpEvents(std::vector<WindowEvent>& out) {
    impl_->UpdateSize();
    impl_->Translate(out);
    if (impl_->translator.TakeFullscreenToggle()) SetFullscreen(!IsFullscreen());
}

bool Window::QuitRequested() const { return impl_->translator.QuitRequested(); }

void Window::RequestQuit() { impl_->translator.RequestQuit(); }

glm::ivec2 Window::Size() const { return impl_->size; }

glm::ivec2 Window::DrawableSize() const { return impl_->drawable; }

glm::vec2 Window::PixelScale() const { return glm::vec2(impl_->drawable) / glm::vec2(impl_->size); }

Ui::PixelRect Window::Viewport() const { return Ui::GameViewport(DrawableSize()); }

void Window::SwapBuffers() {}

glm::vec4 Window::SafeInsets() const { return impl_->insets; }

bool Window::ContextLost() const { return impl_->contextLost; }

bool Window::TakeContextRestored() {
    const bool restored = impl_->contextRestored;
    impl_->contextRestored = false;
    return restored;
}

// Browsers grant full screen only inside a user's gesture: elsewhere the request is refused.
void Window::SetFullscreen(bool on) { skein_request_fullscreen(on ? 1 : 0); }

bool Window::IsFullscreen() const { return skein_is_fullscreen() != 0; }

void Window::SetTitle(std::string_view title) { emscripten_set_window_title(std::string(title).c_str()); }

int Window::MsaaSamples() const { return impl_->samples; }

}  // namespace Engine
