/*
 * Plays a scene headless to a chosen frame and writes object poses from the running scene back
 * into its JSON document. The constructor finds the assets folder and build index, starts a host
 * on a temporary data folder, records the file's root objects as the scene loads, then steps the
 * host. WritePose follows an object's chain of parents through the document to the node or
 * template override that holds its pose, and SetPose writes just the values that differ. Both add
 * to the document in memory; saving is left to the caller.
 */
#include "app/EditSession.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/AssetsPath.h"
#include "app/RunOptions.h"
#include "engine/host/StopSignals.h"
#include "engine/io/BuildList.h"

namespace App {

namespace fs = std::filesystem;
using Json = SceneDocument::Json;

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kDecimals = 1e4;  // values are written to 4 decimals

fs::path AssetsFolder(const EditOptions& o) {
    if (!o.assets.empty()) return FindAssets(o.assets);
    std::error_code error;
    // Starts in the scene's own folder and climbs: for levels/a/x.json it tries levels/a, then
    // levels, then the folders above.
    for (fs::path dir = fs::absolute(o.scene, error).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "build.json", error)) return dir;
        // The parent of a root folder is the root itself, so without this the loop would never
        // end.
        if (dir == dir.parent_path()) break;
    }
    throw std::runtime_error("--scene: no build.json in a folder above '" + o.scene +
                             "' (give the assets folder with --assets)");
}

// The scene's build index in the build list of `assets`.
int BuildIndex(const fs::path& assets, const fs::path& scene) {
    const fs::path file = assets / "build.json";
    nlohmann::json json;
    try {
        std::ifstream in(file);
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": malformed JSON: " + e.what());
    }
    const Engine::BuildList build = Engine::BuildList::FromJson(json, file.string());
    std::error_code error;
    // Both sides are made canonical, so a relative path, a ".." or a symbolic link still matches
    // its entry in the list.
    const fs::path wanted = fs::weakly_canonical(scene, error);
    for (std::size_t i = 0; i < build.scenes.size(); ++i) {
        if (fs::weakly_canonical(assets / build.scenes[i], error) == wanted) return static_cast<int>(i);
    }
    throw std::runtime_error("--scene: '" + scene.string() + "' is not a scene of the build list " + file.string());
}

double Rounded(float v) {
    // Widening to double before rounding keeps float noise out of the file: 0.1f is about
    // 0.1000000015, scales to 1000.000015, rounds to 1000 and is written as 0.1. A tiny negative
    // such as -0.00001 rounds to minus zero, which the next line replaces.
    const double r = std::round(static_cast<double>(v) * kDecimals) / kDecimals;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

Json Numbers(const glm::vec3& v) { return Json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)}); }

std::optional<glm::vec3> ReadVec3(const Json& node, const char* key) {
    // No value means the key is missing or does not hold exactly three numbers.
    if (!node.is_object() || !node.contains(key)) return std::nullopt;
    const Json& a = node[key];
    if (!a.is_array() || a.size() != 3) return std::nullopt;
    if (!a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return std::nullopt;
    return glm::vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
}

bool SameVector(const glm::vec3& a, const glm::vec3& b) {
    // Half a unit of the last written decimal, 0.00005. A file value of 1.2346 and a pose of
    // 1.23456 differ by 0.00004 and count as equal, so rounding alone does not cause another
    // write.
    return std::abs(a.x - b.x) < 0.5 / kDecimals && std::abs(a.y - b.y) < 0.5 / kDecimals &&
           std::abs(a.z - b.z) < 0.5 / kDecimals;
}

// Within about a thousandth of a degree (q and -q are the same rotation).
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::min(glm::length(a - b), glm::length(a + b)) < 1e-5f;
}

// Euler degrees of a rotation as a designer writes them: of the two solutions, the one with the
// smaller angles ([24, -139, 0] rather than [-156, -41, 180]).
glm::vec3 ReadableEuler(const glm::quat& q) {
    const glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    // One turn is enough here, since the sums passed in stay within 360 degrees of zero.
    auto wrap = [](float a) { return a > 180.0f ? a - 360.0f : (a <= -180.0f ? a + 360.0f : a); };
    // Turning x and z by half a turn and mirroring y gives the same rotation: [-156, -41, 180]
    // becomes [24, 221, 360], wrapped to [24, -139, 0]. Its angles add up to 163 against 377, so
    // it wins.
    const glm::vec3 other(wrap(e.x + 180.0f), wrap(180.0f - e.y), wrap(e.z + 180.0f));
    auto size = [](const glm::vec3& v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); };
    // The second solution is used only if it converts back to the same rotation; otherwise the
    // first stands.
    const bool same = SameRotation(glm::quat(glm::radians(other)), q);
    return same && size(other) < size(e) ? other : e;
}

}  // namespace

EditSession::EditSession(const EditOptions& options, Engine::TypeRegistry& types, const Engine::StopSignals& stop)
    : document_(options.scene), dataDir_({}) {
    CheckFrame("--frame", options.frame);
    Engine::HostOptions host;
    host.assetsRoot = AssetsFolder(options);
    host.startScene = BuildIndex(host.assetsRoot, options.scene);
    // dataDir_ is declared before host_, so the host is destroyed first and does not outlive the
    // owner of its data folder.
    host.dataDir = dataDir_.Path();
    if (!options.input.empty()) host.tape = options.input;
    host.particleSeed = options.seed;
    host.frameTime = kFrameTime;
    host_ = std::make_unique<Engine::Host>(host, types);

    // Right after the load the runtime's first roots are the file's objects, in order.
    const int index = host.startScene;
    // Added before the first Step, so a load during the steps below is seen. Only the first load
    // of this scene is recorded; the loop then goes on until FramesRun passes options.frame, so
    // frame 0 still needs one frame to be run.
    auto loaded = Runtime().SceneLoaded().Add([this, index](int loadedIndex, const std::string&) {
        if (loadedIndex != index || !sceneRoots_.empty()) return;
        const auto& roots = Runtime().Roots();
        // The smaller count keeps the index valid on both sides; roots beyond the file's objects
        // are not recorded.
        const std::size_t count = std::min(roots.size(), document_.Objects().size());
        for (std::size_t i = 0; i < count; ++i) sceneRoots_.emplace_back(roots[i]);
    });
    while (host_->FramesRun() <= options.frame && !stop.Received()) host_->Step(host_->FrameTimeFor(kFrameTime));
}

EditSession::~EditSession() = default;

std::string EditSession::ExpectedName(const Json& node) const {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    // This fallback has to agree with the name the running scene gives an unnamed object, or
    // WritePose will refuse it.
    if (!node.contains("template")) return "Object";
    return TemplateRoot(node).value("name", std::string("Object"));
}

Json EditSession::TemplateRoot(const Json& placement) const {
    // Returned as a copy in the document's JSON type, so callers may keep pointers into it for as
    // long as they hold the copy.
    return Json(host_->GetRuntime().Assets().ReadJson(placement["template"].get<std::string>()));
}

std::optional<Json> EditSession::TemplateChild(const Json& placement, const std::string& childPath) const {
    Json node = TemplateRoot(placement);
    std::string_view rest = childPath;
    while (!rest.empty()) {
        // Takes one name off the front each time: "Arm/Hand" gives "Arm" and leaves "Hand", then
        // gives "Hand" and leaves nothing. With no slash, substr up to npos takes the whole rest.
        const auto slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // A template placed inside the template: its children are not in this file.
        if (node.contains("template") || !node.contains("children") || !node["children"].is_array()) return std::nullopt;
        const Json* found = nullptr;
        for (const Json& child : node["children"]) {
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

void EditSession::WritePose(const Engine::GameObject& object) {
    std::vector<const Engine::Transform*> chain;  // root first
    // Each parent is put in front, so chain.front() is the root and chain.back() the object
    // itself.
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.insert(chain.begin(), t);
    const Engine::GameObject& root = chain.front()->GetGameObject();
    std::size_t index = 0;
    while (index < sceneRoots_.size() && sceneRoots_[index].Get() != &root) ++index;
    // The position in sceneRoots_ is also the index in the document's objects, which is why the
    // roots are recorded at load and not looked up now, when the running scene may have gained or
    // lost some.
    if (index == sceneRoots_.size())
        throw std::runtime_error(fmt::format("'{}' is not an object of {} (it was made while the scene ran)", object.Name(),
                                             document_.File().string()));

    const std::string& file = document_.File().string();
    std::string path = "/objects/" + std::to_string(index);
    Json* node = &document_.Objects()[index];
    // Moves down the chain and the document in step, node always standing for chain[depth]. It
    // ends at the object itself, at a placed template that contains it, or with an exception.
    for (std::size_t depth = 0;; ++depth) {
        const std::string& name = chain[depth]->GetGameObject().Name();
        // Roots and children are matched by index, so a scene reordered while running could point
        // at the wrong node. Comparing names on each level catches this unless the names are
        // equal.
        if (!node->is_object() || ExpectedName(*node) != name)
            throw std::runtime_error(fmt::format("{}: {} is not the object '{}' of the running scene", file, path, name));
        if (depth + 1 == chain.size()) {
            // A placement's own pose, else its template root's.
            const std::optional<Json> templated =
                node->contains("template") ? std::optional<Json>(TemplateRoot(*node)) : std::nullopt;
            // The node's own keys are looked up before the template's. `templated` is a local copy
            // that has to live until SetPose returns, since a pointer into it is passed.
            SetPose({node, templated ? &*templated : nullptr}, [node]() -> Json& { return *node; }, path,
                    object.GetTransform());
            return;
        }
        if (node->contains("template")) {
            // The rest lies inside the placed template: the placement overrides the child's pose.
            std::string child;
            // For the chain Level, Robot, Arm, Hand with Robot as the placed template, this joins
            // "Arm/Hand", and the override key becomes "Arm/Hand:Transform".
            for (std::size_t k = depth + 1; k < chain.size(); ++k) {
                child += (child.empty() ? "" : "/") + chain[k]->GetGameObject().Name();
            }
            // Overrides address a child by names alone, so the path must lead back to this very
            // object or the pose would land on its namesake.
            if (chain[depth]->Find(child) != chain.back())
                throw std::runtime_error(fmt::format("{}: {}: '{}' names another object of the placed template first "
                                                     "(two children share a name)", file, path, child));
            const std::string key = child + ":Transform";
            Json* overrides = node->contains("overrides") ? &(*node)["overrides"] : nullptr;
            if (overrides && !overrides->is_object())
                throw std::runtime_error(fmt::format("{}: {}/overrides: expected an object", file, path));
            // Stays null when there is no override yet. Nothing is created while reading, so a
            // pose that already matches adds no empty entries to the file.
            Json* entry = overrides && overrides->contains(key) ? &(*overrides)[key] : nullptr;
            if (entry && !entry->is_object())
                throw std::runtime_error(fmt::format("{}: {}/overrides/{}: expected an object", file, path, key));
            // What the file gives the child now: the override's values, else the template's.
            const std::optional<Json> templated = TemplateChild(*node, child);
            // Runs only when a value has to be written, and creates the overrides object and the
            // child's entry if they are missing. A second call finds the entry made by the first.
            SetPose({entry, templated ? &*templated : nullptr}, [node, key]() -> Json& {
                Json& o = (*node)["overrides"];
                if (!o.is_object()) o = Json::object();
                Json& e = o[key];
                if (!e.is_object()) e = Json::object();
                return e;
            }, path + "/overrides/" + key, object.GetTransform());
            return;
        }
        // Uses the sibling position in the running scene as the index in the file's children; the
        // name check at the top of the next pass confirms it.
        const std::size_t childIndex = static_cast<std::size_t>(chain[depth + 1]->SiblingIndex());
        path += "/children/" + std::to_string(childIndex);
        Json* children = node->contains("children") ? &(*node)["children"] : nullptr;
        // A child made while the scene ran can have an index past the end of the file's list.
        if (!children || !children->is_array() || childIndex >= children->size())
            throw std::runtime_error(fmt::format("{}: no {} for the object '{}' of the running scene", file, path,
                                                 chain[depth + 1]->GetGameObject().Name()));
        node = &(*children)[childIndex];
    }
}

void EditSession::SetPose(std::initializer_list<const Json*> sources, const std::function<Json&()>& holder,
                          const std::string& path, const Engine::Transform& transform) {
    // A key's current value is the first source's that has one, else the default.
    auto current = [&](const char* key) -> std::optional<glm::vec3> {
        for (const Json* source : sources) {
            // The first source with the key decides, even if its value is malformed; the empty
            // result then makes the caller write a proper one.
            if (source && source->contains(key)) return ReadVec3(*source, key);
        }
        // Zero serves both keys: no offset for the position, no turn for the rotation.
        return glm::vec3(0.0f);
    };
    const glm::vec3 position = transform.LocalPosition();
    if (const auto old = current("position"); !old || !SameVector(*old, position)) {
        const Json value = Numbers(position);
        document_.Set(holder(), "position", value);
        changes_.push_back(path + "/position " + value.dump());
    }
    const glm::quat rotation = transform.LocalRotation();
    // Compared as rotations, not as angles, because different angles can mean the same turn: a
    // file holding [-156, -41, 180] is not rewritten as [24, -139, 0].
    if (const auto old = current("rotation"); !old || !SameRotation(glm::quat(glm::radians(*old)), rotation)) {
        const Json value = Numbers(ReadableEuler(rotation));
        document_.Set(holder(), "rotation", value);
        changes_.push_back(path + "/rotation " + value.dump());
    }
}

}  // namespace App
