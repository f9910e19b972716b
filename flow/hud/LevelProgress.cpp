/*
 * Measures how far the hero has come along z and stretches a bar to match. OnStart finds the hero
 * and notes its starting z; a gates message only raises a flag, and the next OnLateUpdate does the
 * search. That update then works out the fraction from start to finish and writes it into the
 * bar's layout. GatesReached counts from the same sorted gate positions.
 */
#include "flow/hud/LevelProgress.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/RectTransform.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Quib::HUD {

void LevelProgress::Register(Engine::TypeRegistry& types) {
    types.Component<LevelProgress>("LevelProgress").Field("fill", &LevelProgress::fill).Field("finish", &LevelProgress::finish);
}

namespace {
constexpr std::string_view kHeroType = "HeroMover";
constexpr std::string_view kFinishGateType = "SimpleFinishGate";

// Every live component of the type named `type`, depth first from the roots.
template <class F>
void VisitComponents(const Engine::Transform& transform, std::string_view type, const F& visit) {
    for (const auto& c : transform.GetGameObject().Components()) {
        if (!c->IsDestroyed() && c->TypeName() == type) visit(*c);
    }
    for (const Engine::Transform* child : transform.Children()) VisitComponents(*child, type, visit);
}
template <class F>
void VisitComponents(const Engine::Runtime& runtime, std::string_view type, const F& visit) {
    for (const Engine::GameObject* root : runtime.Roots()) VisitComponents(root->GetTransform(), type, visit);
}
}  // namespace

void LevelProgress::OnCreate() {
    Disposables().Add(Zelmaron::MessageExtension::Receive<Interactive::FinishGates::FinishGatesDataMessage>().Subscribe(
        [this](const Interactive::FinishGates::FinishGatesDataMessage&) { gatesAnnounced_ = true; }));
}

void LevelProgress::OnStart() {
    VisitComponents(GetRuntime(), kHeroType, [this](Engine::Component& mover) {
        // The first mover met in the depth-first walk wins; later ones are ignored.
        if (!hero_) hero_ = &mover.GetGameObject();
    });
    if (const Engine::GameObject* h = hero_.Get()) startZ_ = h->GetTransform().Position().z;
}

// All gates announce themselves on their first frame: one search finds them all.
void LevelProgress::FindGates() {
    gatesAnnounced_ = false;
    // Positions are stored as plain z values, so a gate that moves later is not followed until
    // another gates message causes a new search.
    gates_.clear();
    VisitComponents(GetRuntime(), kFinishGateType,
                    [this](Engine::Component& gate) { gates_.push_back(gate.GetTransform().Position().z); });
    std::sort(gates_.begin(), gates_.end());
}

int LevelProgress::GatesReached() const {
    const Engine::GameObject* h = hero_.Get();
    if (!h) return 0;
    const float z = h->GetTransform().Position().z;
    // upper_bound counts a gate at exactly the hero's z as reached: with gates at 50, 80 and 110,
    // a hero at 80 gives 2. This relies on the sort in FindGates.
    return static_cast<int>(std::upper_bound(gates_.begin(), gates_.end(), z) - gates_.begin());
}

void LevelProgress::OnLateUpdate() {
    if (gatesAnnounced_) FindGates();
    const Engine::GameObject* h = hero_.Get();
    const Engine::GameObject* f = finish.Get();
    if (!h || (!f && gates_.empty())) return;
    // The `finish` object takes precedence; without it the gate with the lowest z marks the end.
    const float finishZ = f ? f->GetTransform().Position().z : gates_.front();
    const float length = finishZ - startZ_;
    const float z = h->GetTransform().Position().z;
    // From 0 to 200, a hero at 50 gives 0.25. A length of zero or less counts as complete, which
    // also avoids dividing by zero.
    fraction_ = length > 0.0f ? std::clamp((z - startZ_) / length, 0.0f, 1.0f) : 1.0f;
    if (Engine::Ui::RectTransform* bar = fill.Get()) {
        Engine::Ui::RectLayout layout = bar->Layout();
        // The fraction covers the span from the left anchor to 1: with anchorMin.x at 0.1 and a
        // fraction of 0.25, anchorMax.x becomes 0.325.
        layout.anchorMax.x = layout.anchorMin.x + (1.0f - layout.anchorMin.x) * fraction_;
        bar->SetLayout(layout);
    }
}

}  // namespace Quib::HUD
