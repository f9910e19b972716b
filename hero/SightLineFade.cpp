/*
 * Fades a set of renderers and labels while a box blocks the view from the main camera to the
 * hero. OnStart collects the targets and each label's own colour, and a message supplies the
 * hero's stack. Each late update then tests the sight line with Blocks, moves opacity_ towards the
 * matching target and lets Apply pass it on when its rounded value has changed.
 */
#include "hero/SightLineFade.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"

namespace Quib::Interactive {

namespace {

// Opacities are applied in steps, so a fade draws with a few materials rather than a new one each frame.
constexpr float kOpacitySteps = 32.0f;

// Whether the segment from `a` to `b` meets the box [min, max] (slab test).
bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& min, const glm::vec3& max) {
    // The part of the segment inside the box, as fractions from a to b; starting at 0 and 1 keeps
    // out hits beyond either end. With x running from 0 to 10 and a box from 2 to 4, it narrows to
    // 0.2 to 0.4.
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, where the division would break down: either the segment
        // misses the box or this axis sets no limit.
        if (std::abs(d[i]) < 1e-8f) {
            if (a[i] < min[i] || a[i] > max[i]) return false;
            continue;
        }
        float t0 = (min[i] - a[i]) / d[i], t1 = (max[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void SightLineFade::Register(Engine::TypeRegistry& types) {
    types.Component<SightLineFade>("SightLineFade")
        .Field("parts", &SightLineFade::parts)
        .Field("center", &SightLineFade::center, Engine::kWorldRange)
        .Field("size", &SightLineFade::size, Engine::AtLeast{0})
        .Field("heroRadius", &SightLineFade::heroRadius, Engine::AtLeast{0})
        .Field("fadedOpacity", &SightLineFade::fadedOpacity, Engine::Range{0, 1})
        .Field("fadeTime", &SightLineFade::fadeTime, Engine::AtLeast{0});
}

void SightLineFade::OnCreate() {
    Disposables().Add(Zelmaron::MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& m) {
            if (m.Stack()) hero_ = m.Stack();
        }));
}

void SightLineFade::OnStart() {
    for (const Engine::Ref<Engine::GameObject>& part : parts) {
        const Engine::GameObject* object = part.Get();
        if (!object) continue;
        for (Engine::Graphics::MeshRenderer* r : object->GetAllInChildren<Engine::Graphics::MeshRenderer>(true))
            renderers_.emplace_back(r);
        for (Engine::Graphics::TextLabel* l : object->GetAllInChildren<Engine::Graphics::TextLabel>(true)) {
            labels_.emplace_back(l);
            // Pushed in step with labels_, since Apply pairs the two by index.
            labelColors_.push_back(l->Color());
        }
    }
}

bool SightLineFade::Blocks(const glm::vec3& eye, const glm::vec3& hero) const {
    // In the box's own space; the hero's ball widens the box.
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    const glm::vec3 a(toLocal * glm::vec4(eye, 1.0f)), b(toLocal * glm::vec4(hero, 1.0f));
    const glm::vec3 half = size * 0.5f + glm::vec3(heroRadius);
    return SegmentMeetsBox(a, b, center - half, center + half);
}

void SightLineFade::OnLateUpdate() {
    const Hero::HeroStack* hero = hero_.Get();
    const Engine::Graphics::Camera* camera = Engine::Graphics::Camera::Main(GetRuntime());
    const bool blocks = hero && camera && Blocks(camera->ViewPosition(), hero->GetTransform().Position());
    const float target = blocks ? fadedOpacity : 1.0f;
    // Exact comparison works because the clamping below lands on the target itself.
    if (opacity_ == target) return;
    const float dt = GetRuntime().GetTime().DeltaTime();
    // fadeTime is the time for a full change of 1: at 0.15 and a 0.03 s frame the step is 0.2, so
    // going from 1 to 0.12 takes five frames. Zero jumps in one frame.
    const float step = fadeTime > 0.0f ? dt / fadeTime : 1.0f;
    opacity_ = opacity_ < target ? std::min(target, opacity_ + step) : std::max(target, opacity_ - step);
    Apply();
}

void SightLineFade::Apply() {
    // Rounds to the nearest step: 0.12 becomes 4/32, shown as 0.125.
    const float shown = std::round(opacity_ * kOpacitySteps) / kOpacitySteps;
    if (shown == applied_) return;
    applied_ = shown;
    for (const auto& r : renderers_)
        if (Engine::Graphics::MeshRenderer* renderer = r.Get()) renderer->SetOpacity(shown);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (Engine::Graphics::TextLabel* label = labels_[i].Get()) {
            // Scaled from the stored colour, not the current one; otherwise repeated steps would
            // multiply up and the label would not regain its own alpha.
            glm::vec4 color = labelColors_[i];
            color.a *= shown;
            label->SetColor(color);
        }
    }
}

}  // namespace Quib::Interactive
