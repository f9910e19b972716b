/*
 * Registers the second sample asset type, whose field also comes from ExampleText.
 */
#include "kit/settings/example/SomeSO2.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Service::Example {

void SomeSO2::Register(Engine::TypeRegistry& types) { types.Asset<SomeSO2>("SomeSO2").Field("Text", &ExampleText::Text); }

}  // namespace Zelmaron::Service::Example
