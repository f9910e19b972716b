// The hero's thread count: its maximum from the coil's size, the empty announcement once per drop
// to zero, the link message on the first frame, and adding up to the maximum with one effect copy
// played per call (finished copies reused), each unit mirrored by one call on the drawn coil.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/fx/components/ParticleSystemComponent.h"
#include "flow/effects/ParticleEffectSwitch.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"
#include "stack/QuillingMirrorSplineStack.h"
#include "tests/stack/CoilScene.h"

namespace {

using namespace CoilTest;
using Quib::Collectibles::Message::HeroStackLinkMessage;
using Quib::Hero::HeroStack;
using Quib::Hero::Message::HeroStackIsEmptyMessage;
using Quib::Stack::QuillingMirrorSplineStack;
using Zelmaron::MessageExtension;
using Zelmaron::Effects::ParticleEffectSwitch;

class HeroStackTest : public ::testing::Test {
protected:
    void Build(CoilSetup setup = {}) {
        coil = std::make_unique<CoilWorld>(setup);  // resets the bus
        bag.Add(MessageExtension::Receive<HeroStackIsEmptyMessage>().Subscribe([this](const HeroStackIsEmptyMessage&) {
            ++empties;
            countWhenEmptied = hero->CurrentStackCount();
        }));
        bag.Add(MessageExtension::Receive<HeroStackLinkMessage>().Subscribe([this](const HeroStackLinkMessage& m) {
            links.push_back(m.Stack());
            if (onLink) onLink(*m.Stack());
        }));
        hero = coil->stack->Get<HeroStack>();
    }
    const QuillingMirrorSplineStack& Visual() const {
        return static_cast<const QuillingMirrorSplineStack&>(hero->VisualStack());
    }
    void Settle() {
        for (int i = 0; i < 3000 && Visual().IsRunning(); ++i) coil->Frames(1);
    }
    std::vector<ParticleEffectSwitch*> Effects() { return coil->stack->GetAllInChildren<ParticleEffectSwitch>(); }
    std::size_t Playing() {
        std::size_t n = 0;
        for (ParticleEffectSwitch* effect : Effects()) n += effect->ParticleSystem()->IsPlaying() ? 1 : 0;
        return n;
    }

    std::unique_ptr<CoilWorld> coil;
    HeroStack* hero = nullptr;
    Engine::Rx::SubscriptionBag bag;
    int empties = 0;
    int countWhenEmptied = -1;
    std::vector<HeroStack*> links;
    std::function<void(HeroStack&)> onLink;
};

TEST_F(HeroStackTest, TheMaximumIsHalfTheMeshesOverThePerUnitSizeRoundedToEven) {
    struct Row {
        int meshes;
        double perUnit;
        int maximum;
    };
    for (const Row& row : {Row{21, 0.1, 105}, Row{5, 0.4, 6}, Row{3, 0.6, 2}, Row{20, 0.1, 100}}) {
        SCOPED_TRACE(std::to_string(row.meshes) + " meshes at " + std::to_string(row.perUnit));
        Build({.meshes = row.meshes, .perUnit = row.perUnit});
        EXPECT_EQ(hero->MaxNumberOfThreads(), row.maximum);
        EXPECT_EQ(Visual().PairCount(), row.meshes / 2);
    }
}

TEST_F(HeroStackTest, AnnouncesItselfOnItsFirstFrameWithTheEmptyAnnouncementAlreadyWired) {
    Build();
    // Whoever learns of the stack from the link can empty it and hear about it.
    onLink = [](HeroStack& stack) {
        stack.AddThread(1);
        EXPECT_TRUE(stack.TryRemove());
    };
    EXPECT_TRUE(links.empty()) << "published on creation";
    coil->Frames(1);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], hero);
    EXPECT_EQ(empties, 1);
    coil->Frames(3);
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(HeroStackTest, TheEmptyAnnouncementComesOncePerDropToZeroInsideTheRemoval) {
    Build();
    coil->Frames(1);
    EXPECT_EQ(empties, 0);  // the initial zero is not a drop

    EXPECT_FALSE(hero->TryRemove());
    EXPECT_EQ(empties, 0);
    EXPECT_FALSE(Visual().IsRunning()) << "an empty removal touched the coil";

    hero->AddThread(2);
    EXPECT_TRUE(hero->TryRemove());
    EXPECT_EQ(empties, 0);
    EXPECT_TRUE(hero->TryRemove());
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(countWhenEmptied, 0);
    EXPECT_FALSE(hero->TryRemove());
    EXPECT_EQ(empties, 1);

    hero->AddThread(1);
    EXPECT_TRUE(hero->TryRemove());
    EXPECT_EQ(empties, 2);
    Settle();
    for (std::size_t i = 0; i < coil->meshes.size(); ++i) EXPECT_FALSE(coil->Shown(i)) << "mesh " << i;
}

TEST_F(HeroStackTest, ThreadsGivenBeforeTheFirstFrameStillAnnounceTheirDropToZero) {
    Build();
    hero->AddThread(2);  // e.g. from another component's start, ahead of the stack's own
    coil->Frames(1);
    EXPECT_TRUE(hero->TryRemove());
    EXPECT_TRUE(hero->TryRemove());
    EXPECT_EQ(empties, 1);
}

TEST_F(HeroStackTest, AddingStopsAtTheMaximumAndEveryCallPlaysOneEffectCopy) {
    Build({.meshes = 20, .perUnit = 0.1});
    coil->Frames(1);
    ASSERT_EQ(hero->MaxNumberOfThreads(), 100);
    // The effect and the copies that stay, made at load: playing one makes none.
    const std::size_t warm = 1u + 1u + HeroStack::kSpareEffectCopies;
    ASSERT_EQ(Effects().size(), warm);

    hero->AddThread(98);
    ASSERT_EQ(Effects().size(), warm);
    EXPECT_EQ(Playing(), 1u);
    Settle();
    ASSERT_EQ(hero->CurrentStackCount(), 98);

    hero->AddThread(5);
    EXPECT_EQ(hero->CurrentStackCount(), 100);
    EXPECT_TRUE(Visual().IsRunning());
    EXPECT_EQ(Visual().QueuedChanges(), 1u) << "two units, two calls on the coil";
    EXPECT_EQ(Playing(), 1u);
    Settle();
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_TRUE(coil->Shown(i)) << i;
        EXPECT_FLOAT_EQ(coil->Clip(i), 1.0f) << i;
    }

    for (int nothing : {0, -3}) {
        SCOPED_TRACE(nothing);
        const std::size_t before = Playing();
        hero->AddThread(nothing);
        EXPECT_EQ(hero->CurrentStackCount(), 100);
        EXPECT_FALSE(Visual().IsRunning());
        EXPECT_EQ(Playing(), before + 1);
    }

    // Copies stand where the effect is, unrotated, beside it under the same parent; the effect
    // itself never plays.
    const auto effects = Effects();
    Engine::Transform& original = effects.front()->GetTransform();
    EXPECT_FALSE(effects.front()->ParticleSystem()->IsPlaying());
    for (std::size_t i = 1; i < effects.size(); ++i) {
        Engine::Transform& copy = effects[i]->GetTransform();
        EXPECT_EQ(copy.Parent(), original.Parent());
        EXPECT_NEAR(glm::distance(copy.Position(), original.Position()), 0.0f, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(copy.Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    }
}

// A copy plays for about a second (1 s particles): collecting every 8 frames keeps about eight
// playing, and a burst of copies in one frame shrinks back to a few spares once they finish.
TEST_F(HeroStackTest, EffectCopiesAreReusedOnceFinishedSoTheirNumberStaysBounded) {
    Build();
    coil->Frames(1);
    std::size_t most = 0;
    for (int call = 0; call < 400; ++call) {
        const std::size_t before = Playing();
        hero->AddThread(1);
        ASSERT_EQ(Playing(), before + 1) << "call " << call;
        most = std::max(most, Effects().size());
        coil->Frames(8);
    }
    EXPECT_LE(most, 1u + 10u) << "the effect and about one second of copies";

    coil->Frames(100);
    ASSERT_EQ(Playing(), 0u);
    for (int call = 0; call < 30; ++call) hero->AddThread(1);
    EXPECT_EQ(Playing(), 30u);
    coil->Frames(100);
    EXPECT_EQ(Playing(), 0u);
    hero->AddThread(1);
    coil->Frames(1);  // destruction takes effect at the end of the frame
    EXPECT_EQ(Effects().size(), 1u + 1u + HeroStack::kSpareEffectCopies);
    EXPECT_EQ(Playing(), 1u);
}

// The coil's tween outlives none of what it draws on: whatever goes first mid-change, later
// frames touch nothing freed (the sanitizer build checks this).
TEST_F(HeroStackTest, DestroyingPartsOfTheHeroMidChangeIsSafe) {
    for (const char* gone : {"Stack", "Seg0", "Coil"}) {
        SCOPED_TRACE(gone);
        Build();
        coil->Frames(1);
        hero->AddThread(3);
        coil->Frames(2);
        coil->Runtime().Destroy(*coil->Runtime().Find(gone));
        coil->Frames(60);
        if (std::string(gone) == "Seg0") {
            EXPECT_TRUE(hero->TryRemove());
            coil->Frames(60);
            EXPECT_EQ(hero->CurrentStackCount(), 2);
        }
    }
}

}  // namespace
