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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/host/Host.h"
#include "engine/host/StopSignals.h"

namespace Engine {

class TypeRegistry;

struct PlayOptions {
    HostOptions host;  // host.tape replays input on top of the live one (tests)
    glm::ivec2 windowSize{540, 960};
    bool fullscreen = false;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> screenshot;  // written after frame `screenshotFrame`
    int screenshotFrame = 0;
    int exitAfterFrames = -1;  // stop after this many frames (-1: when the window closes)
    const StopSignals* stop = nullptr;  // polled every frame (optional)
};

struct ShotOptions {
    HostOptions host;
    glm::ivec2 size{540, 960};
    std::vector<int> frames;  // 0-based frame indices, drawn after their frame has run
    std::filesystem::path outDir;
    // When set, each picture gets DIR/frame_NNNN.json: how much of the object of that name it shows.
    std::string sightOf;
    const StopSignals* stop = nullptr;  // polled every frame (optional)
};

// The line printed when no display can be opened.
std::string NoDisplayMessage(std::string_view command);

// "540x960" -> {540, 960}; nullopt unless both sides are 1..8192.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

// The logical window of a run: the tape's recorded size when it has one, else `fallback`.
glm::ivec2 LogicalWindowSize(const std::optional<std::filesystem::path>& tape, glm::ivec2 fallback);

// Runs the game in a window until it is closed, a stop signal comes, or exitAfterFrames. Throws
// std::runtime_error (with the platform's message) when the window cannot be created, DataError
// for bad content. Returns the number of frames run.
int RunPlay(const PlayOptions& options, TypeRegistry& types);

// Renders the chosen frames, unless a stop signal ends the run first; returns the files written,
// in frame order.
std::vector<std::filesystem::path> RunShots(const ShotOptions& options, TypeRegistry& types);

}  // namespace Engine
