#pragma once
// A sample settings asset; its text is "some1" when shipped.
#include "kit/settings/example/ExampleText.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Service::Example {

class SomeSO1 final : public ExampleText {
public:
    SomeSO1() : ExampleText("some1") {}
    static void Register(Engine::TypeRegistry& types);
};

}  // namespace Zelmaron::Service::Example
