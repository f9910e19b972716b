#pragma once
// A sample user of the settings service: on its first frame it logs the text of the SomeSO2 copy.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Service::Example {

class TestContainer final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnStart() override;
};

}  // namespace Zelmaron::Service::Example
