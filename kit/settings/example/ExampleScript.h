#pragma once
// A sample component whose first frame does nothing.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Service::Example {

class ExampleScript final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);
};

}  // namespace Zelmaron::Service::Example
