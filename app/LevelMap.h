#pragma once
// The pieces of a loaded level seen from above, in world x (right) and z (forward): what
// `skein map` draws. The road and its separators come from the colliders of their layers; every
// other piece sketches itself (Zelmaron::Sketch::ITrackPiece). Collected once the scene is built
// and its gates are labelled, before anything is spent.
#include <string>
#include <vector>

#include "kit/sketch/SketchAreas.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class Runtime;
}

namespace App {

using MapArea = Zelmaron::Sketch::Area;

struct LevelMap {
    std::string scene;  // the scene file
    std::vector<MapArea> road, separators;
    Zelmaron::Sketch::TrackSketch sketch;  // its marks in drawing order
    MapArea extent;  // of everything above
};

// What the pieces of the loaded scene sketch (also the bot's choice points).
Zelmaron::Sketch::TrackSketch SketchTrack(Engine::Runtime& runtime);

// Throws std::runtime_error when the scene has no road (nothing on layer Road).
LevelMap CollectLevelMap(Engine::Runtime& runtime);

}  // namespace App
