#pragma once
// What the window host is asked to do (`skein play`, `skein shot`; see WindowHost.h) and the plain
// helpers its commands share, apart from the window host itself: headless code may use them
// without linking a window, GPU or audio library.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/host/Host.h"
#include "engine/host/StopSignals.h"

namespace Engine {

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

}  // namespace Engine
