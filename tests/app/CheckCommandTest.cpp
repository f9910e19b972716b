// `skein check` refuses what a scene load refuses: the scene's top level, and every template and
// asset the scene names, each error with its file and path; and it applies the content rules of
// levels to the objects a load builds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

// What one run of the command left behind: its exit code, or -1 when it did not exit normally, and
// its output and error text in one string.
struct Outcome {
    int exitCode;
    std::string output;
};

// Runs the built executable through the shell; `2>&1` joins the error stream to the pipe, so a
// message is found whichever stream it was written to.
Outcome Check(const TestSupport::TempDir& assets) {
    const std::string command = std::string(SKEIN_EXECUTABLE) + " check --assets " + assets.Path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // The exit code sits inside the wait status and has to be unpacked. -1 equals neither 0 nor 2,
    // so an abnormal end fails each expectation here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// `expected` empty: the folder is valid; else check exits 2 and says it.
void ExpectCheck(const TestSupport::TempDir& assets, const std::string& expected) {
    const Outcome outcome = Check(assets);
    if (expected.empty()) {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    } else {
        // The exact code is asked for, so a crash or another failure does not pass as a refusal.
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
    }
}

// Each case puts one scene into a small folder of its own. The templates, materials and sounds are
// the same for all cases, so the scene text alone decides the result.
TEST(CheckCommand, ReportsWhatALoadWouldRefuse) {
    struct Case {
        std::string scene;
        std::string expected;  // empty: the folder is valid
    };
    // Where an expected text ends in a colon and a space, the wording after it is left open and
    // just the file and the path are pinned.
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
        // Written for the valid cases too: a folder passes with a bad material in it as long as
        // the scene does not name it.
        assets.Write("materials/bad.json", R"({"type": "Material", "color": [2, 0, 0]})");
        // The argument of 2 is valid, so the gate cases turn on their override alone: 0 is
        // refused, 3 passes.
        assets.Write("templates/gate.json",
                     R"({"name": "G", "components": [{"type": "StackChangingGates", "operation": "Division", "argument": 2}]})");
        // Opens with the tag of a WAV file but lacks the rest of the header. broken.json names it,
        // so the error runs from the bank over its clip to this file.
        assets.Write("sounds/bad.wav", "RIFF, but not a sound");
        assets.Write("sounds/broken.json", R"({"type": "SoundBank", "clips": {"tap": "sounds/bad.wav"}})");
        // The one clip here is a readable file, so the bank itself loads and the missing 'pickUp'
        // is what gets reported.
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
    // Returns a reference into the level, so a case can edit the object in place. With several
    // placements of one template the first is taken.
    for (json& o : level["objects"]) {
        if (o.value("name", "") == name || o.value("template", "") == name) return o;
    }
    throw std::runtime_error("no object " + name);
}

// The text with each "{name}" replaced by the index of that object in the level, so expected paths
// follow the level's layout.
std::string AtIndices(const json& level, std::string text) {
    // With Rope92 as the sixth object, "/objects/{Rope92}/scale" becomes "/objects/5/scale". The
    // search starts over after each replacement and ends because the inserted digits hold no
    // brace.
    for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
        const std::size_t close = text.find('}', open);
        const std::string name = text.substr(open + 1, close - open - 1);
        const json& objects = level.at("objects");
        // Same test and order as in Named, so the index is that of the object Named would return.
        std::size_t i = 0;
        while (i < objects.size() && objects[i].value("name", "") != name && objects[i].value("template", "") != name) ++i;
        if (i == objects.size()) throw std::runtime_error("no object " + name);
        text.replace(open, close - open + 1, std::to_string(i));
    }
    return text;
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
             // A copy, so the new id does not touch the shipped hero.
             json hero = Named(l, "templates/hero.json");
             hero["id"] = "second";
             l["objects"].push_back(hero);
         },
         "(Hero): a level has one hero (a HeroStateChanger), this one has 2"},
        {"one level service", [](json& l) { l["objects"].push_back(Named(l, "LevelService")); },
         ": a level has one LevelService, this one has 2"},
        {"camera points",
         [](json& l) {
             // nlohmann reads a list of pairs as an object, so this entry becomes an object with
             // one key. It renames the OnRope point to Finish, and no point answers to OnRope any
             // more.
             Named(l, "templates/camera_rig.json")["overrides"]["HeroPoints/OnRope:CameraPoint"] = {{"cameraPointName", "Finish"}};
         },
         "scenes/level2.json: /objects: no camera point named OnRope"},
        {"reachable finish gates",
         [](json& l) {
             // FinishGate2 opens for stacks of 8 to 121; a range from 150 to 300 shares no value
             // with it.
             Named(l, "FinishGate3")["overrides"][":SimpleFinishGate"]["minStackValue"] = 150;
             Named(l, "FinishGate3")["overrides"][":SimpleFinishGate"]["maxStackValue"] = 300;
         },
         "(FinishGate3): no stack that opens 'FinishGate2' (8-121) opens this gate (150-300)"},
        {"ascending finish gates", [](json& l) { Named(l, "FinishGate2")["position"][2] = 0; },
         "finish gates stand at ascending z"},
        {"obstacle layer", [](json& l) { Named(l, "Obstacle40R")["layer"] = "Default"; },
         "(Obstacle40R): an obstacle's collider must be on layer Obstacles, not Default"},
        {"separator layer", [](json& l) { Named(l, "Separator194")["layer"] = "Road"; },
         ": a separator's collider must be on layer RoadSeparator, not Road"},
        {"collider volume", [](json& l) { Named(l, "Obstacle118L")["scale"] = {1, 0, 1}; },
         "/scale (Obstacle118L): a scale of 0 ([1, 0, 1]) leaves the collider of 'Obstacle118L' no volume"},
    };
    const std::filesystem::path shipped = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    const json original = json::parse(std::ifstream(shipped / "scenes/level2.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TestSupport::TempDir assets;
        // The whole shipped folder is copied, so the files the level names come along; build.json
        // and the level are then written over it.
        std::filesystem::copy(shipped, assets.Path(), std::filesystem::copy_options::recursive);
        assets.Write("build.json", [&] {
            json build = json::parse(std::ifstream(shipped / "build.json"));
            // A list of plain strings becomes an array. Boot and level 2 are all that is listed,
            // so the other levels stay out of the result.
            build["scenes"] = {"scenes/boot.json", "scenes/level2.json"};
            build["levels"] = 1;
            return build.dump();
        }());
        // A fresh copy of the parsed level, so no change carries over to the next case.
        json level = original;
        c.change(level);
        assets.Write("scenes/level2.json", level.dump(1));
        ExpectCheck(assets, c.expected);
    }
}

// Values each valid for the codec that make a level unplayable: a load refuses them and check lists
// them at their path; a value the game allows is only warned of. Each case changes one shipped level.
TEST(CheckCommand, RefusesUnplayableContentAtItsPathAndWarnsOfWhatTheGameAllows) {
    // The return type must be spelled out: without `json&` the lambda would return a copy and the
    // edit would be lost. operator[] adds a key that is not there yet, so an override need not
    // exist in the shipped level.
    const auto gate = [](json& l, const char* name) -> json& { return Named(l, name)["overrides"][":SimpleFinishGate"]; };
    const auto hero = [](json& l, const char* key) -> json& { return Named(l, "templates/hero.json")["overrides"][key]; };
    struct Case {
        const char* what;
        int level;
        std::function<void(json&)> change;
        std::string expected;  // a line of check's output
        // Defaults to a refusal; the case that is only warned of sets 0.
        int exitCode = 2;
    };
    // Names in braces are turned into indices by AtIndices, and `~1` is how a JSON pointer writes
    // a slash inside a key. In the first case the gate stands at z 248, so an offset of 256 puts
    // the finish line at 248 - 256 = -8, behind the start at 0.
    const Case cases[] = {
        {"a finish line behind the start", 2, [&](json& l) { gate(l, "FinishGate1")["offset"] = 256; },
         "(FinishGate1): the finish line (z -8 = the gate's z less its offset 256) is not ahead of the hero's start at z 0"},
        {"a finish offset beyond the world", 2, [&](json& l) { gate(l, "FinishGate1")["offset"] = 3e38; },
         "/objects/{FinishGate1}/overrides/:SimpleFinishGate/offset: must be within -1000000..1000000"},
        {"the whole int range", 2,
         [&](json& l) {
             // Both ends are extreme, but the expected report is about the lower one, which must
             // be at least 0.
             gate(l, "FinishGate1")["minStackValue"] = INT32_MIN;
             gate(l, "FinishGate1")["maxStackValue"] = INT32_MAX;
         },
         "/objects/{FinishGate1}/overrides/:SimpleFinishGate/minStackValue: must be at least 0, got -2147483648"},
        {"a range at the top of int", 2,
         [&](json& l) {
             // The top of int is accepted as a value here; the refusal comes at the next gate,
             // whose 8-121 does not reach 2147483647.
             gate(l, "FinishGate1")["minStackValue"] = INT32_MAX;
             gate(l, "FinishGate1")["maxStackValue"] = INT32_MAX;
         },
         "(FinishGate2): no stack that opens 'FinishGate1' (2147483647-2147483647) opens this gate (8-121)"},
        {"a range ending below its start", 2,
         [&](json& l) {
             gate(l, "FinishGate1")["minStackValue"] = 50;
             gate(l, "FinishGate1")["maxStackValue"] = 10;
         },
         "/objects/{FinishGate1}/overrides/:SimpleFinishGate/maxStackValue: the range ends below its start: 10 is less than minStackValue 50"},
        {"a hero running backwards", 2, [&](json& l) { hero(l, ":HeroSettings")["speed"] = -6; },
         "/objects/{templates/hero.json}/overrides/:HeroSettings/speed: must be above 0 and at most 1000, got -6"},
        {"a coil that never grows", 2,
         [&](json& l) { hero(l, "SlideModel/RotationModel/Model/Body/Coil:StackSettings")["splineSizeChangePerUnit"] = 0; },
         "/overrides/SlideModel~1RotationModel~1Model~1Body~1Coil:StackSettings/splineSizeChangePerUnit: must be above 0"},
        {"a sky colour that is none", 2, [](json& l) { l["settings"]["sky"]["top"] = "#zz0000"; },
         "scenes/level2.json: /settings/sky/top: expected a colour"},
        {"a road flattened", 2, [](json& l) { Named(l, "templates/road_segment.json")["scale"] = {1, 0, 1}; },
         "scenes/level2.json: /objects/{templates/road_segment.json}/scale (Road-10): a scale of 0 ([1, 0, 1]) leaves the collider of 'Surface' no volume"},
        {"a negative gate argument", 2,
         [](json& l) {
             // Changes the first placement of the gate template and stops. The expected text ends
             // before the index, so the gate's place in the level is not pinned.
             for (json& o : l["objects"]) {
                 if (o.value("template", "") != "templates/gate.json") continue;
                 o["overrides"][":StackChangingGates"] = {{"operation", "Addition"}, {"argument", -5}};
                 break;
             }
         },
         "warning: scenes/level2.json: /objects/", 0},
        {"a rope ridden backwards", 6, [](json& l) { Named(l, "Rope92")["scale"] = {1, 1, -1}; },
         "scenes/level6.json: /objects/{Rope92}/scale: a rope zone's scale is above 0 on every axis, got [1, 1, -1]"},
        {"a rope zone scaled beyond the world", 6, [](json& l) { Named(l, "Rope92")["scale"] = {3e38, 3e38, 3e38}; },
         "scenes/level6.json: /objects/{Rope92}/scale/0: must be within -1000000..1000000"},
        {"a rope without points", 6, [](json& l) { Named(l, "Rope92")["overrides"][":Spline"]["points"] = json::array(); },
         "scenes/level6.json: /objects/{Rope92}/overrides/:Spline/points: a rope has two points or more, this one has 0"},
        {"a rope point beyond the world", 6, [](json& l) { Named(l, "Rope92")["overrides"][":Spline"]["points"][2][2] = 3e38; },
         "scenes/level6.json: /objects/{Rope92}/overrides/:Spline/points/2/2: must be within -1000000..1000000"},
        {"a sewing station that pays", 7,
         [](json& l) { Named(l, "SewingStation110")["overrides"][":SewingThreadsContainer"]["oneThreadPrice"] = -5; },
         "scenes/level7.json: /objects/{SewingStation110}/overrides/:SewingThreadsContainer/oneThreadPrice: must be within 0..1000, got -5"},
    };
    const std::filesystem::path shipped = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "scenes/level" + std::to_string(c.level) + ".json";
        TestSupport::TempDir assets;
        std::filesystem::copy(shipped, assets.Path(), std::filesystem::copy_options::recursive);
        json build = json::parse(std::ifstream(shipped / "build.json"));
        build["scenes"] = {"scenes/boot.json", file};
        build["levels"] = 1;
        assets.Write("build.json", build.dump());
        json level = json::parse(std::ifstream(shipped / file));
        // Taken from the unchanged level. The changes in this table edit objects where they stand
        // and neither add nor remove one, so the indices still hold afterwards.
        const std::string expected = AtIndices(level, c.expected);
        c.change(level);
        assets.Write(file, level.dump(1));
        // ExpectCheck would not do here: it asks for exit code 2 whenever a text is expected, and
        // a warning comes with 0.
        const Outcome outcome = Check(assets);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
    }
}

}  // namespace
