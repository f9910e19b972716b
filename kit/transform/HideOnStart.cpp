/*
 * Works in two steps: creation collects references to the drawing components in one list, and the
 * start step disables those that still exist. A renderer added after creation is not in the list
 * and stays as it is.
 */
#include "kit/transform/HideOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"

namespace Zelmaron::Transforms {

void HideOnStart::Register(Engine::TypeRegistry& types) {
    types.Component<HideOnStart>("HideOnStart").Field("hideOnChildren", &HideOnStart::hideOnChildren);
}

namespace {
template <class R>
void Gather(const Engine::GameObject& object, bool children, std::vector<Engine::Ref<Engine::Component>>& out) {
    std::vector<R*> found;
    if (children) {
        object.GetAllInChildren<R>(found, true);
    } else {
        object.GetAll<R>(found);
    }
    for (R* renderer : found) out.emplace_back(renderer);
}
}  // namespace

void HideOnStart::OnCreate() {
    // Start from an empty list, so that a repeated creation would not hold the same renderers
    // twice.
    renderers.clear();
    Gather<Engine::Graphics::MeshRenderer>(GetGameObject(), hideOnChildren, renderers);
    Gather<Engine::Graphics::TextLabel>(GetGameObject(), hideOnChildren, renderers);
}

void HideOnStart::OnStart() {
    for (const auto& renderer : renderers) {
        // A component destroyed since creation gives null here and is passed over.
        if (Engine::Component* c = renderer.Get()) c->SetEnabled(false);
    }
}

}  // namespace Zelmaron::Transforms
