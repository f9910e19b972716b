/*
 * Shows how a component looks up a setting by its type and copes with its absence.
 */
#include "kit/settings/example/TestContainer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "kit/settings/SettingService.h"
#include "kit/settings/example/SomeSO2.h"

namespace Zelmaron::Service::Example {

void TestContainer::Register(Engine::TypeRegistry& types) { types.Component<TestContainer>("TestContainer"); }

void TestContainer::OnStart() {
    // The lookup must come after the service's OnCreate has filled the list; before that it
    // returns null.
    if (const auto settings = Settings::SettingService::Get<SomeSO2>()) {
        Engine::Log::Info(settings->Text);
    } else {
        Engine::Log::Warning("TestContainer: the settings service has no SomeSO2");
    }
}

}  // namespace Zelmaron::Service::Example
