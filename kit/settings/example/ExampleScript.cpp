/*
 * Registers the sample component by name alone, as it has no fields to list.
 */
#include "kit/settings/example/ExampleScript.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Service::Example {

void ExampleScript::Register(Engine::TypeRegistry& types) { types.Component<ExampleScript>("ExampleScript"); }

}  // namespace Zelmaron::Service::Example
