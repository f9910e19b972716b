/*
 * Plays a tape through two sorted lists of indices into its events, one by frame and one by time,
 * each with a cursor that only moves forward. EventsFor finds what has fallen due in both lists
 * and merges the two ranges by tape index. FrameTime is a separate lookup that leaves the cursors
 * alone.
 */
#include "engine/input/ScriptedSource.h"

#include <algorithm>

namespace Engine::Input {
namespace {

// Ten summed steps of 0.1 come to just under 1.0, so without this slack an entry at t1 would
// arrive a frame late.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

ScriptedSource::ScriptedSource(Tape tape) : tape_(std::move(tape)) {
    for (std::size_t i = 0; i < tape_.events.size(); ++i)
        (tape_.events[i].trigger == TapeEvent::Trigger::Frame ? byFrame_ : byTime_).push_back(i);
    const auto& events = tape_.events;
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].frame < events[b].frame; });
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
}

void ScriptedSource::EventsFor(int frame, double frameStartTime, std::vector<InputEvent>& out) {
    const auto& events = tape_.events;
    std::size_t frameEnd = frameNext_;
    while (frameEnd < byFrame_.size() && events[byFrame_[frameEnd]].frame <= frame) ++frameEnd;
    std::size_t timeEnd = timeNext_;
    while (timeEnd < byTime_.size() && events[byTime_[timeEnd]].time <= frameStartTime + kTimeTolerance) ++timeEnd;

    // Merge the two due ranges back into file order.
    while (frameNext_ < frameEnd || timeNext_ < timeEnd) {
        // The lower tape index goes first: frame entry 3 precedes time entry 5. An exhausted time
        // range is tested first, so byTime_ is not read beyond what is due.
        const bool takeFrame =
            timeNext_ == timeEnd || (frameNext_ < frameEnd && byFrame_[frameNext_] < byTime_[timeNext_]);
        out.push_back(events[takeFrame ? byFrame_[frameNext_++] : byTime_[timeNext_++]].event);
    }
}

std::optional<double> ScriptedSource::FrameTime(int frame) const {
    const auto& times = tape_.frameTimes;
    // The binary search needs frameTimes in ascending frame order, which both the parser's sort
    // and Recorder::Record provide.
    const auto it = std::lower_bound(times.begin(), times.end(), frame,
                                     [](const Input::FrameTime& t, int f) { return t.frame < f; });
    if (it == times.end() || it->frame != frame) return std::nullopt;
    return it->dt;
}

}  // namespace Engine::Input
