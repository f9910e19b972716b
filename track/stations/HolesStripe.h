#pragma once
// A cutting stretch with holes (HoleInStripe) in it. The hero's entries and exits are announced
// as ForCutting stripe contacts. The stripe gives a perfect (the hero's perfect jump and the HUD's
// banner) when the hero has collected its last hole, or, with `alwaysPerfect`, on every exit
// instead. A hole rolled over by a rolling stripe stays listed, so that stripe gives no perfect.
#include <vector>

#include "engine/core/Component.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
}

namespace Quib::Interactive {

class HoleInStripe;

class HolesStripe final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    void Add(HoleInStripe& hole);
    void Remove(HoleInStripe& hole);
    int Id() const { return _id; }
    std::size_t HoleCount() const { return _holes.size(); }

protected:
    void OnCreate() override;

private:
    void TriggerPerfect();

    bool alwaysPerfect = false;

    // The holes' instance ids: a rolled-over hole stays listed after it is gone.
    std::vector<int> _holes;
    int _id = 0;
};

}  // namespace Quib::Interactive
