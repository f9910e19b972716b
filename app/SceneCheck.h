#pragma once
// What `skein check` finds in one scene of a build list: what a load refuses (the top level, every
// object, template and asset it names, the types' content rules) and, in a level, the level's
// rules; and what the content rules doubt. Each line names the file and the JSON path.
#include <string>
#include <vector>

namespace Engine {
class JsonDocument;
class Runtime;
}  // namespace Engine

namespace App {

struct SceneFindings {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// `document` is the text of `file` (a scene path of the build list), parsed: the file's for
// `skein check`, an edit's result before it is written. The objects built are destroyed again.
SceneFindings CheckScene(Engine::Runtime& runtime, const std::string& file, Engine::JsonDocument document);

}  // namespace App
