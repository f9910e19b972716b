/*
 * Checks the string hash used for parameter lookup and the parsing of controller JSON into a
 * ControllerAsset. One test sends a well-formed controller through a counting clip loader, then
 * inspects the resolved indices, the shared path table and the order of the transitions. Another
 * sends a table of broken controllers and compares the file and JSON path carried by the DataError
 * that each one raises. The tests share no state, and no controller is advanced here.
 */
#include <gtest/gtest.h>

#include "engine/anim/ControllerAsset.h"
#include "engine/anim/StringToHash.h"
#include "engine/io/DataError.h"

using namespace Engine::Anim;
using Json = nlohmann::json;

TEST(StringToHash, IsStable32BitFnv1a) {
    // As a static_assert this also requires StringToHash to work in a constant expression. The
    // FNV-1a offset basis 2166136261 is too large for a signed 32-bit int, so the expected value
    // is 2^32 lower: -2128831035.
    static_assert(StringToHash("") == static_cast<int>(2166136261u - 4294967296u));
    // These digests have their top bit set and would be negative as int, so the result is cast to
    // unsigned before it is compared with the hex constants.
    EXPECT_EQ(static_cast<unsigned>(StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<unsigned>(StringToHash("foobar")), 0xbf9cf968u);
    // The hash does not fold case, so parameter names that differ in one capital letter stay
    // distinct.
    EXPECT_NE(StringToHash("WalkTrigger"), StringToHash("walkTrigger"));
}

TEST(ControllerAsset, LoadsClipReferencesAndBuildsOnePathTable) {
    const Json clipJson = Json::parse(R"({"length": 1, "tracks": [
        {"path": "Model", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "Model/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    // Counts calls to the loader. Idle carries its clip inline and Empty has none, so Walk's
    // string reference is the one thing that may raise it.
    int loads = 0;
    const ClipLoader loader = [&](const std::string& reference) -> std::shared_ptr<const Clip> {
        ++loads;
        return reference == "clips/walk.json" ? std::make_shared<const Clip>(Clip::FromJson(clipJson, reference))
                                              : nullptr;
    };
    const auto asset = ControllerAsset::FromJson(Json::parse(R"({
        "states": [
          {"name": "Idle", "clip": {"tracks": [{"path": "Model/Arm", "property": "active", "keys": [{"time": 0, "value": true}]}]}},
          {"name": "Walk", "clip": "clips/walk.json", "speed": 2},
          {"name": "Empty"}],
        "defaultState": "Walk",
        "parameters": [{"name": "Go", "type": "trigger"}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go"}]},
                        {"anyState": true, "to": "Empty", "exitTime": 2}]})"),
        "hero.json", loader);
    EXPECT_EQ(loads, 1);
    // States are referred to by index after parsing: "Walk" is the second entry, hence 1.
    EXPECT_EQ(asset.defaultState, 1);
    // Paths enter the table in order of first use. Idle's inline clip brings "Model/Arm" as 0,
    // Walk's clip then adds "Model" as 1 and reuses the arm's entry.
    ASSERT_EQ(asset.paths, (std::vector<std::string>{"Model/Arm", "Model"}));
    // Maps a clip's own track order to the shared table: Walk's tracks are "Model", then
    // "Model/Arm", so the indices are 1, 0.
    EXPECT_EQ(asset.states[1].trackPaths, (std::vector<std::uint16_t>{1, 0}));
    // The largest track count of a single state, not the sum: Idle has 1, Walk 2 and Empty 0.
    EXPECT_EQ(asset.MaxTracks(), 2u);
    EXPECT_EQ(asset.transitions[0].from, TransitionDef::kAnyState);  // any-state ones first
    EXPECT_EQ(asset.FindParameter("Go"), 0);
    EXPECT_EQ(asset.FindParameter(StringToHash("Go")), 0);
    EXPECT_EQ(asset.FindParameter("Stop"), -1);

    EXPECT_THROW(ControllerAsset::FromJson(Json::parse(R"({"states": [{"name": "A", "clip": "x.json"}]})"), "c.json"),
                 Engine::DataError);  // a reference but no loader
}

TEST(ControllerAsset, ParseErrorsNameFileAndPath) {
    const char* states = R"("states": [{"name": "Idle"}, {"name": "Run"}])";
    // Splices the fragment under test into a controller whose states are valid, so the fault lies
    // in that fragment and its path is predictable.
    const auto with = [&](const std::string& rest) { return "{" + std::string(states) + ", " + rest + "}"; };
    const std::string params = R"("parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fly", "type": "bool"},
                                                 {"name": "Speed", "type": "float"}])";
    // Pairs of controller text and the JSON path the error must carry. A duplicate is blamed on
    // its second occurrence (/states/1/name), and a missing key on the place where it should
    // stand. An any-state transition with neither conditions nor exit time is refused. 4294967301
    // is 2^32 + 5 and would become 5 if cut to 32 bits; 1e39 is beyond the largest float, about
    // 3.4e38.
    const std::pair<std::string, std::string> cases[] = {
        {R"({})", "/states"},
        {R"({"states": []})", "/states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "/states/0/speed"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale"}]}}]})", "/states/0/clip/tracks/0/keys"},
        {with(R"("defaultState": "Fly")"), "/defaultState"},
        {with(R"("parameters": [{"name": "Go", "type": "vector"}])"), "/parameters/0/type"},
        {with(R"("parameters": [{"name": "Go", "type": "bool"}, {"name": "Go", "type": "int"}])"), "/parameters/1/name"},
        {with(R"("parameters": [{"name": "Go", "type": "int", "default": 1.5}])"), "/parameters/0/default"},
        {with(R"("transitions": [{"from": "Idle", "to": "Walk"}])"), "/transitions/0/to"},
        {with(R"("transitions": [{"from": "Jump", "to": "Run"}])"), "/transitions/0/from"},
        {with(R"("transitions": [{"to": "Run"}])"), "/transitions/0/from"},
        {with(R"("transitions": [{"anyState": true, "from": "Idle", "to": "Run"}])"), "/transitions/0/from"},
        {with(R"("transitions": [{"anyState": true, "to": "Run"}])"), "/transitions/0/conditions"},
        {with(params + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Jump"}]}])"),
         "/transitions/0/conditions/0/parameter"},
        {with(params + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}])"),
         "/transitions/0/conditions/0/mode"},
        {with(params + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Fly", "mode": "greater"}]}])"),
         "/transitions/0/conditions/0/mode"},
        {with(params + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed"}]}])"),
         "/transitions/0/conditions/0/mode"},
        {with(params + R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "above"}]}])"),
         "/transitions/0/conditions/0/mode"},
        {with(R"("transitions": [{"from": "Idle", "to": "Run", "exitTime": -1}])"), "/transitions/0/exitTime"},
        {with(R"("layers": 2)"), "/layers"},
        {with(R"("parameters": [{"name": "Go", "type": "int", "default": 4294967301}])"), "/parameters/0/default"},
        {with(R"("transitions": [{"from": "Idle", "to": "Run", "duration": 1e39}])"), "/transitions/0/duration"},
    };
    for (const auto& [json, path] : cases) {
        SCOPED_TRACE(json);
        // The exception is caught by hand because EXPECT_THROW would not give access to its file
        // and path. ADD_FAILURE does not leave the test, so the remaining cases still run.
        try {
            ControllerAsset::FromJson(Json::parse(json), "controllers/hero.json");
            ADD_FAILURE() << "expected DataError";
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(e.File(), "controllers/hero.json");
            EXPECT_EQ(e.Path(), path);
        }
    }
}
