// The perfect banner's timings in game time, and a wait that outlives the view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "hud/HudTypes.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/MessageExtension.h"
#include "tests/support/TestWorld.h"

namespace {

void Register() {
    Engine::RegisterEngineComponents();
    Quib::HUD::RegisterTypes(Engine::TypeRegistry::Global());
}

// Each message shows the banner at once and starts its own wait: the first wait of a burst hides
// it, the second hides it again; game time, so a time scale of 0.5 doubles the real time.
TEST(PerfectView, EachMessageHidesTheBannerItsDurationOfGameTimeLater) {
    Register();
    struct Row {
        const char* name;
        float timeScale;
        std::vector<double> messages;  // real seconds
        std::vector<std::pair<double, bool>> shown;  // real seconds -> banner active
    };
    const std::vector<Row> rows = {
        {"one message", 1.0f, {0.0}, {{0.0, true}, {0.45, true}, {0.55, false}}},
        {"two messages 0.3 s apart", 1.0f, {0.0, 0.3}, {{0.45, true}, {0.55, false}, {0.7, false}, {0.85, false}}},
        {"time scale 0.5", 0.5f, {0.0}, {{0.9, true}, {1.1, false}}},
    };
    for (const Row& row : rows) {
        TestSupport::TestWorld world(TestSupport::Scenes{{{"objects",
                                        {{{"name", "Banner"}, {"active", false}},
                                         {{"name", "View"}, {"components", {{{"type", "PerfectView"}, {"perfectText", "#Banner"}}}}}}}}});
        world.Load(0, 0.01);
        world.Runtime().GetTime().SetTimeScale(row.timeScale);
        Engine::GameObject& banner = *world.Runtime().Find("Banner");
        std::size_t nextMessage = 0, nextCheck = 0;
        for (int frame = 0; frame <= 120 && nextCheck < row.shown.size(); ++frame) {
            const double t = frame * 0.01;
            // A message published between frames, as from a contact in a fixed step.
            while (nextMessage < row.messages.size() && row.messages[nextMessage] <= t + 1e-9) {
                Zelmaron::MessageExtension::Publish(Quib::HUD::Message::PerfectTextDisplayMessage{});
                EXPECT_TRUE(banner.ActiveSelf()) << row.name << ": shown inside the delivery";
                ++nextMessage;
            }
            while (nextCheck < row.shown.size() && std::abs(row.shown[nextCheck].first - t) < 1e-9) {
                EXPECT_EQ(banner.ActiveSelf(), row.shown[nextCheck].second) << row.name << " at " << t;
                ++nextCheck;
            }
            world.Frames(1, 0.01);
        }
        EXPECT_EQ(nextCheck, row.shown.size()) << row.name;
    }
}

TEST(PerfectView, AWaitOutlivingTheViewTouchesNothing) {
    Register();
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", {{{"name", "Banner"}, {"active", false}},
                                                {{"name", "View"}, {"components", {{{"type", "PerfectView"}, {"perfectText", "#Banner"}}}}}}}}});
    world.Load(0);
    Zelmaron::MessageExtension::Publish(Quib::HUD::Message::PerfectTextDisplayMessage{});
    world.Runtime().Destroy(*world.Runtime().Find("View"));
    world.Frames(60);
    EXPECT_TRUE(world.Runtime().Find("Banner")->ActiveSelf());
}

}  // namespace
