// `skein check` refuses what a scene load refuses: the scene's top level, and every template and
// asset the scene names, each error with its file and path.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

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
         "scenes/a.json: /objects/0/overrides/:StackChangingGates: "},
        {R"({"objects": [{"template": "templates/gate.json", "overrides": {":StackChangingGates": {"argument": 3}}}]})", ""},
        // Sounds: every file of the bank is read, and the game's sounds need all their clips.
        {R"({"objects": [{"components": [{"type": "GameSounds", "bank": "sounds/broken.json"}]}]})",
         "sounds/broken.json: /clips/tap: sounds/bad.wav: not a WAV file"},
        {R"({"objects": [{"components": [{"type": "GameSounds", "bank": "sounds/lacking.json"}]}]})",
         "scenes/a.json: /objects/0/components/0: the sound bank sounds/lacking.json has no clip 'pickUp'"},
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
        const Outcome outcome = Check(assets);
        if (c.expected.empty()) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        } else {
            EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
            EXPECT_NE(outcome.output.find(c.expected), std::string::npos) << outcome.output;
        }
    }
}

}  // namespace
