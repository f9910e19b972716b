/*
 * Builds a longer, denser variant of a shipped scene as JSON and runs it in a headless host.
 * DenseLevel's result goes to LevelFolder, whose constructor writes it into a private copy of the
 * assets and remembers its place in the build list, where StartHost then begins. SteeringFinger
 * steps that host frame by frame with scripted touch input. The two counting functions size a
 * scene as it is declared in JSON and as it stands in the running hierarchy.
 */
#include "bench/support/DenseLevel.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

namespace Bench {

namespace {

const std::filesystem::path kShippedAssets = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
constexpr const char* kRoadSegment = "templates/road_segment.json";

// Throws std::runtime_error when the file cannot be opened; malformed text throws nlohmann's own
// parse error instead.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

bool IsRoadSegment(const nlohmann::json& object) { return object.value("template", "") == kRoadSegment; }

// The lane goes round with `index`: 0, 1 and 2 sit at x = -1.6, 0 and 1.6, and 3 is back at -1.6.
// `index` must not be negative.
nlohmann::json TriggerBox(int repeat, int index, float z) {
    constexpr std::array<float, 3> kLanes = {-1.6f, 0.0f, 1.6f};
    return {{"name", "Trigger " + std::to_string(repeat) + "." + std::to_string(index)},
            {"layer", "Default"},
            {"position", {kLanes[static_cast<std::size_t>(index) % kLanes.size()], 0.5f, z}},
            {"scale", {0.8f, 0.8f, 0.8f}},
            {"components",
             {{{"type", "MeshFilter"}, {"mesh", "Box"}},
              {{"type", "MeshRenderer"}, {"material", "materials/obstacle.json"}},
              {{"type", "BoxCollider"}, {"isTrigger", true}}}}};
}

}  // namespace

Engine::TypeRegistry& GameTypes() {
    // The initialiser runs on the first call only, so a console level set later is not overwritten
    // by another call.
    static Engine::TypeRegistry& types = []() -> Engine::TypeRegistry& {
        Engine::TypeRegistry& global = App::GameTypes();
        Engine::Log::SetConsole(true, Engine::Log::Level::Warning);
        return global;
    }();
    return types;
}

nlohmann::json DenseLevel(int repeats, int triggersPerRepeat) {
    nlohmann::json level = ReadJson(kShippedAssets / "scenes/level3.json");
    nlohmann::json& objects = level["objects"];
    // The road segments (gaps between them included) and the span they cover along z.
    nlohmann::json pieces = nlohmann::json::array();
    // Each segment covers its middle plus and minus half its z scale. Segments at 10 and 35, both
    // 20 long, cover 0..20 and 25..45, so the span is 0..45 and the length 45, with the gap of 5
    // kept.
    float start = 0.0f, end = 0.0f;
    for (const auto& object : objects) {
        if (!IsRoadSegment(object)) continue;
        const float middle = object["position"][2].get<float>(), half = object["scale"][2].get<float>() / 2.0f;
        // The first segment sets both ends outright; otherwise the initial zeros would count as
        // part of the road. This relies on the push_back coming after both tests.
        start = pieces.empty() ? middle - half : std::min(start, middle - half);
        end = pieces.empty() ? middle + half : std::max(end, middle + half);
        pieces.push_back(object);
    }
    const float length = end - start;
    if (pieces.empty() || length <= 0.0f) throw std::runtime_error("level 3 has no road to repeat");

    // Repeat 0 is the road already in the scene, so it only gains triggers.
    for (int r = 0; r < repeats; ++r) {
        const float offset = length * static_cast<float>(r);
        if (r > 0) {
            // Taken by value, so each repeat shifts the original positions and the offsets do not
            // add up from one repeat to the next.
            for (nlohmann::json piece : pieces) {
                piece["name"] = piece["name"].get<std::string>() + " " + std::to_string(r);
                piece["position"][2] = piece["position"][2].get<float>() + offset;
                objects.push_back(std::move(piece));
            }
        }
        // The max avoids a division by zero when no triggers are asked for; the loop below then
        // does nothing.
        const float spacing = length / static_cast<float>(std::max(triggersPerRepeat, 1));
        for (int i = 0; i < triggersPerRepeat; ++i) {
            // Each trigger sits in the middle of its slot: with length 45 and 3 triggers the
            // spacing is 15, and they stand 7.5, 22.5 and 37.5 past the start of the repeat.
            objects.push_back(TriggerBox(r, i, start + offset + spacing * (static_cast<float>(i) + 0.5f)));
        }
    }
    level["name"] = "Level 3 x" + std::to_string(repeats) + " with " + std::to_string(triggersPerRepeat) + " triggers each";
    return level;
}

int DeclaredObjects(const nlohmann::json& scene) {
    int count = 0;
    // A lambda cannot name itself, so it is handed itself as `self` to recurse into children.
    const auto countTree = [&count](const auto& self, const nlohmann::json& objects) -> void {
        for (const auto& object : objects) {
            ++count;
            if (object.contains("children")) self(self, object["children"]);
        }
    };
    countTree(countTree, scene.at("objects"));
    return count;
}

int LiveObjects(const Engine::Runtime& runtime) {
    // Counts the transform itself plus its subtrees, so a childless root gives 1.
    const auto countTree = [](const auto& self, const Engine::Transform& t) -> int {
        int count = 1;
        for (const Engine::Transform* child : t.Children()) count += self(self, *child);
        return count;
    };
    int count = 0;
    for (const Engine::GameObject* root : runtime.Roots()) count += countTree(countTree, root->GetTransform());
    return count;
}

LevelFolder::LevelFolder(const nlohmann::json& scene) {
    std::filesystem::copy(kShippedAssets, assets_.Path(), std::filesystem::copy_options::recursive);
    nlohmann::json build = ReadJson(assets_.Path() / "build.json");
    const std::string file = "scenes/bench.json";
    assets_.Write(file, scene.dump());
    // Read before the push_back, so the old size is the new entry's index: with 3 scenes listed,
    // the new one gets index 3.
    sceneIndex_ = static_cast<int>(build["scenes"].size());
    build["scenes"].push_back(file);
    assets_.Write("build.json", build.dump(2));
}

// The options carry paths into this object's two folders, so keep the LevelFolder alive while the
// host uses them.
std::unique_ptr<Engine::Host> LevelFolder::StartHost() const {
    Engine::HostOptions options;
    options.assetsRoot = assets_.Path();
    options.dataDir = data_.Path();
    options.startScene = sceneIndex_;
    options.frameTime = kFrameTime;
    return std::make_unique<Engine::Host>(options, GameTypes());
}

// A step queues at most one event and clear() keeps the capacity, so later steps do not allocate
// for this list.
SteeringFinger::SteeringFinger() { events_.reserve(4); }

void SteeringFinger::Step(Engine::Host& host) {
    using Engine::Input::InputEvent;
    // One full left-right swing every 4 s, 80 px either side of the middle of a 540 px screen.
    constexpr float kMiddle = 270.0f, kSwing = 80.0f, kY = 700.0f;
    constexpr int kPeriod = 240;
    // Read before the host steps, so the very first step sees 0 and sends no input.
    const int frame = host.FramesRun();
    events_.clear();
    if (frame == 1) {
        events_.push_back({InputEvent::Kind::PointerDown, {kMiddle, kY}, 0});
    } else if (frame > 1) {
        const float phase = static_cast<float>((frame - 1) % kPeriod) / static_cast<float>(kPeriod);
        // A triangle wave through 0, 1, 0, -1 at phases 0, 0.25, 0.5 and 0.75. Frame 61 has phase
        // 60/240 = 0.25 and x = 350, frame 181 has phase 0.75 and x = 190, and frame 241 is back
        // at 270.
        const float wave = phase < 0.25f ? 4.0f * phase : phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f;
        events_.push_back({InputEvent::Kind::PointerMove, {kMiddle + kSwing * wave, kY}, 0});
    }
    host.Step(kFrameTime, events_);
}

}  // namespace Bench
