// The coil construction tools: the skein positions a template unit gives inside its coil, the one-
// and the many-layered fill, and the spiral drawer's points and cross-section.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/components/SplineComponent.h"
#include "stack/MultilayerSkeinFiller.h"
#include "stack/OneLayerSkeinFiller.h"
#include "stack/SkeinPositions.h"
#include "stack/SpiralDrawer.h"
#include "tests/stack/CoilScene.h"

namespace {

using nlohmann::json;
using Quib::Stack::StackSettings;

// A coil of world height `coilHeight` and, beside it, a unit of local y `unitY` and scale
// `unitScale` under a "Skein" parent.
struct SkeinSetup {
    // Negative means below the middle, which leaves room to stack up to the mirrored height, here
    // +2.
    float unitY = -2.0f;
    glm::vec3 unitScale{1.2f, 0.5f, 1.2f};
    float coilHeight = 4.0f;  // 8 unit heights of 0.5
    // The number of layers in the multilayer fill.
    int thickness = 3;
    // False leaves the template reference out of the settings, for the test of the failing fill.
    bool zeroPoint = true;
};

class SkeinTest : public ::testing::Test {
protected:
    // A test may call this repeatedly: each call adds a fresh scene to the same world and points
    // roots at it, while the earlier objects stay where they are.
    void Build(const SkeinSetup& s) {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Global();
        Engine::RegisterEngineComponents(types);
        Flow::RegisterTypes(types);
        Quib::Stack::RegisterTypes(types);
        json settings = {{"type", "StackSettings"}, {"thickness", s.thickness}, {"coil", "#coil:Transform"}};
        if (s.zeroPoint) settings["zeroPoint"] = "#unit:MeshRenderer";
        // Both roots go into one call because the settings on the first refer by id to the unit
        // under the second. Their order matters too: roots[0] is the coil and roots[1] the unit's
        // parent.
        const json objects = json::array(
            {{{"name", "Coil"}, {"id", "coil"}, {"scale", {1, s.coilHeight, 1}}, {"components", {settings}}},
             {{"name", "Skein"},
              {"children",
               {{{"name", "Unit"},
                 {"id", "unit"},
                 {"position", {0.5, s.unitY, 0}},
                 {"scale", {s.unitScale.x, s.unitScale.y, s.unitScale.z}},
                 {"components", {{{"type", "MeshFilter"}, {"mesh", "Box"}}, {{"type", "MeshRenderer"}}}}}}}}});
        roots = world.Runtime().InstantiateJson(objects, "skein.json");
    }
    const StackSettings& Settings() { return *roots[0]->Get<StackSettings>(); }
    // Relies on the template staying the first child, also after a fill has added its copies under
    // the same parent.
    Engine::GameObject& Unit() { return roots[1]->GetTransform().Children()[0]->GetGameObject(); }
    // Returns the y values in order and checks on the way that x and z are still the unit's own.
    // The parent has no position or scale, so local and world positions can both be passed in.
    std::vector<float> Heights(const std::vector<glm::vec3>& positions) {
        std::vector<float> out;
        for (const glm::vec3& p : positions) {
            EXPECT_EQ(p.x, 0.5f);
            EXPECT_EQ(p.z, 0.0f);
            out.push_back(p.y);
        }
        return out;
    }

    TestSupport::TestWorld world;
    std::vector<Engine::GameObject*> roots;
};

TEST_F(SkeinTest, PositionsStackUpwardsByUnitHeightsToTheMirrorHeightAndNoMoreThanFit) {
    struct Row {
        SkeinSetup setup;
        std::vector<float> heights;
    };
    // The expected heights are 1 apart, and two limits apply. In the first row 4 / 0.5 = 8 would
    // fit, but the mirror height +2 ends the stack after five. In the third the mirror height is
    // +5, but 2 / 0.5 = 4 fit, so it ends at -2.
    const std::vector<Row> rows = {
        {{}, {-2, -1, 0, 1, 2}},
        {{.unitY = 2.0f}, {2}},                       // above the middle: only itself
        {{.unitY = -5.0f, .coilHeight = 2.0f}, {-5, -4, -3, -2}},  // 4 fit
        {{.coilHeight = 0.7f}, {-2}},                 // 1.4 rounds to 1: fewer than two fit
        {{.coilHeight = 0.75f}, {-2, -1}},            // 1.5 rounds to the even 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "unit y " << row.setup.unitY << ", coil " << row.setup.coilHeight);
        Build(row.setup);
        // Exact comparison works because the heights are small whole numbers, which floats hold
        // without error.
        EXPECT_EQ(Heights(Quib::Stack::SkeinPositions(Unit().GetTransform(), roots[0]->GetTransform())), row.heights);
    }
}

std::vector<std::string> Names(const std::vector<Engine::GameObject*>& objects) {
    std::vector<std::string> out;
    for (const Engine::GameObject* o : objects) out.push_back(o->Name());
    return out;
}

TEST_F(SkeinTest, OneLayerFillCopiesTheUnitToEveryPositionAndHidesTheTemplate) {
    Build({});
    const auto copies = Quib::Stack::OneLayerSkeinFiller().FillSkein(Settings());
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"Unit 0", "Unit 1", "Unit 2", "Unit 3", "Unit 4"}));
    // The first and last copies are enough here, as they pin both ends of the range from -2 to its
    // mirror 2.
    EXPECT_EQ(Heights({copies[0]->GetTransform().LocalPosition(), copies[4]->GetTransform().LocalPosition()}),
              (std::vector<float>{-2, 2}));
    for (const Engine::GameObject* copy : copies) {
        EXPECT_EQ(copy->GetTransform().Parent(), &roots[1]->GetTransform());
        EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(1.2f, 0.5f, 1.2f));
        // The copies must be active even though their template ends up inactive.
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_NE(copy->Get<Engine::Graphics::MeshRenderer>(), nullptr);
    }
    EXPECT_FALSE(Unit().ActiveSelf());
}

TEST_F(SkeinTest, MultilayerFillWidensEachLayerAcrossTheCoilAndNumbersOnAcrossFills) {
    Build({});
    // Kept in a variable because the numbering lives in the filler and has to carry over to the
    // second fill below.
    Quib::Stack::MultilayerSkeinFiller filler;
    const auto copies = filler.FillSkein(Settings());
    ASSERT_EQ(copies.size(), 15u);  // 3 layers of 5
    // Each layer is wider by the unit's x scale less the coil's (1.2 - 1).
    const float widths[] = {1.2f, 1.4f, 1.6f};
    // Copies come layer by layer, bottom to top: i / 5 is the layer and i % 5 the place in it.
    // Copy 7 is in layer 1 at place 2, so it is 1.4 wide and sits at y = 0.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const glm::vec3 scale = copies[i]->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, widths[i / 5]) << i;
        EXPECT_FLOAT_EQ(scale.z, widths[i / 5]) << i;
        // Layers widen in x and z only; the height stays the unit's.
        EXPECT_EQ(scale.y, 0.5f);
        EXPECT_EQ(copies[i]->GetTransform().LocalPosition().y, -2.0f + static_cast<float>(i % 5)) << i;
        EXPECT_EQ(copies[i]->Name(), "Unit " + std::to_string(i));
    }
    EXPECT_FALSE(Unit().ActiveSelf());
    // The first fill used numbers 0 to 14. This one also shows that a template hidden by an
    // earlier fill can still be filled from.
    EXPECT_EQ(filler.FillSkein(Settings()).front()->Name(), "Unit 15");
}

TEST_F(SkeinTest, AFillWithoutItsTemplateUnitSaysWhatIsMissing) {
    Build({.zeroPoint = false});
    // The inner catch checks the message and the outer macro checks the type. A fill that throws
    // nothing, or another type, fails at the macro.
    EXPECT_THROW(
        {
            try {
                Quib::Stack::OneLayerSkeinFiller().FillSkein(Settings());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("zeroPoint"), std::string::npos) << e.what();
                // Without the rethrow the macro would see no exception and fail.
                throw;
            }
        },
        std::runtime_error);
}

TEST(SpiralDrawerTest, DrawsEveryStepthDegreeOfTheSpiralInTheWorldXYPlaneAndSizesTheMesh) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Global();
    Engine::RegisterEngineComponents(types);
    Quib::Stack::RegisterTypes(types);
    TestSupport::TestWorld world;
    const json drawer = {{"type", "SpiralDrawer"},
                         {"spiralLength", 360},
                         {"step", 30},
                         {"startingPointDistanceFromCenter", 1},
                         {"distanceBetweenTurns", 0.5},
                         {"width", 0.2},
                         {"thickness", 0.3}};
    // Two placeholder points; the count of 12 below shows that drawing replaces them instead of
    // appending.
    const json line = {{"type", "Spline"}, {"points", {{0, 0, 0}, {1, 0, 0}}}};
    const json mesh = {{"name", "Mesh"}, {"components", json::array({{{"type", "SplineMesh"}}})}};
    // The position is off the origin and the rotation is not identity, so the checks can tell
    // world from local points and see the rotation being reset.
    const json spiral = {{"name", "Spiral"},
                         {"position", {1, 2, 3}},
                         {"rotation", {0, 40, 10}},
                         {"components", json::array({line, drawer})},
                         {"children", json::array({mesh})}};
    Engine::GameObject& object = *world.Runtime().InstantiateJson(json::array({spiral}), "spiral.json").front();
    // No frame runs after this call, so the points and the mesh size must be in place when it
    // returns.
    object.Get<Quib::Stack::SpiralDrawer>()->Draw();

    EXPECT_EQ(object.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    const auto& points = object.Get<Engine::Splines::SplineComponent>()->World().Points();
    // 360 / 30 = 12 points, with the end angle itself left out.
    ASSERT_EQ(points.size(), 12u);  // 0°, 30°, ... 330°
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The radius grows with the angle in radians, not per full turn. At i = 3 the angle is
        // 1.5708, so r = 1 + 1.5708 * 0.5 = 1.7854 and the point lies at about (1, 3.7854, 3).
        const float a = static_cast<float>(i) * 30.0f * 3.1415927f / 180.0f;
        const float r = 1.0f + a * 0.5f;
        EXPECT_NEAR(points[i].position.x, 1.0f + std::cos(a) * r, 1e-5f) << i;
        EXPECT_NEAR(points[i].position.y, 2.0f + std::sin(a) * r, 1e-5f) << i;
        EXPECT_NEAR(points[i].position.z, 3.0f, 1e-5f) << i;
        // Each normal faces along negative z, square to the plane of the spiral.
        EXPECT_NEAR(points[i].normal.z, -1.0f, 1e-5f) << i;
    }
    const auto* splineMesh = object.GetTransform().Children()[0]->GetGameObject().Get<Engine::Splines::SplineMeshComponent>();
    // Thickness goes to x and width to y, the reverse of the order in which the drawer's settings
    // list them.
    EXPECT_EQ(splineMesh->MinScale(0), glm::vec3(0.3f, 0.2f, 1.0f));
}

}  // namespace
