#pragma once
// The game in a window (`skein play`) and rendered frames of a simulated run (`skein shot`).
//
// Play: a portrait window (resizable, letterboxed to 9:16, F11 / Alt+Enter for full screen,
// vsync), real frame times clamped to Time::MaximumDeltaTime, mouse button 0 or the first finger
// as the pointer (see LiveInput for the coordinates the game sees), optional recording of the
// live input as a tape (with the run's particle seed) that `skein sim --input` replays. Closing
// the window or a stop signal (see `stop`) ends the run cleanly: the store is saved and the tape
// written.
//
// Shot: the same host with a fixed frame time (or a tape's recorded ones) and a hidden window;
// the chosen frames are drawn offscreen and written as DIR/frame_NNNN.png. A stop signal ends it
// cleanly after the frame in progress; the pictures already written stay.
#include <filesystem>
#include <vector>

#include "engine/host/WindowOptions.h"

namespace Engine {

class TypeRegistry;

// Runs the game in a window until it is closed, a stop signal comes, or exitAfterFrames. Throws
// std::runtime_error (with the platform's message) when the window cannot be created, DataError
// for bad content. Returns the number of frames run.
int RunPlay(const PlayOptions& options, TypeRegistry& types);

// Renders the chosen frames, unless a stop signal ends the run first; returns the files written,
// in frame order.
std::vector<std::filesystem::path> RunShots(const ShotOptions& options, TypeRegistry& types);

}  // namespace Engine
