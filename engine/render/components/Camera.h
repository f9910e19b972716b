#pragma once
// A perspective camera. The main camera (the first enabled one marked main, in the order cameras
// were enabled) is what the scene is drawn from.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class TypeRegistry;
class Runtime;
}  // namespace Engine

namespace Engine::Graphics {

class Camera final : public Component {
public:
    static void Register(TypeRegistry& types);
    // The scene's main camera, or null.
    static Camera* Main(Runtime& runtime);

    bool IsMain() const { return isMain_; }
    float FieldOfView() const { return fieldOfView_; }
    float NearClip() const { return nearClip_; }
    float FarClip() const { return farClip_; }
    // Projection times view, taking the game's world space to clip space for a viewport.
    glm::mat4 ViewProjection(Render::Viewport viewport) const;
    // A world offset of the viewpoint alone (a shake): drawing sees the camera there, while its
    // transform stays where its rig put it.
    void SetViewOffset(const glm::vec3& offset) { viewOffset_ = offset; }
    glm::vec3 ViewPosition() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;  // vertical, degrees
    float nearClip_ = 0.1f;
    float farClip_ = 500.0f;
    bool isMain_ = true;
    glm::vec3 viewOffset_{0.0f};
};

}  // namespace Engine::Graphics
