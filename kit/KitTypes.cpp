/*
 * Puts the kit's types into a type registry under the library name "kit", by calling the static
 * Register of each class in turn.
 */
#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"

#include "kit/pool/ExamplePool.h"
#include "kit/pool/ExamplePoolObject.h"
#include "kit/settings/SettingService.h"
#include "kit/settings/SettingsContainer.h"
#include "kit/settings/example/ExampleScript.h"
#include "kit/settings/example/SomeSO1.h"
#include "kit/settings/example/SomeSO2.h"
#include "kit/settings/example/TestContainer.h"
#include "kit/transform/ConstrainedTransform.h"
#include "kit/transform/FixedTransform.h"
#include "kit/transform/HideOnStart.h"

namespace Zelmaron {

void RegisterTypes(Engine::TypeRegistry& types) {
    // This guards the whole list: when AddLibrary returns false, the function leaves before any
    // type is registered.
    if (!types.AddLibrary("kit")) return;
    // A type added to the kit needs its own call in this list and its header among the includes.
    Pool::ExamplePool::Register(types);
    Pool::ExamplePoolObject::Register(types);
    Service::SettingsContainer::Register(types);
    Settings::SettingService::Register(types);
    Service::Example::SomeSO1::Register(types);
    Service::Example::SomeSO2::Register(types);
    Service::Example::TestContainer::Register(types);
    Service::Example::ExampleScript::Register(types);
    Transforms::ConstrainedTransform::Register(types);
    Transforms::FixedTransform::Register(types);
    Transforms::HideOnStart::Register(types);
}

}  // namespace Zelmaron
