#pragma once
// Loads a scene by build index when the Button on the same object is clicked (menu buttons).
#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Ui {

class LoadSceneOnClick final : public Component {
public:
    static void Register(TypeRegistry& types);
    int Scene() const { return scene_; }

protected:
    void OnEnable() override;
    void OnDisable() override { subscription_.Dispose(); }

private:
    void Load();
    int scene_ = 0;
    Rx::Subscription subscription_;
};

}  // namespace Engine::Ui
