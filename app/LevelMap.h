#pragma once
// The pieces of a loaded level seen from above, in world x (right) and z (forward): what
// `skein map` draws. Collected from the runtime once the scene is built and its gates are
// labelled, before anything is spent.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class Runtime;
}

namespace App {

struct MapArea {
    glm::vec2 min{0.0f};  // world (x, z)
    glm::vec2 max{0.0f};
};

struct MapGate {
    MapArea area;
    std::string label;  // as the gate shows it: "+10", "x2", "÷4"
    glm::vec4 color{1.0f};  // the gate panel's material
    bool gain = true;       // adds or multiplies
};

struct MapFinishGate {
    MapArea area;
    std::string label;  // "lo-hi", or "STOP" for a dead end
    bool deadEnd = false;
};

enum class StationKind { Sewing, Stitching, Holes, Rolling };

struct MapStation {
    MapArea area;
    StationKind kind = StationKind::Sewing;
    std::vector<glm::vec2> holes;  // of a holes stripe
};

struct MapRope {
    MapArea zone;                 // the entry trigger and the gap the rope spans
    std::vector<glm::vec2> line;  // the rope's spline, sampled
};

struct LevelMap {
    std::string scene;  // the scene file
    std::vector<MapArea> road, separators, obstacles, zippers, slowMotion;
    std::vector<MapGate> gates;
    std::vector<MapFinishGate> finishGates;
    std::vector<MapStation> stations;
    std::vector<MapRope> ropes;
    std::vector<glm::vec2> threads, coins;
    MapArea extent;  // of everything above
};

// Throws std::runtime_error when the scene has no road (nothing on layer Road).
LevelMap CollectLevelMap(Engine::Runtime& runtime);

}  // namespace App
