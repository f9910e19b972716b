#pragma once
// Starting and stopping a frame-stepped routine on a component's routine scheduler: it runs one
// step at once and then one per frame while the component lives.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace Zelmaron::Extension::Runtime {

class EnumeratorExtension {
public:
    static int Start(Engine::Async::Routine routine, Engine::Component& component);
    static void Stop(int handle, Engine::Component& component);
};

}  // namespace Zelmaron::Extension::Runtime
