#pragma once
// The physics layer numbers the scenes give to objects. There is none for layer 10 or below 6.
namespace Zelmaron::Collision {

struct Layers {
    static constexpr int HeroLayer = 6;
    static constexpr int SewingThreadContainerLayer = 7;
    static constexpr int ThreadUnitLayer = 8;
    static constexpr int RopeZoneLayer = 9;
    static constexpr int RoadLayer = 11;
    static constexpr int RoadSeparatorLayer = 12;
    static constexpr int ObstaclesLayer = 13;
};

}  // namespace Zelmaron::Collision
