// The hero's model reacting to its moments, on the shipped hero template.
#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "engine/fx/components/ParticleSystemComponent.h"
#include "engine/render/components/Camera.h"
#include "hero/HeroJuice.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "tests/hero/HeroWorld.h"

namespace {

using HeroTest::HeroWorld;

struct Model {
    explicit Model(HeroWorld& w)
        : transform(*w.Hero().GetTransform().Find("SlideModel/RotationModel/Model")),
          juice(*transform.GetGameObject().Get<Quib::Hero::HeroJuice>()) {}
    Engine::Transform& transform;
    Quib::Hero::HeroJuice& juice;
    float BaseScale() const { return 1.4f; }
};

// At rest the ball's bottom touches the road, at every size of its coil.
TEST(HeroJuice, SitsOnTheRoadAtTheSizeOfItsCoil) {
    HeroWorld w;
    Model m(w);
    for (int threads : {0, 30, 100}) {
        w.Stack().AddThread(threads - w.Stack().CurrentStackCount());
        w.Seconds(1.5);
        EXPECT_NEAR(m.transform.LocalPosition().y, m.juice.RadiusFor(threads) * m.BaseScale(), 1e-3f) << threads;
        EXPECT_NEAR(m.transform.LocalScale().x, m.BaseScale(), 1e-3f) << threads;
    }
    EXPECT_GT(m.juice.RadiusFor(100), m.juice.RadiusFor(0));
}

// Running, the core and the coil roll without slipping: the angle covered is the distance run over
// the ball's radius, for a small and a big coil; standing, they do not turn.
TEST(HeroJuice, RollsAsFastAsTheHeroRuns) {
    for (int threads : {0, 80}) {
        SCOPED_TRACE(threads);
        HeroWorld w;
        Model m(w);
        w.Stack().AddThread(threads);
        w.Seconds(1.0);
        Engine::Transform& core = *m.transform.Find("Body/Core");
        const glm::quat standing = core.LocalRotation();
        w.Seconds(0.5);
        EXPECT_LT(glm::angle(core.LocalRotation() * glm::inverse(standing)), 1e-4f) << "no roll before the tap";
        w.Tap();
        w.Seconds(1.0);  // past the run-up, running at full speed
        const glm::quat before = core.LocalRotation();
        const int frames = 6;
        w.Frames(frames);
        const float expected = w.Settings().Speed() * static_cast<float>(frames * HeroWorld::Dt) /
                               (m.juice.RadiusFor(threads) * m.BaseScale());
        EXPECT_NEAR(glm::angle(core.LocalRotation() * glm::inverse(before)), expected, 0.02f);
        EXPECT_LT(glm::angle(m.transform.Find("Body/Coil")->LocalRotation() * glm::inverse(core.LocalRotation())), 1e-4f)
            << "the coil turns with the core";
    }
}

// A gain pops the model bigger, a loss shakes it sideways; both settle back.
TEST(HeroJuice, PopsOnAGainAndShakesOnALoss) {
    HeroWorld w;
    Model m(w);
    w.Stack().AddThread(20);
    w.Seconds(1.5);
    w.Stack().AddThread(5);
    float biggest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        w.Frame();
        biggest = std::max(biggest, m.transform.LocalScale().x);
    }
    EXPECT_GT(biggest, m.BaseScale() * 1.05f);

    w.Seconds(1.5);
    ASSERT_TRUE(w.Stack().TryRemove());
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        w.Frame();
        furthest = std::max(furthest, std::abs(m.transform.LocalPosition().x));
    }
    EXPECT_GT(furthest, 0.02f);
    w.Seconds(1.0);
    EXPECT_NEAR(m.transform.LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(m.transform.LocalScale().y, m.BaseScale(), 1e-3f);
}

// A jump stretches the model upwards in the air and squashes it flat on landing.
TEST(HeroJuice, StretchesInTheAirAndSquashesOnLanding) {
    HeroWorld w;
    Model m(w);
    w.Tap();
    w.Seconds(0.5);
    Zelmaron::MessageExtension::Publish(Quib::Hero::Message::TriggerForPerfectJumpMessage{});
    float tallest = 0.0f, flattest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        w.Frame();
        const glm::vec3 s = m.transform.LocalScale();
        tallest = std::max(tallest, s.y / s.x);
        flattest = std::max(flattest, s.x / s.y);
    }
    EXPECT_GT(tallest, 1.1f);
    EXPECT_GT(flattest, 1.1f);
}

// An obstacle hit puffs threads and jolts the camera's view, which comes back to where it stood;
// the camera's transform, where its rig puts it, is never moved.
TEST(HeroJuice, AnObstacleHitPuffsThreadsAndKicksTheCamera) {
    HeroWorld w(nlohmann::json::array({{{"template", "templates/obstacle.json"}, {"position", {0, 0, 6}}},
                                       {{"name", "Camera"}, {"position", {0, 5, -8}}, {"components", {{{"type", "Camera"}}}}}}));
    Model m(w);
    auto& puff = *m.transform.Find("HitPuff")->GetGameObject().Get<Engine::Fx::ParticleSystemComponent>();
    const auto& camera = *w.Runtime().Find("Camera")->Get<Engine::Graphics::Camera>();
    const glm::vec3 stood = camera.ViewPosition();
    w.Stack().AddThread(5);
    w.Tap();
    float jolt = 0.0f;
    bool puffed = false;
    for (int i = 0; i < 150; ++i) {
        w.Frame();
        jolt = std::max(jolt, glm::length(camera.ViewPosition() - stood));
        EXPECT_EQ(camera.GetTransform().Position(), stood);
        puffed = puffed || puff.AliveCount() > 0;
    }
    EXPECT_LT(w.Stack().CurrentStackCount(), 5) << "the obstacle was hit";
    EXPECT_TRUE(puffed);
    EXPECT_GT(jolt, 0.05f);
    EXPECT_LT(glm::length(camera.ViewPosition() - stood), 1e-5f);
}

}  // namespace
