#pragma once
// A sample settings asset; its text is "some2" when shipped.
#include "kit/settings/example/ExampleText.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Service::Example {

class SomeSO2 final : public ExampleText {
public:
    SomeSO2() : ExampleText("some2") {}
    static void Register(Engine::TypeRegistry& types);
};

}  // namespace Zelmaron::Service::Example
