#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenSystem.h"

using namespace Engine::Tweens;

namespace {

TweenOptions Linear(float duration, int loops = 1, LoopType type = LoopType::Restart) {
    TweenOptions o;
    o.duration = duration;
    o.ease = Ease::Linear;
    o.loops = loops;
    o.loopType = type;
    return o;
}

// Records every value and completion of one float tween.
struct Recorder {
    std::vector<float> values;
    int completions = 0;
    TweenHandle Start(TweenSystem& system, float from, float to, TweenOptions options) {
        options.onComplete = [this] { ++completions; };
        return system.StartFloat(from, to, std::move(options), [this](float v) { values.push_back(v); });
    }
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "at " << i;
}

}  // namespace

TEST(TweenSystem, LinearFloatAtFixedFrameTimes) {
    TweenSystem system;
    Recorder rec;
    const auto handle = rec.Start(system, 0.0f, 1.0f, Linear(1.0f));
    EXPECT_TRUE(system.IsActive(handle));
    for (int i = 0; i < 6; ++i) system.Advance(0.25f);
    ExpectValues(rec.values, {0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(rec.completions, 1);
    EXPECT_FALSE(system.IsActive(handle));
    EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST(TweenSystem, LoopsRestartYoyoAndForever) {
    {
        TweenSystem system;
        Recorder rec;
        rec.Start(system, 0.0f, 1.0f, Linear(1.0f, 2, LoopType::Yoyo));
        for (int i = 0; i < 6; ++i) system.Advance(0.5f);
        ExpectValues(rec.values, {0.5f, 1.0f, 0.5f, 0.0f});  // out and back, ends at the start
        EXPECT_EQ(rec.completions, 1);
    }
    {
        TweenSystem system;
        Recorder rec;
        rec.Start(system, 0.0f, 1.0f, Linear(1.0f, 2, LoopType::Restart));
        for (int i = 0; i < 6; ++i) system.Advance(0.5f);
        ExpectValues(rec.values, {0.5f, 0.0f, 0.5f, 1.0f});
        EXPECT_EQ(rec.completions, 1);
    }
    {  // A bobbing coin: y to y-1 and back forever; a long frame keeps the phase.
        TweenSystem system;
        Recorder rec;
        const auto handle = rec.Start(system, 3.0f, 2.0f, Linear(1.0f, -1, LoopType::Yoyo));
        for (int i = 0; i < 1000; ++i) system.Advance(0.25f);
        system.Advance(10.5f);  // 250 + 10.5 cycles: odd half cycle -> coming back
        EXPECT_TRUE(system.IsActive(handle));
        EXPECT_EQ(rec.completions, 0);
        EXPECT_NEAR(rec.values.back(), 2.5f, 1e-4f);
        for (float v : rec.values) ASSERT_TRUE(v >= 2.0f - 1e-5f && v <= 3.0f + 1e-5f);
    }
}

TEST(TweenSystem, KillWithAndWithoutCompleting) {
    TweenSystem system;
    Recorder a, b;
    const auto ha = a.Start(system, 0.0f, 10.0f, Linear(1.0f));
    const auto hb = b.Start(system, 0.0f, 10.0f, Linear(1.0f, 3, LoopType::Yoyo));
    system.Advance(0.5f);
    system.Kill(ha, false);
    system.Kill(hb, true);
    EXPECT_EQ(a.completions, 0);
    ExpectValues(a.values, {5.0f});
    EXPECT_EQ(b.completions, 1);
    ExpectValues(b.values, {5.0f, 10.0f});  // end of the third (forward) cycle
    system.Kill(ha, true);  // stale: nothing happens
    system.Kill(hb, true);
    system.Advance(1.0f);
    EXPECT_EQ(a.values.size() + b.values.size(), 3u);
    EXPECT_EQ(b.completions, 1);
}

TEST(TweenSystem, FailedLivenessCheckStopsSilently) {
    TweenSystem system;
    Recorder rec;
    auto target = std::make_shared<int>(0);
    std::weak_ptr<int> weak = target;
    TweenOptions options = Linear(1.0f);
    options.alive = [weak] { return !weak.expired(); };
    const auto handle = rec.Start(system, 0.0f, 1.0f, std::move(options));
    system.Advance(0.5f);
    target.reset();
    system.Advance(0.25f);
    system.Kill(handle, true);
    system.Advance(1.0f);
    ExpectValues(rec.values, {0.5f});
    EXPECT_EQ(rec.completions, 0);
    EXPECT_FALSE(system.IsActive(handle));
}

TEST(TweenSystem, CompletionStartsTheNextSegmentAtOnce) {
    // A queue of segments, each started from the previous one's completion callback.
    TweenSystem system;
    std::vector<float> values;
    int segment = 0;
    std::function<void()> next = [&] {
        if (segment == 3) return;
        const float from = static_cast<float>(segment);
        ++segment;
        TweenOptions o = Linear(0.5f);
        o.onComplete = next;
        system.StartFloat(from, from + 1.0f, std::move(o), [&](float v) { values.push_back(v); });
    };
    next();
    for (int i = 0; i < 10; ++i) system.Advance(0.25f);
    // Each segment starts counting on the advance after its predecessor ended.
    ExpectValues(values, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f});
    EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST(TweenSystem, CallbacksMayKillThemselvesOthersAndStartMany) {
    TweenSystem system(1);  // forces new chunks while callbacks run
    TweenHandle self, other;
    int otherUpdates = 0, selfUpdates = 0, started = 0;
    self = system.StartFloat(0.0f, 1.0f, Linear(1.0f), [&](float) {
        if (++selfUpdates > 1) return;
        system.Kill(self, true);    // completing itself from inside its own update
        system.Kill(other, false);  // and a later one before it runs
        for (int i = 0; i < 300; ++i) {
            system.StartFloat(0.0f, 1.0f, Linear(0.0f), [&](float) { ++started; });
        }
    });
    other = system.StartFloat(0.0f, 1.0f, Linear(1.0f), [&](float) { ++otherUpdates; });
    system.Advance(0.1f);
    EXPECT_EQ(selfUpdates, 2);  // its own update, then the end value from Kill(complete)
    EXPECT_EQ(otherUpdates, 0);
    EXPECT_EQ(started, 0);  // started during the advance: they wait for the next one
    system.Advance(0.1f);
    EXPECT_EQ(started, 300);  // duration 0 ends on the first advance
    EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST(TweenSystem, DelayAndZeroDuration) {
    TweenSystem system;
    Recorder rec;
    TweenOptions o = Linear(0.0f);
    o.delay = 0.5f;
    const auto handle = rec.Start(system, 0.0f, 4.0f, std::move(o));
    system.Advance(0.25f);
    EXPECT_TRUE(system.IsActive(handle));
    EXPECT_FALSE(system.IsPlaying(handle));
    EXPECT_TRUE(rec.values.empty());
    system.Advance(0.25f);
    ExpectValues(rec.values, {4.0f});
    EXPECT_EQ(rec.completions, 1);
}

TEST(TweenSystem, Vec3AndQuaternion) {
    TweenSystem system;
    glm::vec3 scale(-1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    system.StartVec3(glm::vec3(0.0f), glm::vec3(2.0f, 4.0f, 6.0f), Linear(1.0f),
                     [&](const glm::vec3& v) { scale = v; });
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    system.StartQuat(glm::quat(1, 0, 0, 0), end, Linear(1.0f), [&](const glm::quat& q) { rotation = q; });
    system.Advance(0.5f);
    EXPECT_NEAR(scale.y, 2.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
}

// The fluent game API configures a tween right after starting it, before its first advance.
TEST(TweenSystem, SettersChangeARunningTweenAndIgnoreStaleHandles) {
    TweenSystem system;
    Recorder rec;
    const auto handle = rec.Start(system, 0.0f, 1.0f, Linear(1.0f));
    system.SetEase(handle, Ease::InQuad);
    system.SetLoops(handle, 2, LoopType::Yoyo);
    system.SetDelay(handle, 0.5f);
    for (int i = 0; i < 6; ++i) system.Advance(0.5f);
    ExpectValues(rec.values, {0.0f, 0.25f, 1.0f, 0.25f, 0.0f});  // delayed, eased, out and back
    EXPECT_EQ(rec.completions, 1);

    system.SetLoops(handle, -1, LoopType::Restart);  // stale: nothing happens
    system.SetDelay(handle, 3.0f);
    EXPECT_EQ(system.ActiveCount(), 0u);
}
