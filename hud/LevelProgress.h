#pragma once
// How far the hero has run: from where it stood on its first frame to the first finish gate (or
// the `finish` object, when a level names one). Fills a bar (the `fill` rectangle's right anchor
// follows the fraction) and keeps what the finish reports: the gates opened, of how many, the stars.
//
// The hero is the object with a HeroMover; the finish gates are the objects that announce
// themselves with FinishGatesDataMessage, found when the first one does, each at its transform's z.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "flow/screens/IRunProgress.h"

namespace Engine {
class TypeRegistry;
namespace Ui {
class RectTransform;
}
}  // namespace Engine

namespace Quib::HUD {

class LevelProgress final : public Engine::Component, public IRunProgress {
public:
    LevelProgress() { TickOn(Engine::Tick::LateUpdate); }
    static void Register(Engine::TypeRegistry& types);

    // 0 at the start, 1 at the finish (0 while either is unknown).
    float Fraction() const { return fraction_; }
    int GatesOpened() const override { return gatesOpened_; }
    int OpenableGates() const override { return openableGates_; }
    int Stars() const override { return stars_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void FindGates();

    Engine::Ref<Engine::Ui::RectTransform> fill;
    Engine::Ref<Engine::GameObject> finish;

    Engine::Ref<Engine::GameObject> hero_;
    std::vector<float> gates_;  // z of each finish gate, ascending
    bool gatesAnnounced_ = false;
    float startZ_ = 0.0f;
    float fraction_ = 0.0f;
    int gatesOpened_ = 0;
    int openableGates_ = 0;
    int stars_ = 0;
};

}  // namespace Quib::HUD
