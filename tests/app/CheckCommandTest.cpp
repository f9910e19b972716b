// `skein check` refuses what a scene load refuses: the scene's top level, and every template and
// asset the scene names, each error with its file and path; and it applies the content rules of
// levels to the objects a load builds.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome Check(const TestSupport::TempDir& assets) {
    const std::string command = std::string(SKEIN_EXECUTABLE) + " check --assets " + assets.Path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// `expected` empty: the folder is valid; else check exits 2 and says it.
void ExpectCheck(const TestSupport::TempDir& assets, const std::string& expected) {
    const Outcome outcome = Check(assets);
    if (expected.empty()) {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    } else {
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
    }
}

TEST(CheckCommand, ReportsWhatALoadWouldRefuse) {
    struct Case {
        std::string scene;
        std::string expected;  // empty: the folder is valid
    };
    const Case cases[] = {
        {R"({"name": "A", "objects": [{"template": "templates/t.json"}]})", ""},
        {R"({"objects": [], "bogus": 1})", "scenes/a.json: /bogus: unknown key 'bogus' of a scene"},
        {R"({"name": ["A"]})", "scenes/a.json: /name: expected a string, got array"},
        {R"({"objects": [{"template": "templates/t.json", "overrides": {":MeshRenderer": {"material": "materials/bad.json"}}}]})",
         "materials/bad.json: /color/0: "},
        {R"({"objects": [{"template": "templates/missing.json"}]})", "templates/missing.json: file not found"},
        {R"({"objects": [{"components": [{"type": "BoxCollider", "size": [1, -1, 1]}]}]})",
         "scenes/a.json: /objects/0/components/0/size/1: "},
        // Content rules: a division gate needs an argument other than 0, wherever it is set.
        {R"({"objects": [{"template": "templates/gate.json", "overrides": {":StackChangingGates": {"argument": 0}}}]})",
         "scenes/a.json: /objects/0/overrides/:StackChangingGates/argument: a division gate needs an argument other than 0"},
        {R"({"objects": [{"template": "templates/gate.json", "overrides": {":StackChangingGates": {"argument": 3}}}]})", ""},
        // Sounds: every file of the bank is read, and the game's sounds need all their clips.
        {R"({"objects": [{"components": [{"type": "GameSounds", "bank": "sounds/broken.json"}]}]})",
         "sounds/broken.json: /clips/tap: sounds/bad.wav: not a WAV file"},
        {R"({"objects": [{"components": [{"type": "GameSounds", "bank": "sounds/lacking.json"}]}]})",
         "scenes/a.json: /objects/0/components/0/bank: the sound bank sounds/lacking.json has no clip 'pickUp'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TestSupport::TempDir assets;
        assets.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
        assets.Write("scenes/a.json", c.scene);
        assets.Write("templates/t.json", R"({"name": "T", "components": [{"type": "MeshRenderer", "material": "materials/ok.json"}]})");
        assets.Write("materials/ok.json", R"({"type": "Material", "color": "#b36bff"})");
        assets.Write("materials/bad.json", R"({"type": "Material", "color": [2, 0, 0]})");
        assets.Write("templates/gate.json",
                     R"({"name": "G", "components": [{"type": "StackChangingGates", "operation": "Division", "argument": 2}]})");
        assets.Write("sounds/bad.wav", "RIFF, but not a sound");
        assets.Write("sounds/broken.json", R"({"type": "SoundBank", "clips": {"tap": "sounds/bad.wav"}})");
        assets.Write("sounds/lacking.json", R"({"type": "SoundBank", "clips": {"tap": "sounds/tap.wav"}})");
        // Four silent samples at 22050 Hz, mono, 16-bit.
        assets.Write("sounds/tap.wav", std::string("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                                                   "data\x08\0\0\0\0\0\0\0\0\0\0\0",
                                                   52));
        ExpectCheck(assets, c.expected);
    }
}

using nlohmann::json;

// The object of that name, or the placement of that template.
json& Named(json& level, const std::string& name) {
    for (json& o : level["objects"]) {
        if (o.value("name", "") == name || o.value("template", "") == name) return o;
    }
    throw std::runtime_error("no object " + name);
}

// Level 2 as shipped passes; each change breaks one rule, reported at the object it is about.
TEST(CheckCommand, AppliesTheContentRulesOfLevels) {
    struct Case {
        const char* rule;
        std::function<void(json&)> change;
        std::string expected;  // empty: the folder is valid
    };
    const Case cases[] = {
        {"as shipped", [](json&) {}, ""},
        {"one hero",
         [](json& l) {
             json hero = Named(l, "templates/hero.json");
             hero["id"] = "second";
             l["objects"].push_back(hero);
         },
         "(Hero): a level has one hero (a HeroStateChanger), this one has 2"},
        {"one level service", [](json& l) { l["objects"].push_back(Named(l, "LevelService")); },
         ": a level has one LevelService, this one has 2"},
        {"camera points",
         [](json& l) {
             Named(l, "templates/camera_rig.json")["overrides"]["HeroPoints/OnRope:CameraPoint"] = {{"cameraPointName", "Finish"}};
         },
         "scenes/level2.json: /objects: no camera point named OnRope"},
        {"reachable finish gates",
         [](json& l) {
             Named(l, "FinishGate3")["overrides"][":SimpleFinishGate"]["minStackValue"] = 150;
             Named(l, "FinishGate3")["overrides"][":SimpleFinishGate"]["maxStackValue"] = 300;
         },
         "(FinishGate3): no stack that opens 'FinishGate2' (12-121) opens this gate (150-300)"},
        {"ascending finish gates", [](json& l) { Named(l, "FinishGate2")["position"][2] = 0; },
         "finish gates stand at ascending z"},
        {"obstacle layer", [](json& l) { Named(l, "Obstacle24R")["layer"] = "Default"; },
         "(Obstacle24R): an obstacle's collider must be on layer Obstacles, not Default"},
        {"separator layer", [](json& l) { Named(l, "Separator34")["layer"] = "Road"; },
         ": a separator's collider must be on layer RoadSeparator, not Road"},
        {"collider volume", [](json& l) { Named(l, "Obstacle50L")["scale"] = {1, 0, 1}; },
         "/scale (Obstacle50L): a scale of 0 ([1, 0, 1]) leaves the collider of 'Obstacle50L' no volume"},
    };
    const std::filesystem::path shipped = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    const json original = json::parse(std::ifstream(shipped / "scenes/level2.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TestSupport::TempDir assets;
        std::filesystem::copy(shipped, assets.Path(), std::filesystem::copy_options::recursive);
        assets.Write("build.json", [&] {
            json build = json::parse(std::ifstream(shipped / "build.json"));
            build["scenes"] = {"scenes/boot.json", "scenes/level2.json"};
            build["levels"] = 1;
            return build.dump();
        }());
        json level = original;
        c.change(level);
        assets.Write("scenes/level2.json", level.dump(1));
        ExpectCheck(assets, c.expected);
    }
}

}  // namespace
