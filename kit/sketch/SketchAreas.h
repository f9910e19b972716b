#pragma once
// The top-down extents that pieces of track sketch themselves with, in world (x, z).
#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class GameObject;
class Transform;
namespace Physics {
struct Bounds;
}
}  // namespace Engine

namespace Zelmaron::Sketch {

struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

glm::vec2 Ground(const Engine::Transform& transform);
Area AreaOf(const Engine::Physics::Bounds& bounds);
Area Union(const Area& a, const Area& b);
// The colliders of an object's tree together; a point at the object when it has none.
Area ColliderArea(const Engine::GameObject& object);
// What a player sees of an object's tree: its meshes together (its colliders when it has none).
Area SeenArea(const Engine::GameObject& object);
// The text of the first text label in the object's tree; empty when it has none.
std::string LabelOf(const Engine::GameObject& object);

}  // namespace Zelmaron::Sketch
