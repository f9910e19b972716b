/*
 * Shows each change of the hero's stack as a signed number that rises above it and fades. A link
 * message supplies the stack, after which a fixed pool of popups is filled by copying the
 * prototype. Count changes then merge into the newest popup or take one from the pool.
 * OnLateUpdate ages and places the live ones, and ticks only while there are any.
 */
#include "hud/StackChangePopups.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/components/TextLabel.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"

namespace Quib::HUD {

using Engine::Graphics::TextLabel;

void StackChangePopups::Register(Engine::TypeRegistry& types) {
    types.Component<StackChangePopups>("StackChangePopups")
        .Field("popup", &StackChangePopups::popup)
        .Field("offset", &StackChangePopups::offset)
        .Field("rise", &StackChangePopups::rise, Engine::AtLeast{0})
        .Field("duration", &StackChangePopups::duration, Engine::Above{0})
        .Field("mergeTime", &StackChangePopups::mergeTime, Engine::AtLeast{0})
        .Field("spacing", &StackChangePopups::spacing, Engine::AtLeast{0})
        .Field("gainColor", &StackChangePopups::gainColor)
        .Field("lossColor", &StackChangePopups::lossColor);
}

void StackChangePopups::OnCreate() {
    if (Engine::GameObject* prototype = popup.Get()) prototype->SetActive(false);
    // newest_ points into this vector. Reserving the full size keeps that pointer valid while Warm
    // adds popups.
    popups_.reserve(kMaxPopups);
    Disposables().Add(Zelmaron::MessageExtension::Receive<Collectibles::Message::HeroStackLinkMessage>().Subscribe(
        [this](const Collectibles::Message::HeroStackLinkMessage& message) {
            Hero::HeroStack* stack = message.Stack();
            if (!stack) return;
            stack_ = stack;
            last_ = stack->CurrentStackCount();
            Warm();
            // last_ already holds the present count, so the first value of the stream is skipped
            // and only changes from there on make popups.
            Disposables().Add(stack->StackCount().Skip(1).Subscribe([this](const int& count) { OnCount(count); }));
        }));
}

// All the popups are made (and their labels created) when the run starts, so that a change of the
// stack copies and allocates nothing.
void StackChangePopups::Warm() {
    Engine::GameObject* prototype = popup.Get();
    while (prototype && popups_.size() < kMaxPopups) {
        Engine::GameObject& copy = GetRuntime().Copy(*prototype, prototype->GetTransform().Parent(), true);
        GetRuntime().Prepare(copy);
        TextLabel* label = copy.Get<TextLabel>();
        if (!label) return;
        popups_.push_back(Popup{Engine::Ref<TextLabel>(label)});
    }
}

// Rises quickly, then slows.
float StackChangePopups::Rise(const Popup& p) const {
    // The small floor on the duration prevents a division by zero. At t = 0.5 the popup has
    // already covered 0.75 of the rise.
    const float t = std::clamp(p.age / std::max(duration, 1e-3f), 0.0f, 1.0f);
    return rise * (1.0f - (1.0f - t) * (1.0f - t));
}

// Returns the first idle popup, or else the oldest live one, which the caller then overwrites. The
// result is null only when no popup has a label left.
StackChangePopups::Popup* StackChangePopups::Take() {
    Popup* oldest = nullptr;
    for (Popup& p : popups_) {
        if (!p.label) continue;
        if (!p.live) return &p;
        if (!oldest || p.age > oldest->age) oldest = &p;
    }
    return oldest;
}

void StackChangePopups::OnCount(int count) {
    const int change = count - last_;
    // Updated before any early return, so the next change is measured from the right count even if
    // this one could not be shown.
    last_ = count;
    if (change == 0) return;
    Popup* target = newest_;
    // Only a young popup of the same sign takes the change: +3 then +2 becomes +5, while +3 then
    // -1 opens a second popup.
    const bool merge = target && target->live && target->age < mergeTime && (target->delta > 0) == (change > 0);
    if (!merge) {
        target = Take();
        if (!target) return;
        target->delta = 0;
        target->live = true;
        newest_ = target;
    }
    target->delta += change;
    // A merge restarts the age too, so the popup rises afresh and stays open to further merges.
    target->age = 0.0f;
    TextLabel* label = target->label.Get();
    if (!label) return;
    // The minus sign, not a hyphen.
    label->SetText(target->delta > 0 ? "+" + std::to_string(target->delta) : "\u2212" + std::to_string(-target->delta));
    label->GetGameObject().SetActive(true);
    // Placed at once, so the label does not wait for the next LateUpdate to get its position,
    // colour and scale.
    PlaceAll();
    TickOn(Engine::Tick::LateUpdate);
}

// From the newest up, each live popup at its own height or `spacing` above the one below it.
void StackChangePopups::PlaceAll() {
    std::array<Popup*, kMaxPopups> order{};
    std::size_t n = 0;
    for (Popup& p : popups_) {
        if (!p.live) continue;
        // An insertion sort by age, youngest first, in a fixed array, so placing allocates
        // nothing.
        std::size_t i = n++;
        for (; i > 0 && order[i - 1]->age > p.age; --i) order[i] = order[i - 1];
        order[i] = &p;
    }
    float below = -1e9f;
    for (std::size_t i = 0; i < n; ++i) {
        const float own = Rise(*order[i]);
        // With a spacing of 0.5, own heights of 0.2, 0.4 and 1.5 become 0.2, 0.7 and 1.5. The very
        // low starting value leaves the first one at its own height.
        const float lift = std::max(own, below + spacing);
        Place(*order[i], lift);
        below = lift;
    }
}

void StackChangePopups::Place(Popup& p, float lift) const {
    TextLabel* label = p.label.Get();
    const Hero::HeroStack* stack = stack_.Get();
    if (!label || !stack) return;
    const float t = std::clamp(p.age / std::max(duration, 1e-3f), 0.0f, 1.0f);
    // Pops from a little smaller; fades in its last half.
    const float scale = 0.7f + 0.3f * std::min(1.0f, t * 6.0f);
    glm::vec4 colour = p.delta > 0 ? gainColor : lossColor;
    // Full opacity until t = 0.5, then a straight fall to 0 at t = 1; t = 0.75 gives half.
    colour.a *= t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    label->SetColor(colour);
    Engine::Transform& transform = label->GetTransform();
    transform.SetPosition(stack->GetTransform().Position() + offset + glm::vec3(0.0f, lift, 0.0f));
    transform.SetLocalScale(glm::vec3(scale));
}

void StackChangePopups::OnLateUpdate() {
    const float dt = GetRuntime().GetTime().DeltaTime();
    bool any = false;
    for (Popup& p : popups_) {
        if (!p.live) continue;
        p.age += dt;
        TextLabel* label = p.label.Get();
        // A popup ends when its time is up or when its label or the stack is gone, and becomes
        // free for Take.
        if (!label || p.age >= duration || !stack_) {
            p.live = false;
            if (label) label->GetGameObject().SetActive(false);
            continue;
        }
        any = true;
    }
    PlaceAll();
    // OnCount turns the tick on again with the next change it shows.
    if (!any) TickOff(Engine::Tick::LateUpdate);
}

}  // namespace Quib::HUD
