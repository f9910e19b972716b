#pragma once
// The window host (`skein play`, `skein shot`: the window, GL drawing and the audio device) lives
// in a module of its own beside the executable, opened the first time a command needs it, so that
// the headless commands never load a window, GPU or audio library.
#include <filesystem>
#include <vector>

#include "engine/host/WindowOptions.h"

namespace Engine {

class TypeRegistry;

struct WindowBackEnd {
    bool (*displayAvailable)();
    int (*runPlay)(const PlayOptions& options, TypeRegistry& types);
    std::vector<std::filesystem::path> (*runShots)(const ShotOptions& options, TypeRegistry& types);
};

// The module's file name and the function it exports: `const WindowBackEnd* skein_window_back_end()`.
inline constexpr const char* kWindowBackEndFile = "libskein_window.so";
inline constexpr const char* kWindowBackEndEntry = "skein_window_back_end";

// Opens the module beside the running executable, once; throws std::runtime_error naming the file
// and the loader's reason when it cannot.
const WindowBackEnd& LoadWindowBackEnd();

}  // namespace Engine
