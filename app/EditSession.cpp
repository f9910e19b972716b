/*
 * Keeps two views of one scene side by side: the JSON document to be edited and the same scene
 * running in a headless host. The constructor finds the assets folder and build index, starts the
 * host, remembers which runtime roots belong to the file and steps to the requested frame. Locate
 * then maps a running object back to its JSON node, and the path, pose and refusal methods build
 * on that mapping. CheckResult loads the edited text into a separate runtime, and is meant to be
 * called before the document is saved.
 */
#include "app/EditSession.h"

#include <cmath>
#include <iostream>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/AssetsPath.h"
#include "app/RunOptions.h"
#include "app/SceneCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/StopSignals.h"
#include "engine/io/AssetDatabase.h"
#include "engine/io/BuildList.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/ObjectReader.h"

namespace App {

namespace fs = std::filesystem;
using Json = SceneDocument::Json;

namespace {

// The run advances in equal steps, 60 to a second, whatever the speed of the machine.
constexpr double kFrameTime = 1.0 / 60.0;

// Without --assets, climbs from the scene's folder: for /a/b/scenes/x.json it tries /a/b/scenes,
// /a/b, /a and then /. The error_code overloads make a folder that cannot be read count as one
// without a build.json.
fs::path AssetsFolder(const EditOptions& o) {
    if (!o.assets.empty()) return FindAssets(o.assets);
    std::error_code error;
    for (fs::path dir = fs::absolute(o.scene, error).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "build.json", error)) return dir;
        // The parent of the root is the root itself, so the path never becomes empty there and the
        // loop needs this exit.
        if (dir == dir.parent_path()) break;
    }
    throw std::runtime_error("--scene: no build.json in a folder above '" + o.scene +
                             "' (give the assets folder with --assets)");
}

// The scene's build index in the build list of `assets`, and its path there.
std::pair<int, std::string> BuildIndex(const fs::path& assets, const fs::path& scene, Engine::TypeRegistry& types) {
    // The list is read on its own here because the host needs the index of its start scene before
    // it is made.
    const Engine::AssetDatabase database(assets, types.Formats());
    const Engine::BuildList build = Engine::BuildList::Read(database, "build.json");
    std::error_code error;
    // Both sides are resolved the same way, so a relative path, a ".." or a symbolic link still
    // matches the entry for the same file.
    const fs::path wanted = fs::weakly_canonical(scene, error);
    for (std::size_t i = 0; i < build.scenes.size(); ++i) {
        if (fs::weakly_canonical(assets / build.scenes[i], error) == wanted) return {static_cast<int>(i), build.scenes[i]};
    }
    throw std::runtime_error("--scene: '" + scene.string() + "' is not a scene of the build list " +
                             (assets / "build.json").string());
}

// A vector of the file through the codec; none when it is not one.
std::optional<glm::vec3> ReadVec3(const Json& node, const char* key) {
    if (!node.is_object() || !node.contains(key)) return std::nullopt;
    Engine::ReadContext ctx;
    try {
        return Engine::Codec::Decode<glm::vec3>(Engine::Json::parse(node[key].dump()), ctx);
    } catch (const Engine::FieldError&) {
        return std::nullopt;
    }
}

bool SameVector(const glm::vec3& a, const glm::vec3& b) {
    // Half of one step of 1 / kDecimals. If kDecimals were 1000, components closer than 0.0005
    // would count as equal, so rounding noise does not show up as an edit.
    constexpr double e = 0.5 / SceneDocument::kDecimals;
    return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.z - b.z) < e;
}

// Within about a thousandth of a degree (q and -q are the same rotation).
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // For a small angle the distance between two unit quaternions is about half that angle in
    // radians, so 1e-5 stands for 2e-5 rad, or 0.00115 degrees.
    return std::min(glm::length(a - b), glm::length(a + b)) < 1e-5f;
}

// Euler degrees of a rotation as a designer writes them: of the two solutions, the one with the
// smaller angles ([24, -139, 0] rather than [-156, -41, 180]).
glm::vec3 ReadableEuler(const glm::quat& q) {
    const glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    // Brings an angle into the range above -180 up to 180. One turn is enough for the sums built
    // below.
    auto wrap = [](float a) { return a > 180.0f ? a - 360.0f : (a <= -180.0f ? a + 360.0f : a); };
    // Turning x and z by half a turn and mirroring y gives the same rotation. From [-156, -41,
    // 180] this makes [24, 221, 360], wrapped to [24, -139, 0]; the sizes are 377 and 163, so the
    // second is chosen.
    const glm::vec3 other(wrap(e.x + 180.0f), wrap(180.0f - e.y), wrap(e.z + 180.0f));
    auto size = [](const glm::vec3& v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); };
    // The other solution is used only if it really gives `q` back within the tolerance; otherwise
    // the first one stays.
    const bool same = SameRotation(glm::quat(glm::radians(other)), q);
    return same && size(other) < size(e) ? other : e;
}

}  // namespace

// The order matters: the document and the options are read first, then the folder and build index
// are found, and only then is the host made. The final loop runs until the requested frame has
// been completed, so frame 0 takes one step and frame 9 takes ten.
EditSession::EditSession(const EditOptions& options, Engine::TypeRegistry& types, const Engine::StopSignals& stop)
    : types_(types), document_(options.scene), dataDir_({}) {
    CheckFrame("--frame", options.frame);
    Engine::HostOptions host;
    host.assetsRoot = AssetsFolder(options);
    std::tie(host.startScene, sceneFile_) = BuildIndex(host.assetsRoot, options.scene, types);
    assets_ = host.assetsRoot;
    // The run stores its data in the temporary folder. `dataDir_` is declared before `host_`, so
    // the host is destroyed first and the folder's owner outlives it.
    host.dataDir = dataDir_.Path();
    if (!options.input.empty()) host.tape = options.input;
    host.particleSeed = options.seed;
    host.frameTime = kFrameTime;
    host_ = std::make_unique<Engine::Host>(host, types);

    // Right after the load the runtime's first roots are the file's objects, in order.
    const int index = host.startScene;
    // Added before the first Step, so that it is in place when the start scene comes up. Objects
    // created later in the run are not recorded, which is how Locate tells them from the file's
    // own.
    auto loaded = Runtime().SceneLoaded().Add([this, index](int loadedIndex, const std::string&) {
        // Other scenes are passed over, and so is a second load of this one once the roots are
        // recorded.
        if (loadedIndex != index || !sceneRoots_.empty()) return;
        const auto& roots = Runtime().Roots();
        const std::size_t count = std::min(roots.size(), document_.Objects().size());
        for (std::size_t i = 0; i < count; ++i) sceneRoots_.emplace_back(roots[i]);
    });
    while (host_->FramesRun() <= options.frame && !stop.Received()) host_->Step(host_->FrameTimeFor(kFrameTime));
}

EditSession::~EditSession() = default;

// Must give the name the running object has, since Locate compares the two. A name that is not a
// string counts as missing; a placement without its own name takes the one of its template's root.
std::string EditSession::ExpectedName(const Json& node) const {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (!node.contains("template")) return "Object";
    return TemplateRoot(node).value("name", std::string("Object"));
}

// The placement must have a "template" key; callers test for it first. The result is a copy, so
// changing it does not touch the template.
Json EditSession::TemplateRoot(const Json& placement) const {
    return Json(host_->GetRuntime().Assets().ReadJson(placement["template"].get<std::string>()));
}

std::optional<Json> EditSession::TemplateChild(const Json& placement, const std::string& childPath) const {
    Json node = TemplateRoot(placement);
    // Takes one name per pass: "Arm/Hand" looks for "Arm" in the root, then for "Hand" in what was
    // found. An empty path returns the template's root itself.
    std::string_view rest = childPath;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // A template placed inside the template: its children are not in this file.
        if (node.contains("template") || !node.contains("children") || !node["children"].is_array()) return std::nullopt;
        const Json* found = nullptr;
        for (const Json& child : node["children"]) {
            // The first child with the name wins. For paths from Locate this is the right one, as
            // it refuses a path that leads to another object first.
            if (child.is_object() && ExpectedName(child) == name) {
                found = &child;
                break;
            }
        }
        if (!found) return std::nullopt;
        node = Json(*found);  // a copy first: `found` lies inside `node`
    }
    return node;
}

// Builds the chain of transforms from the root down to the object, finds the root among the
// recorded ones by identity, then follows the same chain through the JSON. The second child of the
// fourth object is found at "/objects/3/children/1".
EditSession::FileNode EditSession::Locate(const Engine::GameObject& object) {
    std::vector<const Engine::Transform*> chain;  // root first
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.insert(chain.begin(), t);
    const Engine::GameObject& root = chain.front()->GetGameObject();
    std::size_t index = 0;
    while (index < sceneRoots_.size() && sceneRoots_[index].Get() != &root) ++index;
    if (index == sceneRoots_.size())
        throw std::runtime_error(fmt::format("'{}' is not an object of {} (it was made while the scene ran)", object.Name(),
                                             document_.File().string()));
    FileNode at{&document_.Objects()[index], "/objects/" + std::to_string(index), {}};
    for (std::size_t depth = 0;; ++depth) {
        const std::string& name = chain[depth]->GetGameObject().Name();
        // Indices alone would not notice that the run has removed or reordered objects. Comparing
        // the name at each level stops an edit from landing in a different object.
        if (!at.node->is_object() || ExpectedName(*at.node) != name)
            Refuse(at.path, fmt::format("this is not the object '{}' of the running scene", name));
        // Tested before the template branch, so a placement itself comes back with its own node
        // and an empty `child`.
        if (depth + 1 == chain.size()) return at;
        // The file has no nodes below a placement, so the rest of the chain is kept as names, for
        // example "Arm/Hand", and the returned node is the placement's.
        if (at.node->contains("template")) {
            for (std::size_t k = depth + 1; k < chain.size(); ++k) {
                at.child += (at.child.empty() ? "" : "/") + chain[k]->GetGameObject().Name();
            }
            // A path of names is ambiguous when siblings share one. Looking it up again shows
            // whether it leads back to this very object.
            if (chain[depth]->Find(at.child) != chain.back())
                Refuse(at.path, fmt::format("'{}' names another object of the placed template first (two children share a name)",
                                            at.child));
            return at;
        }
        const std::size_t childIndex = static_cast<std::size_t>(chain[depth + 1]->SiblingIndex());
        at.path += "/children/" + std::to_string(childIndex);
        Json* children = at.node->contains("children") ? &(*at.node)["children"] : nullptr;
        if (!children || !children->is_array() || childIndex >= children->size())
            Refuse(at.path, fmt::format("no object here for '{}' of the running scene", chain[depth + 1]->GetGameObject().Name()));
        at.node = &(*children)[childIndex];
    }
}

EditSession::FileNode EditSession::Listed(const Engine::GameObject& object) {
    FileNode at = Locate(object);
    // Both tests are needed: a part inside a placed template has a `child`, while the placement
    // itself has none but carries a "template" key.
    if (!at.child.empty() || at.node->contains("template"))
        throw std::runtime_error(fmt::format("{}: '{}' lies inside the template placed at {}; write its objects into the scene "
                                             "file to edit them",
                                             document_.File().string(), object.Name(), at.path));
    return at;
}

std::string EditSession::PathOf(const Engine::Component& component) {
    const Engine::GameObject& object = component.GetGameObject();
    const FileNode at = Locate(object);
    const std::string type(component.TypeName());
    // Overrides are keyed by child path and type, as in "Arm/Hand:Transform". For the template's
    // root the child path is empty and the key starts with the colon.
    if (!at.child.empty() || at.node->contains("template"))
        return at.path + "/overrides/" + Engine::JsonPath::Escape(at.child + ":" + type);
    // The n-th component of its type is the n-th entry of that type.
    std::size_t before = 0;
    for (const auto& c : object.Components()) {
        if (c.get() == &component) break;
        if (c->TypeName() == type) ++before;
    }
    if (const Json* list = at.node->contains("components") ? &(*at.node)["components"] : nullptr; list && list->is_array()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The counter drops only on entries of the right type, because && stops earlier for
            // the others. With one such component before this one, the first match takes it from 1
            // to 0 and the second is returned.
            if ((*list)[i].is_object() && (*list)[i].value("type", std::string()) == type && before-- == 0)
                return at.path + "/components/" + std::to_string(i);
        }
    }
    // A component without an entry of its own in the file is reported at the list as a whole.
    return at.path + "/components";
}

// Only a DataError is given the file and path; other exceptions pass through unchanged. The path
// is worked out only after a failure, so a command that succeeds needs no matching node.
void EditSession::RunOn(const Engine::Component& component, const std::function<void()>& command) {
    try {
        command();
    } catch (const Engine::DataError& e) {
        Refuse(PathOf(component) + e.Path(), e.Message());
    }
}

void EditSession::Refuse(const std::string& path, const std::string& what) const {
    throw std::runtime_error(fmt::format("{}: {}: {}", document_.File().string(), path, what));
}

void EditSession::CheckResult() {
    const std::string text = document_.Text();
    const std::string& file = document_.File().string();
    // Tested before parsing. The shift by 20 turns bytes into whole MiB, rounded down: 70000000
    // bytes show as 66.
    if (text.size() > Engine::AssetDatabase::kMaxFileBytes)
        throw std::runtime_error(fmt::format("{}: the edited scene would have {} MiB, and a data file has at most {}: nothing "
                                             "written",
                                             file, text.size() >> 20, Engine::AssetDatabase::kMaxFileBytes >> 20));
    // The check has a runtime of its own, so the scene that was run and edited plays no part in
    // it.
    Engine::RuntimeConfig config;
    config.assetsRoot = assets_;
    Engine::Runtime runtime(config, types_);
    SceneFindings found;
    // Text that cannot be parsed or loaded becomes a problem like the others and is reported in
    // the same list.
    try {
        found = CheckScene(runtime, sceneFile_, Engine::JsonDocument::Parse(text, sceneFile_));
    } catch (const std::exception& e) {
        found.problems.push_back(e.what());
    }
    for (const auto& w : found.warnings) std::cerr << "warning: " << w << "\n";
    if (found.problems.empty()) return;
    std::string list;
    for (const auto& p : found.problems) list += "\n  " + p;
    throw std::runtime_error(fmt::format("{}: nothing written: `skein check` would refuse the edited scene:{}", file, list));
}

void EditSession::WritePose(const Engine::GameObject& object) {
    const FileNode at = Locate(object);
    Json* node = at.node;
    if (at.child.empty()) {
        // A placement's own pose, else its template root's.
        const std::optional<Json> templated = node->contains("template") ? std::optional<Json>(TemplateRoot(*node)) : std::nullopt;
        // The placement's values come first and its template's second; SetPose skips the null that
        // stands for no template. Changes go into the placement, never into the template.
        SetPose({node, templated ? &*templated : nullptr}, [node]() -> Json& { return *node; }, at.path, object.GetTransform());
        return;
    }
    // The object lies inside the placed template: the placement overrides the child's pose.
    const std::string key = at.child + ":Transform";
    Json* overrides = node->contains("overrides") ? &(*node)["overrides"] : nullptr;
    // These two tests come before any write. Without them the holder below would replace a value
    // of the wrong type with an empty object and lose what the file had.
    if (overrides && !overrides->is_object()) Refuse(at.path + "/overrides", "expected an object");
    Json* entry = overrides && overrides->contains(key) ? &(*overrides)[key] : nullptr;
    if (entry && !entry->is_object()) Refuse(at.path + "/overrides/" + Engine::JsonPath::Escape(key), "expected an object");
    // What the file gives the child now: the override's values, else the template's.
    const std::optional<Json> templated = TemplateChild(*node, at.child);
    // The override is created only when SetPose asks for the holder, so an unchanged pose leaves
    // no empty entry behind. Indexing a missing key inserts null, which is then made an object; a
    // second call finds the entry already there.
    SetPose({entry, templated ? &*templated : nullptr}, [node, key]() -> Json& {
        Json& o = (*node)["overrides"];
        if (!o.is_object()) o = Json::object();
        Json& e = o[key];
        if (!e.is_object()) e = Json::object();
        return e;
    }, at.path + "/overrides/" + key, object.GetTransform());
}

// Position and rotation are looked up and written separately, so a placement that sets only its
// position still has its rotation compared with the template's.
void EditSession::SetPose(std::initializer_list<const Json*> sources, const std::function<Json&()>& holder,
                          const std::string& path, const Engine::Transform& transform) {
    // A key's current value is the first source's that has one, else the default.
    auto current = [&](const char* key) -> std::optional<glm::vec3> {
        for (const Json* source : sources) {
            // The first source with the key decides, even if its value is no vector. That reads as
            // none, counts as different and is overwritten with a proper one.
            if (source && source->contains(key)) return ReadVec3(*source, key);
        }
        return glm::vec3(0.0f);
    };
    const glm::vec3 position = transform.LocalPosition();
    if (const auto old = current("position"); !old || !SameVector(*old, position)) {
        const Json value = SceneDocument::Vector(position);
        document_.Set(holder(), "position", value);
        changes_.push_back(path + "/position " + value.dump());
    }
    const glm::quat rotation = transform.LocalRotation();
    // Compared as rotations and not as numbers: [0, 270, 0] in the file equals a running [0, -90,
    // 0] and stays as the designer wrote it.
    if (const auto old = current("rotation"); !old || !SameRotation(glm::quat(glm::radians(*old)), rotation)) {
        const Json value = SceneDocument::Vector(ReadableEuler(rotation));
        document_.Set(holder(), "rotation", value);
        changes_.push_back(path + "/rotation " + value.dump());
    }
}

}  // namespace App
