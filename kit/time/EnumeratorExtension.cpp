/*
 * Passes routines on to the runtime of the given component. Stop needs the handle that Start
 * returned, along with the same component.
 */
#include "kit/time/EnumeratorExtension.h"

#include "engine/core/Runtime.h"

namespace Zelmaron::Extension::Runtime {

int EnumeratorExtension::Start(Engine::Async::Routine routine, Engine::Component& component) {
    return component.GetRuntime().StartRoutine(component, std::move(routine));
}

void EnumeratorExtension::Stop(int handle, Engine::Component& component) {
    component.GetRuntime().StopRoutine(component, handle);
}

}  // namespace Zelmaron::Extension::Runtime
