#pragma once
namespace Engine {
class TypeRegistry;
}

namespace Code::Zelmaron::ZelmaronCamera {
// Registers the camera rig's components.
void RegisterTypes(Engine::TypeRegistry& types);
}  // namespace Code::Zelmaron::ZelmaronCamera
