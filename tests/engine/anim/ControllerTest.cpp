/*
 * Drives Controller through a small hero state machine and through generated two-state machines,
 * checking states, parameters, time and pose after each step. The parsed hero asset is shared and
 * const, while parameters, current state and time belong to the Controller that each test builds
 * for itself. Setting a parameter does not change the state by itself: transitions are evaluated
 * in Advance, so the tests set values, advance, then look.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Controller.h"
#include "engine/anim/StringToHash.h"

using namespace Engine::Anim;
using Json = nlohmann::json;

namespace {

// A cut-down hero: Idle -> Walk on WalkTrigger, Walk -> Jump on FastJumpTrigger unless flying,
// Jump back to Walk at its end, Death from anywhere.
std::shared_ptr<const ControllerAsset> Hero() {
    // Parsed on the first call and handed out again afterwards. Sharing it between tests works
    // because the asset is const and a run's changes stay in the Controller.
    static const auto asset = std::make_shared<const ControllerAsset>(ControllerAsset::FromJson(Json::parse(R"({
        "parameters": [
          {"name": "WalkTrigger", "type": "trigger"}, {"name": "FastJumpTrigger", "type": "trigger"},
          {"name": "SewTrigger", "type": "trigger"}, {"name": "DeathTrigger", "type": "trigger"},
          {"name": "FlyBool", "type": "bool", "default": true}, {"name": "Speed", "type": "float", "default": 1},
          {"name": "Lives", "type": "int", "default": 3}],
        "states": [
          {"name": "Idle"},
          {"name": "Walk", "clip": {"length": 2, "loop": true, "tracks": [
             {"path": "Model", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 4, 0]}]}]}},
          {"name": "Jump", "speed": 2, "clip": {"length": 0.5, "tracks": [
             {"path": "Model/Legs", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}},
          {"name": "Death"}],
        "transitions": [
          {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "WalkTrigger"}]},
          {"from": "Walk", "to": "Jump", "conditions": [{"parameter": "FastJumpTrigger"}, {"parameter": "FlyBool", "mode": "ifNot"}]},
          {"from": "Jump", "to": "Walk", "exitTime": 1},
          {"anyState": true, "to": "Death", "conditions": [{"parameter": "DeathTrigger"}]}]})"),
        "hero.json"));
    return asset;
}

// What the game does before several operations: every trigger reset by name.
void ResetAllTriggers(Controller& c) {
    for (const auto& p : c.Parameters()) {
        // The kind check leaves bools, floats and ints as they were; resetting happens by name,
        // through the same call the game would use.
        if (p.kind == ParameterKind::Trigger) c.ResetTrigger(p.name);
    }
}

}  // namespace

TEST(Controller, TriggersAreConsumedOnlyByTheTransitionThatFires) {
    Controller hero(Hero());
    EXPECT_EQ(hero.CurrentStateName(), "Idle");
    // Setting succeeds whenever the trigger exists, whether or not the current state has a
    // transition that tests it.
    EXPECT_TRUE(hero.SetTrigger("FastJumpTrigger"));  // no transition from Idle tests it
    hero.Advance(0.1f);
    // GetBool also reads triggers, which lets the test see that the unused one is still pending
    // after an Advance.
    EXPECT_TRUE(hero.GetBool("FastJumpTrigger"));
    EXPECT_TRUE(hero.SetTrigger(StringToHash("WalkTrigger")));
    hero.Advance(0.1f);
    EXPECT_EQ(hero.CurrentStateName(), "Walk");
    EXPECT_FALSE(hero.GetBool("WalkTrigger"));
    // Walk -> Jump needs FlyBool false too: the trigger waits, unconsumed.
    hero.Advance(0.1f);
    EXPECT_EQ(hero.CurrentStateName(), "Walk");
    EXPECT_TRUE(hero.GetBool("FastJumpTrigger"));
    // With FlyBool false the "ifNot" condition holds, and the trigger set back in Idle finally
    // takes effect and is consumed.
    hero.SetBool("FlyBool", false);
    hero.Advance(0.1f);
    EXPECT_EQ(hero.CurrentStateName(), "Jump");
    EXPECT_FALSE(hero.GetBool("FastJumpTrigger"));
    // Jump (0.5 s at state speed 2) returns to Walk by exit time.
    hero.Advance(0.2f);
    EXPECT_EQ(hero.CurrentStateName(), "Jump");
    // 0.2 s at state speed 2 is 0.4 s of a 0.5 s clip, so 0.8. The step that entered Jump added no
    // time to it; otherwise the clip would already have ended.
    EXPECT_NEAR(hero.NormalizedTime(), 0.8f, 1e-5f);
    // Another 0.05 s at speed 2 adds 0.1 s, which brings Jump to normalized time 1, its exit time.
    hero.Advance(0.05f);
    EXPECT_EQ(hero.CurrentStateName(), "Walk");
    // Any-state death, once: not re-entered while its trigger is unset.
    hero.SetTrigger("DeathTrigger");
    hero.Advance(0.1f);
    EXPECT_EQ(hero.CurrentStateName(), "Death");
    hero.Advance(0.1f);
    // A second entry into Death would have restarted the state's time at 0; 0.1 shows that it
    // simply went on.
    EXPECT_NEAR(hero.StateTime(), 0.1f, 1e-6f);
}

TEST(Controller, ResetAllTriggersKeepsOtherParameters) {
    Controller hero(Hero());
    for (const char* name : {"WalkTrigger", "SewTrigger", "DeathTrigger"}) ASSERT_TRUE(hero.SetTrigger(name));
    hero.SetBool("FlyBool", true);
    // Speed and Lives are moved away from their defaults of 1 and 3, so a trigger reset that also
    // restored them would be noticed.
    hero.SetFloat("Speed", 2.5f);
    hero.SetInt("Lives", 1);
    ResetAllTriggers(hero);
    for (const char* name : {"WalkTrigger", "FastJumpTrigger", "SewTrigger", "DeathTrigger"}) EXPECT_FALSE(hero.GetBool(name));
    EXPECT_TRUE(hero.GetBool("FlyBool"));
    EXPECT_EQ(hero.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(hero.GetInt("Lives"), 1);
    // With WalkTrigger cleared before the step, there is nothing left to fire and the hero stays
    // in Idle.
    hero.Advance(0.1f);
    EXPECT_EQ(hero.CurrentStateName(), "Idle");
    // Unknown names and wrong kinds change nothing.
    EXPECT_FALSE(hero.SetTrigger("OpenTrigger"));
    // Setters insist on the exact kind: a trigger cannot be set as a bool although GetBool reads
    // it, and an int is not converted from a float.
    EXPECT_FALSE(hero.SetBool("WalkTrigger", true));
    EXPECT_FALSE(hero.SetFloat("Lives", 2.0f));
    EXPECT_FALSE(hero.GetBool("WalkTrigger"));
    EXPECT_EQ(hero.GetInt("Lives"), 1);
    // Reset, unlike the trigger loop above, takes parameters back to the asset's defaults: Lives
    // goes from 1 to 3.
    hero.Reset();
    EXPECT_EQ(hero.GetInt("Lives"), 3);
}

TEST(Controller, SpeedZeroFreezesTheFirstPoseAndClipLengthIsOnLayerZero) {
    Controller hero(Hero());
    EXPECT_EQ(hero.CurrentClipLength(), 0.0f);  // Idle has no clip
    hero.SetTrigger("WalkTrigger");
    hero.SetPlaybackSpeed(0.0f);
    for (int i = 0; i < 10; ++i) hero.Advance(0.1f);  // transitions still run; time stands
    EXPECT_EQ(hero.CurrentStateName(), "Walk");
    EXPECT_EQ(hero.StateTime(), 0.0f);
    ASSERT_EQ(hero.Pose().size(), 1u);
    EXPECT_EQ(hero.Pose()[0].Vec3(), glm::vec3(0.0f));
    // A pose entry holds an index into Paths(), not the path itself, so it must be looked up
    // there.
    EXPECT_EQ(hero.Paths()[hero.Pose()[0].path], "Model");
    EXPECT_EQ(hero.CurrentClipLength(0), 2.0f);
    // An index other than 0 gives a length of zero rather than an error.
    EXPECT_EQ(hero.CurrentClipLength(1), 0.0f);

    hero.SetPlaybackSpeed(2.0f);
    hero.Advance(0.25f);
    // 0.25 s at playback speed 2 is 0.5 s, a quarter of the 2 s clip, and a quarter of the way
    // from 0 to 4 is 1.
    EXPECT_NEAR(hero.Pose()[0].Vec3().y, 1.0f, 1e-5f);
    hero.Advance(1.5f);  // 3.5 s into a 2 s loop
    // The clip wraps, 3.5 - 2 = 1.5 s, so y is 4 * 1.5 / 2 = 3.
    EXPECT_NEAR(hero.Pose()[0].Vec3().y, 3.0f, 1e-4f);
    // Normalized time is not wrapped by the loop: 3.5 / 2 = 1.75, so the whole part tells how many
    // rounds are complete.
    EXPECT_NEAR(hero.NormalizedTime(), 1.75f, 1e-5f);
}

TEST(Controller, NumberConditions) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool fires;
    };
    // The pairs sit on both sides of each boundary: "greater" and "less" exclude the threshold
    // itself. 1.5 is exact in binary, which keeps the float "equals" case free of rounding.
    const Case cases[] = {
        {"float", "greater", 0.5f, 0.6f, true}, {"float", "greater", 0.5f, 0.5f, false},
        {"float", "less", 0.5f, 0.4f, true},    {"float", "less", 0.5f, 0.5f, false},
        {"int", "equals", 2, 2, true},          {"int", "equals", 2, 3, false},
        {"int", "notEqual", 2, 3, true},        {"int", "notEqual", 2, 2, false},
        {"int", "greater", 2, 3, true},         {"float", "equals", 1.5f, 1.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.mode << " " << c.threshold << " vs " << c.value);
        Json j = Json::parse(R"({"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P"}]}]})");
        // The nested braces build an array holding one object, {"name": "P", "type": ...}. The
        // condition in the text above refers to it by the name P.
        j["parameters"] = Json::array({{{"name", "P"}, {"type", c.type}}});
        auto& condition = j["transitions"][0]["conditions"][0];
        condition["mode"] = c.mode;
        if (std::string(c.type) == "int") condition["threshold"] = static_cast<int>(c.threshold);
        else condition["threshold"] = c.threshold;
        Controller controller(std::make_shared<const ControllerAsset>(ControllerAsset::FromJson(j, "n.json")));
        // The setter has to match the parameter's kind, since a mismatched one returns false and
        // leaves the value alone. ASSERT stops the test there instead of judging a transition on a
        // stale value.
        if (std::string(c.type) == "int") ASSERT_TRUE(controller.SetInt("P", static_cast<int>(c.value)));
        else ASSERT_TRUE(controller.SetFloat("P", c.value));
        // One step is enough, because neither state has a clip and the transition has no exit time
        // to wait for.
        controller.Advance(0.1f);
        EXPECT_EQ(controller.CurrentStateName(), c.fires ? "B" : "A");
    }
}
