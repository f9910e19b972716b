// Loaded at run time by the allocation counter's test, as a GPU driver is.
#include <cstdlib>

extern "C" void* AllocateInModule(std::size_t size) {
    auto* p = static_cast<char*>(std::malloc(size));
    if (p) p[0] = 1;  // work after the call keeps it out of tail position
    return p;
}
