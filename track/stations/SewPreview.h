#pragma once
// A preview aid for level designers: starts a sewing run of `station` from its first piece on the
// scene's first frame, with no hero needed (see the README's `skein shot` preview).
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class SewingThreadsContainer;

class SewPreview final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnStart() override;

private:
    Engine::Ref<SewingThreadsContainer> station;
};

}  // namespace Quib::Interactive
