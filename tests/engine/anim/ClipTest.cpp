/*
 * Checks how animation clips are read from JSON and sampled. The first test parses one clip with a
 * position, a scale, a rotation and an active track and samples each at times where the right
 * value can be worked out by hand. The second feeds in malformed clips and expects a DataError
 * that carries the file name passed in and the JSON pointer of the offending place.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Clip.h"
#include "engine/io/DataError.h"

using namespace Engine::Anim;
using Json = nlohmann::json;

TEST(Clip, SamplesLinearEasedSlerpedAndSteppedTracks) {
    const Clip clip = Clip::FromJson(Json::parse(R"({
        "name": "Wave", "loop": true,
        "tracks": [
          {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]}]},
          {"path": "Model/Arm", "property": "scale",
           "keys": [{"time": 0, "value": [1, 1, 1], "easeOut": true}, {"time": 1, "value": [3, 3, 3], "easeIn": true}]},
          {"path": "Model/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]},
          {"path": "Model/Hat", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}
        ]})"), "wave.json");
    // The JSON gives no length, so it comes from the latest key, the rotation's at 2. Four tracks
    // share three paths, because both Model/Arm tracks refer to the same entry.
    EXPECT_EQ(clip.length, 2.0f);
    ASSERT_EQ(clip.paths.size(), 3u);
    EXPECT_EQ(clip.paths[clip.tracks[1].path], "Model/Arm");
    EXPECT_EQ(clip.tracks[1].path, clip.tracks[2].path);

    const glm::vec4 position = Clip::Sample(clip.tracks[0], 0.25f);
    EXPECT_NEAR(position.y, 1.0f, 1e-5f);
    EXPECT_EQ(Clip::Sample(clip.tracks[0], 5.0f), clip.tracks[0].keys.back().value);  // held after the last key
    // Eased at both keys: smoothstep, so a quarter in is 1 + 2 * 0.15625.
    EXPECT_NEAR(Clip::Sample(clip.tracks[1], 0.25f).x, 1.3125f, 1e-5f);
    // Halfway, smoothstep and a straight line both give 2, so only the sample at a quarter tells
    // them apart.
    EXPECT_NEAR(Clip::Sample(clip.tracks[1], 0.5f).x, 2.0f, 1e-5f);
    const glm::quat half = ToQuat(Clip::Sample(clip.tracks[2], 1.0f));
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
    // The angle alone does not show the axis or the direction: 45 degrees about y must turn +z
    // towards +x.
    EXPECT_NEAR(glm::length(half * glm::vec3(0, 0, 1) - glm::normalize(glm::vec3(1, 0, 1))), 0.0f, 1e-4f);
    // Active does not blend: the old value holds right up to the next key, and the new one applies
    // from exactly that key's time.
    EXPECT_EQ(Clip::Sample(clip.tracks[3], 0.49f).x, 0.0f);
    EXPECT_EQ(Clip::Sample(clip.tracks[3], 0.5f).x, 1.0f);
}

TEST(Clip, ParseErrorsNameFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // A missing member is reported at the path it would have had, such as /tracks/0/keys/0/time.
    // Two tracks for the same path and property are reported at the second one. 1e39 fits a double
    // but not a float, so the path goes down to that component.
    const Case cases[] = {
        {R"([])", ""},
        {R"({"tracks": {}})", "/tracks"},
        {R"({"tracks": [{"path": "A", "keys": []}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "colour", "keys": []}]})", "/tracks/0/property"},
        {R"({"tracks": [{"property": "scale"}]})", "/tracks/0/keys"},
        {R"({"tracks": [{"property": "scale", "keys": []}]})", "/tracks/0/keys"},
        {R"({"tracks": [{"property": "scale", "keys": [{"value": [1, 1, 1]}]}]})", "/tracks/0/keys/0/time"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})", "/tracks/0/keys/0/value"},
        {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})", "/tracks/0/keys/0/value"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]})",
         "/tracks/0/keys/1/time"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1], "ease": true}]}]})",
         "/tracks/0/keys/0/ease"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                        {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})", "/tracks/1/property"},
        {R"({"length": 0.5, "tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}]}]})", "/length"},
        {R"({"tracks": [{"property": "scale", "keys": [{"time": -1, "value": [1, 1, 1]}]}]})", "/tracks/0/keys/0/time"},
        {R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 1e39, 1]}]}]})",
         "/tracks/0/keys/0/value/1"},
        {R"({"name": 5})", "/name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Clip::FromJson(Json::parse(c.json), "clips/walk.json");
            // Reached only when the malformed clip was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "expected DataError";
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(e.File(), "clips/walk.json");
            EXPECT_EQ(e.Path(), c.path);
        }
    }
}
