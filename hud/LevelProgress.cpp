/*
 * Measures the hero's run along z as a fraction and stretches a bar to match. Bus handlers only
 * record what they hear; OnLateUpdate does the gate search and the measuring. OnStart must have
 * found the hero and its starting z, or nothing is measured.
 */
#include "hud/LevelProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/components/RectTransform.h"
#include "hero/HeroMover.h"
#include "hero/SimpleFinishGate.h"
#include "kit/bus/HeroMessages.h"
#include "hero/FinishGatesDataMessage.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/MessageExtension.h"

namespace Quib::HUD {

void LevelProgress::Register(Engine::TypeRegistry& types) {
    types.Component<LevelProgress>("LevelProgress").Field("fill", &LevelProgress::fill).Field("finish", &LevelProgress::finish);
}

namespace {
// Every live T of the scene, depth first from the roots.
template <class T>
std::vector<T*> AllOf(const Engine::Runtime& runtime) {
    std::vector<T*> all;
    for (const Engine::GameObject* root : runtime.Roots()) root->GetAllInChildren<T>(all, true);
    return all;
}
}  // namespace

void LevelProgress::OnCreate() {
    Disposables().Add(Zelmaron::MessageExtension::Receive<Interactive::FinishGates::FinishGatesDataMessage>().Subscribe(
        [this](const Interactive::FinishGates::FinishGatesDataMessage&) { gatesAnnounced_ = true; }));
    Disposables().Add(Zelmaron::MessageExtension::Receive<Hero::Message::FinishReachedMessage>().Subscribe(
        [this](const Hero::Message::FinishReachedMessage& m) {
            gatesOpened_ = m.GatesOpened();
            openableGates_ = m.OpenableGates();
            stars_ = m.Stars();
        }));
}

void LevelProgress::OnStart() {
    // With several movers in the scene, the first one found is the hero.
    if (const auto movers = AllOf<Hero::HeroMover>(GetRuntime()); !movers.empty()) hero_ = &movers.front()->GetGameObject();
    if (const Engine::GameObject* h = hero_.Get()) startZ_ = h->GetTransform().Position().z;
}

// All gates announce themselves on their first frame: one search finds them all.
void LevelProgress::FindGates() {
    // The flag is cleared and the list rebuilt, so announcements made between two updates cost one
    // search and a later one adds no duplicates.
    gatesAnnounced_ = false;
    gates_.clear();
    for (const auto* gate : AllOf<Interactive::SimpleFinishGate>(GetRuntime())) gates_.push_back(gate->GetTransform().Position().z);
    std::sort(gates_.begin(), gates_.end());
}

void LevelProgress::OnLateUpdate() {
    if (gatesAnnounced_) FindGates();
    const Engine::GameObject* h = hero_.Get();
    const Engine::GameObject* f = finish.Get();
    // Without a hero, or with neither a finish object nor a gate, the last fraction and bar stay
    // unchanged.
    if (!h || (!f && gates_.empty())) return;
    // The named finish object wins over the gates; otherwise the sorted list puts the lowest z in
    // front.
    const float finishZ = f ? f->GetTransform().Position().z : gates_.front();
    const float length = finishZ - startZ_;
    const float z = h->GetTransform().Position().z;
    // A start at 10, a finish at 110 and a hero at 35 give 0.25. A finish at or behind the start
    // counts as complete, which also avoids dividing by zero.
    fraction_ = length > 0.0f ? std::clamp((z - startZ_) / length, 0.0f, 1.0f) : 1.0f;
    if (Engine::Ui::RectTransform* bar = fill.Get()) {
        Engine::Ui::RectLayout layout = bar->Layout();
        // The fraction fills the space from the left anchor to 1: a left anchor of 0.1 and a
        // fraction of 0.25 put the right one at 0.325.
        layout.anchorMax.x = layout.anchorMin.x + (1.0f - layout.anchorMin.x) * fraction_;
        bar->SetLayout(layout);
    }
}

}  // namespace Quib::HUD
