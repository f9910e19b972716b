// render_demo: draws the demo scene offscreen and writes it as a PNG.
//   render_demo <out.png> [width height]      (needs a display; use xvfb-run -a without one)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "DemoScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Letterbox.h"
#include "engine/window/Window.h"

// Exit code 2 means bad arguments, 1 a missing display or a thrown error, and 0 that the picture
// was written. Arguments and display are checked before the window is created.
int main(int argc, char** argv) {
    using namespace Engine;
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s <out.png> [width height]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, so the range check below rejects that too.
    const int width = argc == 4 ? std::atoi(argv[2]) : 540;
    const int height = argc == 4 ? std::atoi(argv[3]) : 960;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "render_demo: width and height must be 1..8192\n");
        return 2;
    }
    if (!Window::DisplayAvailable()) {
        std::fprintf(stderr, "render_demo: no display (run it under xvfb-run -a)\n");
        return 1;
    }
    try {
        // The window is there for its GL context; its size does not matter because drawing goes to
        // the target. It is declared first so that it is destroyed last, after the objects that
        // use the context.
        Window window({.width = 64, .height = 64, .hidden = true});
        Render::Renderer renderer;
        Render::RenderTarget target({width, height});
        const Ui::PixelRect vp = Ui::Letterbox({width, height});
        Render::Demo::DemoScene scene;
        // The HUD is laid out for the letterboxed viewport, not for the whole picture, so that it
        // matches the area passed to Render.
        Render::Demo::BuildDemoScene(renderer, {vp.width, vp.height}, scene);
        target.Bind();
        renderer.Render(scene.frame, {vp.x, vp.y, vp.width, vp.height}, {width, height});
        const Render::Image image = target.Read();
        Render::WritePng(argv[1], image);
        const Render::FrameStats st = renderer.LastStats();
        std::printf("wrote %s (%dx%d): %d draw calls, %d mesh draws, %d instances, %d triangles, %d glyphs\n", argv[1],
                    width, height, st.drawCalls, st.meshDraws, st.instances, st.triangles, st.glyphs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
