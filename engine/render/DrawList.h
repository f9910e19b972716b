#pragma once
// What a scene gives the renderer for one frame, in the game's space (+X right, +Y up, +Z
// forward): the render world fills it from the drawables that are enabled and in view, and the
// scene renderer turns it into GPU work. Pointers and views stay valid until the scene changes.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"

namespace Engine::Render {

struct MeshSource {
    Primitive primitive = Primitive::Box;
    const MeshData* generated = nullptr;  // a mesh made at run time; the primitive is ignored
    int generatedId = 0;                  // names `generated` for the run of the program
    std::uint64_t version = 0;            // changes whenever `generated` does
};

struct MeshDraw {
    MeshSource mesh;
    MaterialDesc material;
    glm::mat4 model{1.0f};
};

struct DrawList {
    bool hasCamera = false;  // false: the scene has no main camera
    CameraDesc camera;       // game space
    LightDesc light;         // direction in game space
    SkyDesc sky;
    glm::vec3 letterbox{0.0f};
    std::vector<MeshDraw> meshes;
    std::vector<Billboard> particles;
    std::vector<WorldText> labels;  // `size` is the height of capital letters in world units
    std::vector<UiRect> ui;         // viewport pixels
    std::vector<UiText> uiText;
    std::vector<int> released;      // generated meshes gone since the last frame

    // Empties every list, keeping its storage.
    void Clear() {
        hasCamera = false;
        meshes.clear();
        particles.clear();
        labels.clear();
        ui.clear();
        uiText.clear();
        released.clear();
    }
};

}  // namespace Engine::Render
