#pragma once
// How far a run got, as the victory screen reports it: the finish gates the hero reached, of how
// many the level has, and the stars the finish earned (1 to 3; 0 before the finish). The HUD's
// progress bar knows it (hud/LevelProgress).
namespace Quib::HUD {

class IRunProgress {
public:
    virtual ~IRunProgress() = default;
    virtual int GateCount() const = 0;
    virtual int GatesReached() const = 0;
    virtual int Stars() const = 0;
};

}  // namespace Quib::HUD
