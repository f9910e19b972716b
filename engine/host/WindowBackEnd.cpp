/*
 * Finds the window module beside the running executable, opens it and asks its entry function for
 * the table of host functions. The module is not closed again, so the table's function pointers
 * stay usable.
 */
#include "engine/host/WindowBackEnd.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

const WindowBackEnd* Open() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the executable's path can't be read, the bare file name remains, and dlopen then searches
    // the loader's usual library paths.
    const std::filesystem::path file = (error ? std::filesystem::path() : self.parent_path()) / kWindowBackEndFile;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw std::runtime_error("cannot open the window back end " + file.string() + ": " + dlerror());
    using Entry = const WindowBackEnd* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowBackEndEntry));
    if (!entry) throw std::runtime_error("the window back end " + file.string() + " has no " + kWindowBackEndEntry);
    return entry();
}

}  // namespace

const WindowBackEnd& LoadWindowBackEnd() {
    // A failed open throws out of the initialisation, so the next call tries again.
    static const WindowBackEnd& backEnd = *Open();
    return backEnd;
}

}  // namespace Engine
