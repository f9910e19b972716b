#pragma once
// The content rules of a level scene (a scene whose run can end: it has a FinalGameState), which
// `skein check` applies to the objects a load built. Each problem names the file and the JSON path
// of the top-level object it is about, with the object's name and path below it
// ("scenes/level1.json: /objects/12 (Hero/SlideModel): ...").
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class JsonValue;
struct BuildList;
}  // namespace Engine

namespace App {

// `tops` are the objects built from `objects` (one per entry, in order).
bool IsLevel(const std::vector<Engine::GameObject*>& tops);
std::vector<std::string> CheckLevelRules(const std::string& file, const Engine::JsonValue& objects,
                                         const std::vector<Engine::GameObject*>& tops, const Engine::BuildList& build);

}  // namespace App
