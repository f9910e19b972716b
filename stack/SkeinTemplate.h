#pragma once
// What both skein fillers start from: the settings' template unit and coil, checked.
#include <string>

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Quib::Stack {

class StackSettings;

struct SkeinTemplate {
    Engine::GameObject& unit;
    Engine::Transform& coil;
};

// Throws DataError (its path the field: "/zeroPoint" or "/coil") when zeroPoint or coil is not set.
SkeinTemplate FindSkeinTemplate(const StackSettings& settings);
// A copy of the template unit under its parent, named "<unit> <number>", at `position` and `scale`.
Engine::GameObject& CopyUnit(Engine::GameObject& unit, int number, const glm::vec3& position, const glm::vec3& scale);

}  // namespace Quib::Stack
