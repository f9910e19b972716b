/*
 * Turns a label component into one text entry in the frame's draw list. Creation and destruction
 * adjust the room the RenderWorld counts for it, while enabling and disabling decide whether it is
 * registered for drawing. Draw reads the fields afresh, so a changed text or color needs no
 * notice.
 */
#include "engine/render/components/TextLabel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/RenderWorld.h"

namespace Engine::Graphics {

void TextLabel::Register(TypeRegistry& types) {
    types.Component<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text_)
        .Field("size", &TextLabel::size_, Above{0})
        .Field("color", &TextLabel::color_)
        .Field("outline", &TextLabel::outline_, AtLeast{0})
        .Field("outlineColor", &TextLabel::outlineColor_)
        .Field("faceCamera", &TextLabel::faceCamera_);
}

void TextLabel::OnCreate() { GetRuntime().GetSystem<RenderWorld>().Count(*this); }
void TextLabel::OnEnable() { GetRuntime().GetSystem<RenderWorld>().Add(*this, this); }
void TextLabel::OnDisable() { GetRuntime().GetSystem<RenderWorld>().Remove(*this); }
void TextLabel::OnDestroy() {
    // Without a RenderWorld there is no count to take back.
    if (auto* world = GetRuntime().FindSystem<RenderWorld>()) world->Uncount(*this);
}

void TextLabel::Draw(DrawContext& context) {
    if (text_.empty()) return;
    Render::WorldText label;
    label.text = text_;
    label.model = GetTransform().LocalToWorld();
    // Keeps position and scale but takes the camera's rotation; with no camera the object's own
    // rotation stays. Column lengths give the scale, so (0, 3, 0) yields 3 and a mirrored axis
    // loses its sign.
    if (faceCamera_ && context.list.hasCamera) {
        const glm::mat4& m = label.model;
        const glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
        label.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(m[3])) * glm::mat4_cast(context.list.camera.rotation),
                                 scale);
    }
    label.size = size_;
    label.color = color_;
    label.outline = outline_;
    // Fades with the text, so a fading label leaves no outline behind.
    label.outlineColor = glm::vec4(glm::vec3(outlineColor_), outlineColor_.a * color_.a);
    context.list.labels.push_back(label);
}

}  // namespace Engine::Graphics
