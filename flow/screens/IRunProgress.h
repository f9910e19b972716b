#pragma once
// How far a run got, as the victory screen reports it: the finish gates the hero opened, of how
// many its stack could open, and the stars the finish earned (1 to 3); all 0 before the finish.
// The HUD's progress bar knows it (hud/LevelProgress).
namespace Quib::HUD {

class IRunProgress {
public:
    virtual ~IRunProgress() = default;
    virtual int GatesOpened() const = 0;
    virtual int OpenableGates() const = 0;
    virtual int Stars() const = 0;
};

}  // namespace Quib::HUD
