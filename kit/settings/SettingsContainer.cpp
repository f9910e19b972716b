/*
 * Registers the container type and its asset list, under the field name "sources".
 */
#include "kit/settings/SettingsContainer.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Service {

void SettingsContainer::Register(Engine::TypeRegistry& types) {
    types.Asset<SettingsContainer>("SettingsContainer").Field("sources", &SettingsContainer::sources);
}

}  // namespace Zelmaron::Service
