#include "engine/store/BrowserPersistence.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Store {

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    // A build without the page's storage glue (the Node build) has its files on the disk.
    EM_ASM({
        if (Module.persistStorage) Module.persistStorage();
    });
#endif
}

}  // namespace Engine::Store
