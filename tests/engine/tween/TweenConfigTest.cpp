/*
 * Follows a tween's configuration from JSON to a running animation. FromJson turns the text into a
 * TweenConfig or throws a DataError carrying the file and the JSON path of the bad value, and
 * Resolve combines the settings with the target's current value. The last test skips the JSON and
 * drives a ConfiguredTween by advancing its TweenSystem by hand.
 */
#include <gtest/gtest.h>

#include "engine/io/DataError.h"
#include "engine/tween/ConfiguredTween.h"
#include "engine/tween/TweenConfig.h"

using namespace Engine::Tweens;
using Json = nlohmann::json;

TEST(TweenConfig, ParsesAndResolvesAgainstTheTarget) {
    const auto config = TweenConfig::FromJson(Json::parse(R"({
        "target": "position", "space": "world", "axis": "y", "from": 0, "to": -1, "relative": true,
        "duration": 0.8, "ease": "InOutSine", "loops": -1, "loopType": "yoyo", "playOnCreate": false })"),
        "coin.json", "/objects/0/components/1");
    EXPECT_EQ(config.space, TweenSpace::World);
    EXPECT_EQ(config.ease, Ease::InOutSine);
    EXPECT_EQ(config.loops, -1);
    EXPECT_EQ(config.loopType, LoopType::Yoyo);
    EXPECT_FALSE(config.playOnCreate);
    // Relative values are added to the target, and axis "y" limits them to that component: y goes
    // from 2 + 0 = 2 to 2 - 1 = 1, while x and z stay at 4 and 7.
    const auto [from, to] = config.Resolve(glm::vec3(4.0f, 2.0f, 7.0f));
    EXPECT_EQ(from, glm::vec3(4.0f, 2.0f, 7.0f));
    EXPECT_EQ(to, glm::vec3(4.0f, 1.0f, 7.0f));

    const auto defaults = TweenConfig::FromJson(Json::parse(R"({"duration": 1})"), "a.json", "");
    EXPECT_EQ(defaults.ease, kDefaultEase);
    EXPECT_EQ(defaults.loops, 1);
    EXPECT_TRUE(defaults.playOnCreate);
}

TEST(TweenConfig, ParseErrorsNameFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The path points as deep as the fault: the object itself, a member, or one array element as
    // in /c/to/1. Misspelled keys are errors too. 4294967297 is 2^32 + 1 and would wrap to a valid
    // 1 in a 32-bit int, while 1e39 is beyond the range of a float.
    const Case cases[] = {
        {R"([1, 2])", "/c"},
        {R"({"target": "position"})", "/c/duration"},
        {R"({"duration": "long"})", "/c/duration"},
        {R"({"duration": -1})", "/c/duration"},
        {R"({"duration": 1, "target": "colour"})", "/c/target"},
        {R"({"duration": 1, "ease": "Wobbly"})", "/c/ease"},
        {R"({"duration": 1, "from": [1, 2]})", "/c/from"},
        {R"({"duration": 1, "to": [1, "x", 3]})", "/c/to/1"},
        {R"({"duration": 1, "loops": 0})", "/c/loops"},
        {R"({"duration": 1, "loopType": "pingpong"})", "/c/loopType"},
        {R"({"duration": 1, "relativ": true})", "/c/relativ"},
        {R"({"duration": 1, "loops": 4294967297})", "/c/loops"},
        {R"({"duration": 1, "delay": 1e39})", "/c/delay"},
        {R"({"duration": 1, "from": 1e39})", "/c/from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            TweenConfig::FromJson(Json::parse(c.json), "screen.json", "/c");
            ADD_FAILURE() << "expected DataError";
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(e.File(), "screen.json");
            EXPECT_EQ(e.Path(), c.path);
        }
    }
}

TEST(ConfiguredTween, RewindRestartAndPlay) {
    TweenSystem system;
    TweenConfig config;
    config.target = TweenTarget::Scale;
    config.from = glm::vec3(0.0f);
    config.to = glm::vec3(2.0f);
    config.duration = 1.0f;
    config.ease = Ease::Linear;
    // Starts at a value outside the tween's range of 0 to 2, so the first write is noticeable.
    glm::vec3 scale(5.0f);
    int completions = 0;
    {
        ConfiguredTween tween(system, config);
        tween.SetTarget([&](const glm::vec3& v) { scale = v; });
        tween.SetOnComplete([&] { ++completions; });
        tween.Play();
        system.Advance(0.5f);
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
        tween.Play();  // already running: keeps going
        system.Advance(0.25f);
        // At 0.75 s of 1 s the value is 1.5; had the second Play started over, it would be 0.5.
        EXPECT_FLOAT_EQ(scale.x, 1.5f);
        tween.Restart();  // a screen shown again
        // Restart writes the start value itself, without waiting for the next advance.
        EXPECT_FLOAT_EQ(scale.x, 0.0f);
        system.Advance(0.25f);
        EXPECT_FLOAT_EQ(scale.x, 0.5f);
        system.Advance(1.0f);
        // The run cut short by Restart does not count as a completion.
        EXPECT_EQ(completions, 1);
        tween.Rewind();
        EXPECT_FLOAT_EQ(scale.x, 0.0f);
        // Leaves the tween running so that the end of the scope destroys it midway.
        tween.Play();
    }
    // Destroyed while running: its tween is gone and nothing calls back.
    EXPECT_EQ(system.ActiveCount(), 0u);
    system.Advance(1.0f);
    EXPECT_FLOAT_EQ(scale.x, 0.0f);
}
