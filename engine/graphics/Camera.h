#pragma once
// A perspective camera. The main camera (the first enabled one marked main) is what the window
// host draws from.
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
class Runtime;
}

namespace Engine::Graphics {

class Camera final : public Component {
public:
    static void Register(TypeRegistry& types);
    // The scene's main camera, or null.
    static Camera* Main(const Runtime& runtime);

    bool IsMain() const { return isMain_; }
    float FieldOfView() const { return fieldOfView_; }
    float NearClip() const { return nearClip_; }
    float FarClip() const { return farClip_; }

private:
    float fieldOfView_ = 60.0f;  // vertical, degrees
    float nearClip_ = 0.1f;
    float farClip_ = 500.0f;
    bool isMain_ = true;
};

}  // namespace Engine::Graphics
