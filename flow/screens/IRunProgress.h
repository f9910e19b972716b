#pragma once
// How far a run got, as the victory screen reports it: the finish gates the hero reached, of how
// many the level has. The HUD's progress bar knows it (hud/LevelProgress).
namespace Quib::HUD {

class IRunProgress {
public:
    virtual ~IRunProgress() = default;
    virtual int GateCount() const = 0;
    virtual int GatesReached() const = 0;
};

}  // namespace Quib::HUD
