// The shipped showcase scene run headless: its building breaks into pooled cubes and stands up
// again every period without the pool growing once warm, its coils change, and nothing is logged
// as an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/log/CaptureSink.h"
#include "engine/rx/MessageBroker.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Showcase, BreaksTheBuildingAgainAndAgainFromAWarmPoolAndGrowsItsCoils) {
    App::GameTypes();
    Engine::Log::CaptureSink log;
    TestSupport::TempDir data;
    Engine::HostOptions options;
    options.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
    options.dataDir = data.Path();
    const auto scenes = nlohmann::json::parse(std::ifstream(options.assetsRoot / "build.json"))["scenes"];
    ASSERT_EQ(scenes.back(), "scenes/showcase.json") << "the showcase stays last, after the levels";
    options.startScene = static_cast<int>(scenes.size()) - 1;
    Engine::Host showcase(options, Engine::TypeRegistry::Global());
    Engine::Runtime& runtime = showcase.GetRuntime();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) showcase.Step(showcase.FrameTimeFor(1.0 / 60.0));
    };

    frames(2);
    Engine::GameObject* building = runtime.Find("Building");
    Engine::GameObject* pool = runtime.Find("DebrisPool");
    Engine::GameObject* single = runtime.Find("SingleCoil");
    ASSERT_TRUE(building && pool && single);
    const auto* ring = single->GetInChildren<Engine::Splines::SplineMeshComponent>(true);
    const float ringClip = ring->ClipTo();
    frames(120);  // past the first break
    EXPECT_FALSE(building->ActiveSelf());
    EXPECT_NE(ring->ClipTo(), ringClip);
    frames(300);  // the first cycle over: the cubes have come back, the building stands again
    const std::size_t warm = pool->GetTransform().Children().size();
    int broken = 0;
    bool wasActive = building->ActiveSelf();
    for (int i = 0; i < 900; ++i) {  // three more cycles
        frames(1);
        if (wasActive && !building->ActiveSelf()) ++broken;
        wasActive = building->ActiveSelf();
    }
    EXPECT_EQ(broken, 3);
    EXPECT_EQ(pool->GetTransform().Children().size(), warm) << "the pool grew after it was warm";
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

}  // namespace
