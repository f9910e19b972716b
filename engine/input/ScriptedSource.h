#pragma once
// Plays a tape back: the events due in each frame and the recorded frame times.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Tape.h"

namespace Engine::Input {

class ScriptedSource {
public:
    explicit ScriptedSource(Tape tape);

    // Appends, in file order, the events not yet delivered that are due by `frame` (frame entries)
    // or by `frameStartTime` (time entries, with a tolerance of a microsecond for summed frame
    // times). Each event is delivered once. Allocates nothing once `out` has the capacity.
    void EventsFor(int frame, double frameStartTime, std::vector<InputEvent>& out);

    // The recorded frame time of `frame`, if the tape has one.
    std::optional<double> FrameTime(int frame) const;

    bool Finished() const { return frameNext_ == byFrame_.size() && timeNext_ == byTime_.size(); }
    const Tape& GetTape() const { return tape_; }

private:
    Tape tape_;
    std::vector<std::size_t> byFrame_;  // indices of frame entries, by frame then file order
    std::vector<std::size_t> byTime_;   // indices of time entries, by time then file order
    std::size_t frameNext_ = 0;
    std::size_t timeNext_ = 0;
};

}  // namespace Engine::Input
