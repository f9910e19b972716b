#pragma once
// One finish gate: it opens for a thread count strictly between `minStackValue` and
// `maxStackValue`, never when it is a dead end, and counts as reached once the hero's world z has
// passed a line `offset` in front of it. Announces itself on its first frame.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class RuleReport;
class TypeRegistry;
namespace Graphics {
class TextLabel;
}
namespace Anim {
class Animator;
}
}  // namespace Engine

namespace Quib::Interactive {

class SimpleFinishGate final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    SimpleFinishGate();
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    bool HasReachedGates(const glm::vec3& heroPosition) const { return heroPosition.z >= _offsettedGatesPosition; }
    bool CanOpen(int stackCount) const { return minStackValue < stackCount && stackCount < maxStackValue; }
    void Open();

    bool IsDeadEnd() const { return isDeadEnd; }
    int MinStackValue() const { return minStackValue; }
    int MaxStackValue() const { return maxStackValue; }
    float Offset() const { return offset; }
    // Multiplies the run's coins when it is the last gate the hero opens.
    int CoinMultiplier() const { return coinMultiplier; }
    // The content rule: a range that ends below its start.
    void Validate(Engine::RuleReport& report) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const int _openTrigger;
    bool isDeadEnd = false;
    int minStackValue = 0;
    int maxStackValue = 0;
    float offset = 0.0f;
    int coinMultiplier = 1;
    Engine::Ref<Engine::Graphics::TextLabel> multiplierLabel;
    Engine::Ref<Engine::Anim::Animator> _animator;
    float _offsettedGatesPosition = 0.0f;
};

}  // namespace Quib::Interactive
