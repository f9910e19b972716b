/*
 * Fits a fixed-aspect rectangle into a surface and centres it, working in doubles and rounding to
 * whole pixels.
 */
#include "engine/ui/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ui {

PixelRect Letterbox(glm::ivec2 surfaceSize, float aspect) {
    // Written as !(aspect > 0) so that NaN is rejected as well.
    if (surfaceSize.x <= 0 || surfaceSize.y <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect)) return {};
    const double w = surfaceSize.x;
    const double h = surfaceSize.y;
    PixelRect r;
    if (w / h > aspect) {  // too wide: full height, bars left and right
        r.height = surfaceSize.y;
        // A 1920 x 1080 surface gives 607.5, rounded to 608, and x = 656. The lower bound of 1
        // keeps extreme shapes from rounding to an empty rectangle.
        r.width = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, surfaceSize.x);
    } else {  // too tall (or exact): full width, bars top and bottom
        r.width = surfaceSize.x;
        r.height = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, surfaceSize.y);
    }
    r.x = (surfaceSize.x - r.width) / 2;
    r.y = (surfaceSize.y - r.height) / 2;
    return r;
}

PixelRect GameViewport(glm::ivec2 surfaceSize) {
    if (surfaceSize.x > 0 && surfaceSize.y > 0 &&
        static_cast<double>(surfaceSize.x) / surfaceSize.y < static_cast<double>(kPortraitAspect)) {
        return {0, 0, surfaceSize.x, surfaceSize.y};
    }
    return Letterbox(surfaceSize);
}

}  // namespace Engine::Ui
