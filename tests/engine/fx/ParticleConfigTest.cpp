/*
 * Checks how particle settings are read from JSON, once with a full document and once with a table
 * of bad ones. The good document shows how shorthand forms expand and which values are filled in.
 * Each bad document must raise a DataError that carries the file name passed in and the path of
 * the exact element at fault, so that whoever edits the data can find it.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleConfig.h"
#include "engine/io/DataError.h"

using namespace Engine::Fx;
using Json = nlohmann::json;

TEST(ParticleConfig, ParsesEveryField) {
    const auto c = ParticleConfig::FromJson(Json::parse(R"({
        "duration": 3, "looping": false, "startDelay": 0.5,
        "startLifetime": {"min": 1, "max": 2}, "startSpeed": 4, "startSize": 0.3,
        "startColor": {"palette": [[1, 0, 0], [0, 0, 1, 0.5]]},
        "gravityModifier": 0.5, "rateOverTime": 0, "bursts": [{"time": 1, "count": 3}, {"time": 0, "count": 60}],
        "shape": {"type": "cone", "angle": 40, "radius": 0.2},
        "simulationSpace": "world", "playOnCreate": false, "maxParticles": 200, "seed": 9, "fadeOut": 0.5 })"),
        "confetti.json");
    EXPECT_FALSE(c.looping);
    EXPECT_EQ(c.startLifetime.max, 2.0f);
    // A plain number stands for a range, so 4 is read back as its min.
    EXPECT_EQ(c.startSpeed.min, 4.0f);
    ASSERT_EQ(c.startColor.palette.size(), 2u);
    EXPECT_EQ(c.startColor.palette[1].a, 0.5f);
    // The first palette entry has three components, so its alpha becomes 1.
    EXPECT_EQ(c.startColor.palette[0].a, 1.0f);
    ASSERT_EQ(c.bursts.size(), 2u);
    EXPECT_EQ(c.bursts[0].count, 60);  // sorted by time
    EXPECT_EQ(c.shape.type, EmitterShape::Cone);
    EXPECT_EQ(c.shape.angle, 40.0f);
    EXPECT_EQ(c.space, SimulationSpace::World);
    EXPECT_EQ(c.seed, 9u);
}

TEST(ParticleConfig, ParseErrorsNameFileAndPath) {
    struct Case {
        const char* json;
        // Expected location in JSON Pointer form, with array elements given by index from 0.
        const char* path;
    };
    // A missing or misplaced key is reported at its own path, as with startSize/max. The large
    // numbers probe conversion: 4294967301 is 2^32 + 5 and would wrap to a plausible 5 in 32 bits,
    // 4294967296 is one past the largest 32-bit unsigned seed, and 1e39 exceeds the float range,
    // while 1e30 fits a float and is still refused.
    const Case cases[] = {
        {R"("sparkle")", "/fx"},
        {R"({"duration": 0})", "/fx/duration"},
        {R"({"startLifetime": {"min": 2, "max": 1}})", "/fx/startLifetime/max"},
        {R"({"startLifetime": 0})", "/fx/startLifetime"},
        {R"({"startSize": {"min": 1}})", "/fx/startSize/max"},
        {R"({"startColor": [1, 0]})", "/fx/startColor"},
        {R"({"startColor": [1, 0, 3]})", "/fx/startColor/2"},
        {R"({"startColor": {"palette": []}})", "/fx/startColor/palette"},
        {R"({"startColor": {"palette": [[1, 1, 1], "red"]}})", "/fx/startColor/palette/1"},
        {R"({"bursts": [{"time": 0, "count": -5}]})", "/fx/bursts/0/count"},
        {R"({"bursts": [{"time": 0}, {"time": 9, "count": 1}]})", "/fx/bursts/1/time"},
        {R"({"shape": {"type": "torus"}})", "/fx/shape/type"},
        {R"({"shape": {"type": "box", "angle": 10}})", "/fx/shape/angle"},
        {R"({"shape": {"type": "cone", "angle": 120}})", "/fx/shape/angle"},
        {R"({"simulationSpace": "screen"})", "/fx/simulationSpace"},
        {R"({"maxParticles": 0})", "/fx/maxParticles"},
        {R"({"maxParticles": 2.5})", "/fx/maxParticles"},
        {R"({"seed": -1})", "/fx/seed"},
        {R"({"loop": true})", "/fx/loop"},
        {R"({"bursts": [{"time": 0, "count": 1e9}]})", "/fx/bursts/0/count"},
        {R"({"bursts": [{"time": 0, "count": 4294967301}]})", "/fx/bursts/0/count"},
        {R"({"rateOverTime": 1e30})", "/fx/rateOverTime"},
        {R"({"startSize": {"min": 0, "max": 1e30}})", "/fx/startSize/max"},
        {R"({"startSpeed": 1e39})", "/fx/startSpeed"},
        {R"({"shape": {"type": "box", "size": [1, -1, 1]}})", "/fx/shape/size/1"},
        {R"({"startColor": "#ff88"})", "/fx/startColor"},
        {R"({"startColor": {"min": "#ff8800", "max": [1, 1, 1.5]}})", "/fx/startColor/max/2"},
        {R"({"seed": 4294967296})", "/fx/seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // "/fx" is the prefix for reported paths, so a value that is wrong as a whole, like
            // "sparkle", is reported at "/fx" itself.
            ParticleConfig::FromJson(Json::parse(c.json), "fx/sparkle.json", "/fx");
            // Reached only if parsing succeeded; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "expected DataError";
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(e.File(), "fx/sparkle.json");
            EXPECT_EQ(e.Path(), c.path);
        }
    }
}
