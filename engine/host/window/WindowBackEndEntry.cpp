// The entry of the window host's module (engine/host/WindowBackEnd.h).
#include "engine/host/WindowBackEnd.h"
#include "engine/host/window/WindowHost.h"
#include "engine/window/Window.h"

extern "C" __attribute__((visibility("default"))) const Engine::WindowBackEnd* skein_window_back_end() {
    static const Engine::WindowBackEnd backEnd{&Engine::Window::DisplayAvailable, &Engine::RunPlay, &Engine::RunShots};
    return &backEnd;
}
