// The kit's small helpers: scalar and vector arithmetic with their sign and rounding rules, the
// shared random generator and the ranges over it (also as fields in files), the conversions and
// filling a subscription bag.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/rx/Subject.h"
#include "kit/util/Convert.h"
#include "kit/util/IDisposableExtensions.h"
#include "kit/util/QuickMathExtensions.h"
#include "kit/util/Ranges.h"
#include "kit/util/RandomF.h"
#include "kit/util/Vector3Extensions.h"
#include "tests/support/TestWorld.h"

namespace {

using Zelmaron::Extension::Runtime::Convert;
using Zelmaron::Extension::Runtime::IDisposableExtensions;
using Zelmaron::Extension::Runtime::QuickMathExtensions;
using Zelmaron::Extension::Runtime::Vector3Extensions;
using Zelmaron::Math::Runtime::FloatRange;
using Zelmaron::Math::Runtime::IntRange;
using Zelmaron::Math::Runtime::RandomF;

// Equal, with the sign of zero compared too.
void ExpectSame(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    // Comparing with == treats 0.0 and -0.0 as equal, so the sign bit needs a check of its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actual[i], expected[i]) << what << " [" << i << "]";
        EXPECT_EQ(std::signbit(actual[i]), std::signbit(expected[i])) << what << " sign of [" << i << "]";
    }
}

TEST(QuickMathTest, NegationClampingAndPowersFollowTheirSignAndTruncationRules) {
    EXPECT_EQ(QuickMathExtensions::Negative(3.0f), -3.0f);
    // Negative gives minus the magnitude instead of flipping the sign, so a negative value stays
    // as it is and zero becomes -0.0.
    EXPECT_EQ(QuickMathExtensions::Negative(-3.0f), -3.0f);
    EXPECT_TRUE(std::signbit(QuickMathExtensions::Negative(0.0f)));
    EXPECT_EQ(QuickMathExtensions::Negative(5), -5.0f);
    EXPECT_EQ(QuickMathExtensions::Abs(-7), 7);

    float f = 4.5f;
    // Clamp changes its first argument in place and also returns it, so it has to be given a
    // variable.
    EXPECT_EQ(QuickMathExtensions::Clamp(f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(f, 2.0f) << "stored back";
    int i = -3;
    EXPECT_EQ(QuickMathExtensions::Clamp(i, 0, 10), 0);
    EXPECT_EQ(i, 0);

    struct Power {
        int a, p, expected;
    };
    // A negative exponent truncates towards zero: 2^-1 is 0.5 and gives 0. Results too large for
    // an int stop at its limits, so 10^12 gives INT_MAX and the odd power (-10)^11 gives INT_MIN.
    for (Power c : {Power{2, 10, 1024}, Power{-2, 3, -8}, Power{2, -1, 0}, Power{-3, 0, 1}, Power{10, 12, INT_MAX},
                    Power{-10, 11, INT_MIN}}) {
        EXPECT_EQ(QuickMathExtensions::Pow(c.a, c.p), c.expected) << c.a << "^" << c.p;
    }
}

TEST(Vector3ExtensionsTest, ComponentWiseRules) {
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, 3.5 to 4. A negative value that
    // rounds to zero keeps its sign.
    ExpectSame(Vector3Extensions::Round({0.5f, 1.5f, -0.5f}), {0.0f, 2.0f, -0.0f}, "round 0.5 1.5 -0.5");
    ExpectSame(Vector3Extensions::Round({2.5f, 3.5f, -2.5f}), {2.0f, 4.0f, -2.0f}, "round 2.5 3.5 -2.5");
    // Zero components are left out of the product, so (2, 0, 3) gives 6, and with nothing left the
    // result is 1.
    EXPECT_EQ(Vector3Extensions::AxisProduct({2, 0, 3}), 6.0f);
    EXPECT_EQ(Vector3Extensions::AxisProduct({0, 0, 0}), 1.0f);
    EXPECT_EQ(Vector3Extensions::AxisSum({1, -2, 4}), 3.0f);
    ExpectSame(Vector3Extensions::ClampExtremum({5, -5, 1}, 2.0f), {2, -2, 1}, "scalar clamp");
    // The limit counts by its magnitude, so -2 and 2 clamp alike and each component keeps its own
    // sign.
    ExpectSame(Vector3Extensions::ClampExtremum({5, -5, 1}, -2.0f), {2, -2, 1}, "negative scalar clamp");
    // Here each axis has its own limit: 5 is held to 1, -5 to -3, and 1 to 0.5.
    ExpectSame(Vector3Extensions::ClampExtremum({5, -5, 1}, glm::vec3(-1, 3, 0.5f)), {1, -3, 0.5f}, "vector clamp");
    ExpectSame(Vector3Extensions::Sign({-4, 0, 0.1f}), {-1, 0, 1}, "sign");
    // Divides axis by axis: 6/3, 4/2 and -1/4.
    ExpectSame(Vector3Extensions::InverseScale({6, 4, -1}, {3, 2, 4}), {2, 2, -0.25f}, "inverse scale");
    ExpectSame(Vector3Extensions::DiagonalVector({9, 9, 9}, 2.0f), {2, 2, 2}, "diagonal");
}

TEST(RandomTest, IntegersCoverBothEndsAndTheWidestRangeWithoutOverflow) {
    // A fixed seed makes the draws the same on every run.
    RandomF::Reset(7);
    std::set<int> seen;
    for (int n = 0; n < 300; ++n) {
        const int v = RandomF::Int(1, 3);
        ASSERT_TRUE(v >= 1 && v <= 3) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Both ends are included, so a range of one value is valid and gives that value.
    EXPECT_EQ(RandomF::Int(5, 5), 5);
    for (int n = 0; n < 100; ++n) {
        // This range spans 4294967295, more than an int can hold, so the width has to be computed
        // in a wider type.
        RandomF::Int(INT_MIN, INT_MAX);  // the sanitizer build sees any overflow
        const int top = RandomF::Int(INT_MAX - 1, INT_MAX);
        ASSERT_TRUE(top == INT_MAX - 1 || top == INT_MAX) << top;
        // Without arguments the upper end is excluded, unlike in the form with two ends.
        const int plain = RandomF::Int();
        ASSERT_TRUE(plain >= 0 && plain < INT_MAX) << plain;
    }
    // Integer ends in the wrong order are an error, while the float version accepts either order.
    EXPECT_THROW(RandomF::Int(4, 1), std::invalid_argument);
    EXPECT_THROW(IntRange(4, 1).RandomFromRange(), std::invalid_argument);
}

TEST(RandomTest, FloatsStayWithinTheirEndsInEitherOrderAndOneSeedRepeatsTheDraws) {
    RandomF::Reset(3);
    for (int n = 0; n < 200; ++n) {
        const float a = RandomF::Float(-1.0f, 1.0f);
        const float b = RandomF::Float(2.0f, 1.0f);
        // The distance between these ends is 6e38, above the largest float of about 3.4e38; taking
        // it in float would give infinity.
        const float wide = RandomF::Float(-3e38f, 3e38f);
        ASSERT_TRUE(a >= -1.0f && a <= 1.0f) << a;
        ASSERT_TRUE(b >= 1.0f && b <= 2.0f) << b;
        ASSERT_TRUE(std::isfinite(wide));
    }
    RandomF::Reset(11);
    const glm::vec3 v = RandomF::Vector3({0, 10, 20}, {1, 11, 21});
    RandomF::Reset(11);
    // Separate declarators are evaluated from left to right. Written as arguments of one vec3
    // call, the three draws would have no fixed order.
    const float x = RandomF::Float(0, 1), y = RandomF::Float(10, 11), z = RandomF::Float(20, 21);
    EXPECT_EQ(v, glm::vec3(x, y, z)) << "drawn x, then y, then z";
}

TEST(RangesTest, LengthsDefaultsAndTheirFormInFiles) {
    // The length is the distance between the ends, so their order does not matter here, although
    // drawing from such a range throws.
    EXPECT_EQ(IntRange(4, 1).Length(), 3);
    // The widest range needs a 64-bit result.
    EXPECT_EQ(IntRange(INT_MIN, INT_MAX).Length(), 4294967295LL);
    EXPECT_EQ(FloatRange(2.5f, -1.0f).Length(), 3.5f);
    EXPECT_EQ(FloatRange::Default().Max(), 1.0f);
    EXPECT_EQ(IntRange::Default().Max(), 1);

    Engine::ReadContext ctx;
    FloatRange read;
    Engine::FieldCodec<FloatRange>::Read(Engine::Json{{"min", 0.5}, {"max", 2}}, read, ctx);
    EXPECT_EQ(read.Min(), 0.5f);
    EXPECT_EQ(read.Max(), 2.0f);
    Engine::WriteContext wctx;
    IntRange back;
    // Writing and reading back must give the same ends, negative values included.
    Engine::FieldCodec<IntRange>::Read(Engine::FieldCodec<IntRange>::Write(IntRange(-3, 9), wctx), back, ctx);
    EXPECT_EQ(back.Min(), -3);
    EXPECT_EQ(back.Max(), 9);

    struct Bad {
        Engine::Json json;
        std::string at;
    };
    // An unknown field and a fraction where an integer is needed are reported at the field's own
    // path. An array in place of the object is an error of the whole value, so its path is empty.
    for (const Bad& c : {Bad{{{"min", 1}, {"mid", 2}}, "/mid"}, Bad{{{"min", 1.5}}, "/min"}, Bad{{1, 2}, ""}}) {
        IntRange range;
        try {
            Engine::FieldCodec<IntRange>::Read(c.json, range, ctx);
            // Reached only if the bad value was accepted without an exception.
            ADD_FAILURE() << c.json.dump() << " was read";
        } catch (const Engine::FieldError& e) {
            EXPECT_EQ(e.at, c.at) << c.json.dump() << ": " << e.what;
        }
    }
}

TEST(ConvertTest, LayerMasksGiveTheirLayerNumber) {
    // The result is the position of the set bit, so bit 11 gives 11 and the lowest bit gives 0. An
    // empty mask has no such position and throws.
    EXPECT_EQ(Convert::LayerMaskToInt(1u << 11), 11);
    EXPECT_EQ(Convert::LayerMaskToInt(1u), 0);
    EXPECT_EQ(Convert::LayerMaskToInt(1u << 31), 31);
    EXPECT_THROW(Convert::LayerMaskToInt(0), std::invalid_argument);
}

TEST(ConvertTest, ScaleToUnitMeasuresTheFirstColliderInTheModelsOwnUnits) {
    Engine::RegisterEngineComponents();
    const Engine::Json box = {{"type", "BoxCollider"}, {"size", {1, 2, 3}}};
    const Engine::Json model = {{"name", "Model"}, {"scale", {2, 4, 1}}, {"children", {{{"name", "Body"}, {"components", {box}}}}}};
    const Engine::Json bare = {{"name", "Bare"}, {"children", {{{"name", "Child"}}}}};
    TestSupport::TestWorld world(TestSupport::Scenes{{{"objects", {model, bare}}}});
    world.Load(0);
    // Half of the collider's size (1, 2, 3), found on a child. The model's scale of (2, 4, 1) is
    // left out; with it the result would be (1, 4, 1.5).
    const glm::vec3 half = Convert::ScaleToUnit(*world.Runtime().Find("Model"));
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.y, 1.0f);
    EXPECT_FLOAT_EQ(half.z, 1.5f);
    try {
        // Bare has a child, so the search goes through the tree before it gives up, and the
        // message names the object it started from.
        Convert::ScaleToUnit(*world.Runtime().Find("Bare"));
        ADD_FAILURE() << "measured an object without a collider";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Bare' and its children have no collider"), std::string::npos) << e.what();
    }
}

TEST(IDisposableExtensionsTest, AddRangeHandsEverySubscriptionToTheBagInOrder) {
    Engine::Rx::Subject<int> source;
    std::vector<int> seen;
    std::vector<Engine::Rx::Subscription> subscriptions;
    // The id is captured by value because the loop variable is gone by the time the callbacks run.
    for (int id = 1; id <= 3; ++id) subscriptions.push_back(source.Subscribe([&seen, id](int) { seen.push_back(id); }));
    {
        Engine::Rx::SubscriptionBag bag;
        IDisposableExtensions::AddRange(bag, subscriptions);
        EXPECT_EQ(bag.Count(), 3u);
        source.OnNext(0);
    }
    // The vector outlives the bag, so the silence here shows that the bag owned the subscriptions:
    // a second round would have made the list 1, 2, 3, 1, 2, 3.
    source.OnNext(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "ended with the bag";
}

}  // namespace
