/*
 * Checks the easing curves in two ways: general rules that hold for the whole enum, found by
 * counting up to kEaseCount, and exact values for selected curves. Names are tested in both
 * directions, including the error raised for an unknown one.
 */
#include <gtest/gtest.h>

#include "engine/io/DataError.h"
#include "engine/tween/Ease.h"

using namespace Engine::Tweens;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Time outside 0 to 1 is clamped, so a late frame cannot push a curve past its end.
        EXPECT_EQ(Evaluate(ease, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f);
        // Continuity near both ends and the middle (catches a wrong branch or constant;
        // the circular curves are steep there, hence the tolerance).
        EXPECT_NEAR(Evaluate(ease, 0.001f), 0.0f, 0.05f);
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 0.05f);
        EXPECT_NEAR(Evaluate(ease, 0.4999f), Evaluate(ease, 0.5001f), 0.03f);
        EXPECT_EQ(TryParseEase(EaseName(ease)), ease);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutCubic
    // at 0.75 is 1 - 4 * 0.25^3 = 0.9375. InBack is negative because it first pulls back below the
    // start.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutCirc, 0.5f, 0.86603f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, DefaultAndUnknownNames) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(ParseEase("InOutBounce", "a.json", "/ease"), Ease::InOutBounce);
    // Matching is case-sensitive, and the Try form returns an empty optional where ParseEase
    // throws.
    EXPECT_FALSE(TryParseEase("outquad").has_value());
    try {
        ParseEase("Wobble", "a.json", "/tweens/0/ease");
        FAIL() << "expected DataError";
    } catch (const Engine::DataError& e) {
        EXPECT_EQ(e.File(), "a.json");
        EXPECT_EQ(e.Path(), "/tweens/0/ease");
        EXPECT_NE(std::string(e.what()).find("Wobble"), std::string::npos);
        // The message names a valid ease too, not just the rejected one.
        EXPECT_NE(std::string(e.what()).find("OutQuad"), std::string::npos);
    }
}
