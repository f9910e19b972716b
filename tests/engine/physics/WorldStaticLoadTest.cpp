#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/World.h"

namespace Engine::Physics {
namespace {

using namespace Test;
using Events = std::vector<ContactEvent>;

// Unit tiles two metres apart in three lanes along +Z, added as a level load adds them, and a
// kinematic hero box that visits them one by one.
struct TiledTrack {
    World world;
    BodyId hero = world.AddBody(Kinematic(), At({0, 10, 0}));
    ColliderId heroBox = world.AddCollider(BoxDesc({0.5f, 0.5f, 0.5f}), hero, Pose{});
    std::vector<ColliderId> tiles;
    std::vector<glm::vec3> places;

    void AddTiles(int count) {
        for (int i = 0; i < count; ++i) {
            const int k = static_cast<int>(places.size());
            const glm::vec3 p{2.0f * static_cast<float>(k % 3 - 1), 0, 2.0f * static_cast<float>(k / 3)};
            tiles.push_back(world.AddCollider(BoxDesc({1, 1, 1}), NoBody, At(p)));
            places.push_back(p);
        }
    }

    // Puts the hero on tile `i` (resting on it) and steps.
    Events Visit(std::size_t i) {
        world.SetBodyPose(hero, At(places[i] + glm::vec3(0, 0.75f, 0)));
        return StepEvents(world, Dt);
    }
};

TEST(PhysicsStaticLoad, CollidersAddedInBulkOrOneByOnePairWithBodies) {
    TiledTrack t;
    t.AddTiles(600);
    for (std::size_t i = 0; i < t.tiles.size(); ++i) {
        const Events events = t.Visit(i);
        const Events expected = i == 0 ? Events{{t.heroBox, t.tiles[i], true, false}}
                                       : Events{{t.heroBox, t.tiles[i - 1], false, false}, {t.heroBox, t.tiles[i], true, false}};
        ASSERT_EQ(events, expected) << "tile " << i;
    }

    // A second load further on, a few single ones, and every third tile of the first gone.
    t.AddTiles(300);
    t.AddTiles(1);
    t.world.Step(Dt);
    t.AddTiles(2);
    for (std::size_t i = 0; i < 600; i += 3) t.world.RemoveCollider(t.tiles[i]);
    for (std::size_t i = 0; i < t.tiles.size(); ++i) {
        t.Visit(i);
        EXPECT_EQ(t.world.Touching(t.tiles[i], t.heroBox), i >= 600 || i % 3 != 0) << "tile " << i;
    }

    // The bulk-built tiles hold dynamic bodies up as well.
    const BodyId cube = t.world.AddBody(BodyDesc{}, At(t.places[700] + glm::vec3(0, 2, 0)));
    t.world.AddCollider(BoxDesc({0.5f, 0.5f, 0.5f}), cube, Pose{});
    for (int i = 0; i < 120; ++i) t.world.Step(Dt);
    EXPECT_NEAR(t.world.BodyPose(cube).position.y, t.places[700].y + 0.75f, 0.02f);
}

}  // namespace
}  // namespace Engine::Physics
