#pragma once
// Switches off the renderers (meshes and world texts) of its object, and of its descendants with
// hideOnChildren, on its first frame; the objects stay. Nothing switches them on again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TypeRegistry;
}

namespace Zelmaron::Transforms {

class HideOnStart final : public Engine::Component {
public:
    static void Register(Engine::TypeRegistry& types);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Gathered on creation, inactive descendants included.
    std::vector<Engine::Ref<Engine::Component>> renderers;
    bool hideOnChildren = true;
};

}  // namespace Zelmaron::Transforms
