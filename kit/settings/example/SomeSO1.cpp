/*
 * Registers this sample asset type with its single field, inherited from ExampleText.
 */
#include "kit/settings/example/SomeSO1.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Service::Example {

void SomeSO1::Register(Engine::TypeRegistry& types) { types.Asset<SomeSO1>("SomeSO1").Field("Text", &ExampleText::Text); }

}  // namespace Zelmaron::Service::Example
