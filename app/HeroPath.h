#pragma once
// Where the hero went in a run: its slide model's world x and its root's z after every frame,
// and how the run ended.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/RunProbe.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {
class Runtime;
}

namespace App {

struct HeroPath {
    std::vector<glm::vec2> points;  // world (x, z), one per frame
    std::string result = "none";    // "win", "lose", or "none" when the run had not ended
};

// Follows the hero of the loaded level. A tape that leaves the level (a restart) ends the
// recording: the hero it followed is gone.
class HeroPathRecorder {
public:
    // Throws std::runtime_error when the scene has no hero with a slide model.
    HeroPathRecorder(Engine::Runtime& runtime, std::size_t expectedFrames);

    // After each frame.
    void Record();
    bool Done() const { return probe_.Ended() || !root_.Get(); }
    const HeroPath& Path() const { return path_; }

private:
    RunProbe probe_;
    Engine::Ref<Engine::Transform> root_;
    Engine::Ref<Engine::Transform> slide_;
    HeroPath path_;
};

}  // namespace App
