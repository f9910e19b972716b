// The two pools: the stack of copies that refills in batches and renames its copies, and the
// scene pool with its first-in first-out queue, its pooled objects and the scene's Instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/CaptureSink.h"
#include "kit/KitTypes.h"
#include "kit/pool/ExamplePool.h"
#include "kit/pool/ExamplePoolObject.h"
#include "kit/pool/GenericPool.h"
#include "engine/EngineComponents.h"
#include "tests/support/TestWorld.h"

namespace Zelmaron::Pool {
namespace {

using nlohmann::json;

// An empty component, enough to give the generic pool a type to copy and return.
class Piece final : public Engine::Component {};

// The template is inactive and carries an id, which the pools use to refer to it, as in
// "#ball:ExamplePoolObject".
json Ball(const std::string& id) {
    return {{"name", "Ball"}, {"id", id}, {"active", false}, {"components", {{{"type", "ExamplePoolObject"}}}}};
}
json PoolAt(const std::string& name, const std::string& templateRef, int size) {
    return {{"name", name},
            {"components", {{{"type", "ExamplePool"}, {"poolObjectTemplate", templateRef}, {"poolSize", size}}}}};
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes name their components by strings, so the types are registered before a test
        // builds and loads one.
        Engine::RegisterEngineComponents();
        Zelmaron::RegisterTypes(Engine::TypeRegistry::Global());
        Engine::TypeRegistry::Global().Component<Piece>("PoolTestPiece");
    }
    // Loads only the first of the given scenes; a test that passes more loads the others itself.
    void Build(const TestSupport::Scenes& scenes) {
        world = std::make_unique<TestSupport::TestWorld>(scenes);
        world->Load(0);
    }
    // Dereferences the result without a check, so use it only for names the loaded scene holds.
    Engine::GameObject& Find(const char* name) { return *world->Runtime().Find(name); }
    // Gives a snapshot of the direct children in their order. Copies made later do not appear in
    // it, so tests call it again to count growth.
    static std::vector<Engine::GameObject*> Children(const Engine::GameObject& parent) {
        std::vector<Engine::GameObject*> out;
        for (Engine::Transform* child : parent.GetTransform().Children()) out.push_back(&child->GetGameObject());
        return out;
    }

    std::unique_ptr<TestSupport::TestWorld> world;
};

TEST_F(PoolTest, GenericPoolRefillsADryStackInOneBatchOfNumberedCopiesAndHandsOutTheLast) {
    // The parent is both moved and turned. A copy that kept the original's numbers as its local
    // pose would end up somewhere else, so the pose checks below prove that the world pose is
    // kept.
    Build({{{"objects",
             {{{"name", "Piece"}, {"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}, {"components", {{{"type", "PoolTestPiece"}}}}},
              {{"name", "Parent"}, {"position", {10, 0, 0}}, {"rotation", {0, -45, 0}}}}}}});
    Engine::GameObject& original = Find("Piece");
    Engine::GameObject& parent = Find("Parent");
    // The pool starts with 0 copies and makes 10 whenever it runs dry.
    GenericPool<Piece> pool(0, *original.Get<Piece>(), &parent.GetTransform(), 10);
    EXPECT_TRUE(Children(parent).empty()) << "nothing made before the first request";

    Piece* handed = pool.GetFromPool();
    ASSERT_NE(handed, nullptr);
    // Copies 0 to 9 are stacked in the order they are made, so number 9 lies on top and goes out
    // first.
    EXPECT_EQ(handed->GetGameObject().Name(), "Piece: 9");
    EXPECT_FALSE(handed->GetGameObject().ActiveSelf()) << "the caller activates it";
    const auto copies = Children(parent);
    ASSERT_EQ(copies.size(), 10u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->Name(), "Piece: " + std::to_string(i));
        EXPECT_FALSE(copies[i]->ActiveSelf());
        EXPECT_LT(glm::distance(copies[i]->GetTransform().Position(), original.GetTransform().Position()), 1e-4f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped.
        EXPECT_GT(std::abs(glm::dot(copies[i]->GetTransform().Rotation(), original.GetTransform().Rotation())), 0.9999f);
    }
    std::vector<std::string> idle;
    for (Piece* p : pool) idle.push_back(p->GetGameObject().Name());
    EXPECT_EQ(idle.front(), "Piece: 8") << "enumeration is top first";
    EXPECT_EQ(idle.back(), "Piece: 0");
    EXPECT_EQ(idle.size(), 9u);
}

TEST_F(PoolTest, GenericPoolStacksAReturnedCopyOnceAndHandsItOutNext) {
    Build({{{"objects", {{{"name", "Piece"}, {"components", {{{"type", "PoolTestPiece"}}}}}}}}});
    Engine::GameObject& original = Find("Piece");
    // Two copies are made at once and later batches hold four. There is no parent here.
    GenericPool<Piece> pool(2, *original.Get<Piece>(), nullptr, 4);  // "Piece: 0", "Piece: 1"
    // The top of the stack goes first, so this is "Piece: 1" and the next one is "Piece: 0".
    Piece* first = pool.GetFromPool();
    Piece* second = pool.GetFromPool();
    first->GetGameObject().SetActive(true);
    pool.ReturnToPool(*first);
    // The second return must not stack the copy again, or two later requests would get the same
    // object.
    pool.ReturnToPool(*first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    int idle = 0;
    for (Piece* p : pool) idle += p == first ? 1 : 0;
    EXPECT_EQ(idle, 1);
    // This empties the stack again, since the second copy was never returned. The request after
    // the name check therefore starts a batch numbered 2 to 5, with 5 on top.
    EXPECT_EQ(pool.GetFromPool(), first);
    EXPECT_EQ(second->GetGameObject().Name(), "Piece: 0");
    // Dry again: a batch of four more, numbered on from 2.
    EXPECT_EQ(pool.GetFromPool()->GetGameObject().Name(), "Piece: 5");
}

TEST_F(PoolTest, AbstractPoolFillsOnCreationHandsOutTheOldestTurnedOnAndGrowsByOne) {
    // Two pools share one template: one is filled with two copies, the other has size 0 and must
    // make its first copy on request.
    Build({{{"objects", {Ball("ball"), PoolAt("Pool", "#ball:ExamplePoolObject", 2), PoolAt("Empty", "#ball:ExamplePoolObject", 0)}}}});
    ExamplePool& pool = *Find("Pool").Get<ExamplePool>();
    const auto filled = Children(Find("Pool"));
    ASSERT_EQ(filled.size(), 2u);
    for (auto* o : filled) EXPECT_FALSE(o->ActiveSelf());

    PoolObject* a = pool.Get();
    PoolObject* b = pool.Get();
    EXPECT_EQ(&a->GetGameObject(), filled[0]) << "first in, first out";
    EXPECT_EQ(&b->GetGameObject(), filled[1]);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    a->TurnOff();
    a->TurnOff();  // idle already: queued once
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    // The other copy is still out, so the queue held this one alone. Had the double turn-off
    // queued it twice, the next request would return it again and the pool would not grow to
    // three.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(Children(Find("Pool")).size(), 2u);
    PoolObject* grown = pool.Get();
    EXPECT_EQ(Children(Find("Pool")).size(), 3u) << "an empty queue makes exactly one";
    EXPECT_TRUE(grown->GetGameObject().ActiveSelf());

    ExamplePool& empty = *Find("Empty").Get<ExamplePool>();
    EXPECT_TRUE(Children(Find("Empty")).empty());
    PoolObject* made = empty.Get();
    ASSERT_NE(made, nullptr);
    // A copy made on demand is turned on just like one taken from the queue, although the template
    // itself is inactive.
    EXPECT_TRUE(made->GetGameObject().ActiveSelf());
    EXPECT_EQ(Children(Find("Empty")).size(), 1u);
}

// The template reference points at the object that carries the pool, so a copy of it would contain
// a pool again. The pool reports this and makes no copies, despite its size of 3.
TEST_F(PoolTest, AbstractPoolRefusesATemplateThatHoldsThePool) {
    // Listens before the scene is built, because the pool fills, and here refuses, while the scene
    // loads.
    Engine::Log::CaptureSink log;
    Build({{{"objects",
             {{{"name", "Pool"},
               {"id", "pool"},
               {"components",
                {{{"type", "ExamplePool"}, {"poolObjectTemplate", "#pool:ExamplePoolObject"}, {"poolSize", 3}},
                 {{"type", "ExamplePoolObject"}}}}}}}}});
    EXPECT_TRUE(Children(Find("Pool")).empty());
    EXPECT_TRUE(log.Contains("pool 'Pool': its template 'Pool' is the pool's own object or above it"));
}

TEST_F(PoolTest, InstanceIsTheFirstLivePoolAndPassesToTheNextScenesPool) {
    // Each scene brings its own template under the same id, so the second one's pool does not
    // depend on objects of the first.
    Build({{{"objects", {Ball("ball"), PoolAt("First", "#ball:ExamplePoolObject", 1)}}},
           {{"objects", {Ball("ball"), PoolAt("Next", "#ball:ExamplePoolObject", 1)}}}});
    ExamplePool* first = Find("First").Get<ExamplePool>();
    EXPECT_EQ(ExamplePool::Instance(), first);

    world->Runtime().InstantiateJson(json::array({Ball("ball"), PoolAt("Second", "#ball:ExamplePoolObject", 1)}), "second.json");
    // Proves that the second pool really exists. Without it, an unchanged instance could simply
    // mean that nothing was created.
    ASSERT_NE(world->Runtime().Find("Second"), nullptr);
    EXPECT_EQ(ExamplePool::Instance(), first) << "a live pool is not replaced";

    // Loading the next scene destroys the first one, so the pointer taken from it must not be
    // followed after this call.
    world->Load(1);
    EXPECT_EQ(ExamplePool::Instance(), Find("Next").Get<ExamplePool>()) << "the destroyed scene's pool is";
}

}  // namespace
}  // namespace Zelmaron::Pool
