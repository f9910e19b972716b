/*
 * Forwards a pulse of 1 to 1000 milliseconds to the browser's vibration call, and compiles to
 * nothing outside Emscripten builds.
 */
#include "engine/window/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers without the Vibration API leave navigator.vibrate undefined, and calling it would
// throw.
EM_JS(void, skein_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

namespace Engine::Haptics {

void Pulse([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
    if (milliseconds >= 1 && milliseconds <= 1000) skein_vibrate(milliseconds);
#endif
}

}  // namespace Engine::Haptics
