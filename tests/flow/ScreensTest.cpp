// The screens as a player meets them, on the fixture level with the shipped UI template: the tap
// hint, the run's HUD, a win and Next (with the wrap to level 1), a loss and Retry, the reload
// key, one end only, pausing by hand and when the window loses the focus, coins kept across
// restarts, and the floating thread changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/CaptureSink.h"
#include "engine/render/components/TextLabel.h"
#include "engine/ui/components/Text.h"
#include "flow/coins/CoinWallet.h"
#include "flow/run/FinalGameState.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "kit/bus/ServiceMessages.h"
#include "stack/HeroStack.h"
#include "tests/flow/ScreensWorld.h"

namespace {

using FlowTest::ScreensWorld;
using Zelmaron::Game::Runtime::FinalGameState;

// A missing object or one without a Text gives "<no text>", so an expected empty string is met
// only by a label that exists and is empty.
std::string TextAt(ScreensWorld& world, const std::string& path) {
    Engine::GameObject* o = world.Ui(path);
    const auto* text = o ? o->Get<Engine::Ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Goes over the bus, not to the wallet directly; the HUD shows the new total with no frame in
// between.
void AddCoins(int value) { Zelmaron::MessageExtension::Publish(Quib::Collectibles::Message::AddCoinsMessage(value)); }

TEST(Screens, TheTapHintGivesWayToTheRunHudAtTheFirstTap) {
    ScreensWorld world;
    EXPECT_EQ(TextAt(world, "Hud/Level"), "Level 1");
    EXPECT_TRUE(world.Shown("Hud/TapToPlay"));
    EXPECT_FALSE(world.Shown("Hud/Restart"));
    EXPECT_FALSE(world.Shown("Hud/Pause"));
    world.Tap();
    EXPECT_FALSE(world.Shown("Hud/TapToPlay"));
    for (const char* part : {"Hud/Level", "Hud/Progress", "Hud/Coins", "Hud/Restart", "Hud/Pause"}) {
        EXPECT_TRUE(world.Shown(part)) << part;
    }
    // The tap starts the run, and neither end screen may come with it.
    EXPECT_FALSE(world.Shown("Screens/Victory"));
    EXPECT_FALSE(world.Shown("Screens/Defeat"));
}

// Next reports the level won with the counter before it grows, then loads the next level; the
// last level wraps to scene 1 and the counter keeps growing.
TEST(Screens, AWinThenNextReportsTheLevelAndLoadsTheNextWrappingAfterTheLast) {
    ScreensWorld world;
    world.Tap();
    AddCoins(7);
    FinalGameState::Win();
    world.Seconds(2.3);  // the win delay, the panel's pop and the coins' count
    ASSERT_TRUE(world.Shown("Screens/Victory"));
    EXPECT_FALSE(world.Shown("Screens/Defeat"));
    EXPECT_FALSE(world.Shown("Hud/Restart")) << "the run's HUD goes at the end";
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Title"), "Level 1\ncomplete");
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Coins/Value"), "+7");

    ASSERT_TRUE(world.Click("Screens/Victory/Panel/Next"));
    world.Frame();
    EXPECT_TRUE(Contains(world.Reported(), "complete Zelmaron Analytics_LevelComplete_1"));
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 2);
    EXPECT_EQ(TextAt(world, "Hud/Level"), "Level 2");
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Coins/Value"), "") << "a new run has its own victory screen";

    world.Tap();
    FinalGameState::Win();
    world.Seconds(1.0);
    ASSERT_TRUE(world.Click("Screens/Victory/Panel/Next"));
    world.Seconds(2.2);
    const auto reported = world.Reported();
    EXPECT_TRUE(Contains(reported, "complete Zelmaron Analytics_LevelComplete_2"));
    EXPECT_TRUE(Contains(reported, "start Zelmaron Analytics_LevelStarted_3")) << "the counter keeps growing";
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 1);
    EXPECT_EQ(world.Store().GetInt("counter", -1), 3);
}

// A second action in the frame of the first (the reload key with the Next click) starts no
// second load: one level is counted, not two.
TEST(Screens, OneActionPerSceneLoad) {
    ScreensWorld world;
    world.Tap();
    FinalGameState::Win();
    world.Seconds(1.0);
    // Checked first, so that a missing button fails here and not as a lost click.
    Engine::GameObject* next = world.Ui("Screens/Victory/Panel/Next");
    ASSERT_NE(next, nullptr);
    int loads = 0;
    // The returned handle is kept in a local so that the counter stays connected; it goes out of
    // scope before loads, which the callback refers to.
    const auto counting = world.Runtime().SceneLoaded().Add([&loads](int, std::string) { ++loads; });
    ASSERT_TRUE(world.Click("Screens/Victory/Panel/Next"));
    world.Key('r');
    EXPECT_EQ(loads, 1);
    // One step up from 1. A second counted load would have made it 3.
    EXPECT_EQ(world.Store().GetInt("counter", -1), 2);
    // The first action wins: had the reload gone through, level 1 would be active.
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 2);
}

TEST(Screens, ALossThenRetryReloadsTheLevelAndReportsTheRestart) {
    ScreensWorld world;
    world.Seconds(2.2);  // the level's start is reported
    world.Tap();
    FinalGameState::Lose();
    world.Frames(30);
    ASSERT_TRUE(world.Shown("Screens/Defeat"));
    EXPECT_FALSE(world.Shown("Screens/Victory"));
    EXPECT_EQ(TextAt(world, "Screens/Defeat/Panel/Title"), "Level failed");
    EXPECT_EQ(world.Ui("Screens/Defeat/Panel")->GetTransform().LocalScale().x, 0.0f) << "the card waits while the hero falls";
    world.Seconds(1.2);
    ASSERT_TRUE(world.Click("Screens/Defeat/Panel/Retry"));
    world.Seconds(2.2);
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 1);
    EXPECT_EQ(world.Reported().back(), "fail Zelmaron Analytics_LevelRestart_1");
    EXPECT_FALSE(world.Shown("Screens/Defeat"));
    EXPECT_TRUE(world.Shown("Hud/TapToPlay"));
}

TEST(Screens, OnlyTheFirstEndOfTheRunPicksTheScreen) {
    struct Row {
        bool firstWin;
        const char* shown;
        const char* hidden;
    };
    // Both orders are tried, so a screen that favours wins or losses fails one of them.
    for (const Row& row : {Row{true, "Screens/Victory", "Screens/Defeat"}, Row{false, "Screens/Defeat", "Screens/Victory"}}) {
        ScreensWorld world;
        world.Tap();
        // Publishes the end message directly, which leaves out the win delay and sets the order
        // exactly. Both ends can really arrive in one run, when a defeat falls into the delay of a
        // victory.
        const auto end = [](bool win) { Zelmaron::MessageExtension::Publish(Zelmaron::Service::Message::EndGameMessage(win)); };
        end(row.firstWin);
        // The first end gets a frame to show its screen before the opposite one arrives.
        world.Frame();
        end(!row.firstWin);
        world.Frames(5);
        EXPECT_TRUE(world.Shown(row.shown)) << row.shown;
        EXPECT_FALSE(world.Shown(row.hidden)) << row.hidden;
    }
}

TEST(Screens, TheReloadKeyAndTheRestartButtonReloadAtEveryPress) {
    ScreensWorld world;
    int loads = 0;
    const auto counting = world.Runtime().SceneLoaded().Add([&loads](int, std::string) { ++loads; });
    world.Key('r');
    // Lets the load finish first, since a second action before that would be ignored.
    world.Frames(3);
    world.Key('r');
    world.Frames(3);
    EXPECT_EQ(loads, 2);
    // The Restart button is hidden until the first tap, while the reload key worked before it.
    world.Tap();
    ASSERT_TRUE(world.Click("Hud/Restart"));
    world.Frame();
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(world.Runtime().ActiveSceneIndex(), 1);
}

// Game time stands still while paused, whatever paused it, and the next tap on the overlay
// resumes; leaving the scene while paused never leaves the game paused.
TEST(Screens, PauseStopsGameTimeByHandAndWhenTheWindowLosesTheFocus) {
    ScreensWorld world;
    world.Tap();
    // Reads the game clock, which pausing stops; the frames run by Seconds go on regardless.
    const auto since = [&] { return world.Runtime().GetTime().SinceStart(); };

    world.Frame({{Engine::Input::InputEvent::Kind::FocusLost, {}, 0}});
    // Taken after the frame that lost the focus, so the pause is already in force and the clock
    // must stay exactly here.
    const double at = since();
    world.Seconds(1.0);
    EXPECT_TRUE(world.Shown("PauseCanvas/Overlay"));
    EXPECT_DOUBLE_EQ(since(), at);
    world.Frame({{Engine::Input::InputEvent::Kind::FocusGained, {}, 0}});
    world.Seconds(0.5);
    EXPECT_DOUBLE_EQ(since(), at) << "coming back does not resume by itself";
    ASSERT_TRUE(world.Click("PauseCanvas/Overlay/Backdrop"));
    world.Seconds(0.5);
    EXPECT_FALSE(world.Shown("PauseCanvas/Overlay"));
    // Half a second of frames was run; the margin leaves room for the frames it takes to resume.
    EXPECT_GT(since(), at + 0.4);

    ASSERT_TRUE(world.Click("Hud/Pause"));
    // The second way to pause, by the button, is measured in the same way as the first.
    const double paused = since();
    world.Seconds(0.5);
    EXPECT_DOUBLE_EQ(since(), paused);
    // Leaves the level from the overlay itself, without resuming first.
    ASSERT_TRUE(world.Click("PauseCanvas/Overlay/Panel/Restart"));
    world.Frame();
    EXPECT_FALSE(world.Runtime().GetTime().Paused());
    EXPECT_TRUE(world.Shown("Hud/TapToPlay")) << "the level came up again";

    world.Frame({{Engine::Input::InputEvent::Kind::FocusLost, {}, 0}});
    world.Frame({{Engine::Input::InputEvent::Kind::FocusGained, {}, 0}});
    // Makes sure the game is still paused after the focus came back, or the reload below would
    // prove nothing.
    ASSERT_TRUE(world.Runtime().GetTime().Paused());
    world.Key('r');
    world.Frame();
    EXPECT_FALSE(world.Runtime().GetTime().Paused()) << "a reload while paused";
}

// The finish pays: the run's coins times the gate's multiplier reach the total, the victory card
// counts them up from 0, names the gate and lights the run's stars, and the level keeps its best stars.
TEST(Screens, TheFinishPaysTheRunsCoinsByItsMultiplierAndTheCardShowsItsStars) {
    ScreensWorld world([](Engine::Store::KeyValueStore& store) { store.SetInt("coins", 10); });
    world.Tap();
    AddCoins(5);
    Zelmaron::MessageExtension::Publish(Quib::Hero::Message::FinishReachedMessage(3, 4, 3, 2));
    EXPECT_EQ(TextAt(world, "Hud/Coins/Value"), "25") << "paid at the finish: 5 coins x3";
    FinalGameState::Win();
    world.Seconds(1.0);
    const int counting = std::stoi(TextAt(world, "Screens/Victory/Panel/Coins/Value").substr(1));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 15) << "counting up";
    world.Seconds(1.3);
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Coins/Value"), "+15");
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Gate"), "Gate 3 of 4: coins x3");
    std::vector<bool> lit;
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        const auto* text = world.Runtime().Find(star)->Get<Engine::Ui::Text>();
        lit.push_back(text->Color().a > 0.9f);
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(world.Store().GetInt("stars1"), 2);

    // A poorer win of the same level keeps the best stars.
    world.Key('r');
    world.Frame();
    world.Tap();
    Zelmaron::MessageExtension::Publish(Quib::Hero::Message::FinishReachedMessage(0, 4, 1, 1));
    EXPECT_EQ(world.Store().GetInt("stars1"), 2);
    world.Host().Shutdown();
    EXPECT_EQ(Engine::Store::KeyValueStore(world.Store().DatabasePath().parent_path()).GetInt("coins"), 25);
}

TEST(Screens, CoinsAddUpAcrossRestartsAndTheVictoryShowsTheRunsOnly) {
    ScreensWorld world([](Engine::Store::KeyValueStore& store) { store.SetInt("coins", 40); });
    EXPECT_EQ(TextAt(world, "Hud/Coins/Value"), "40");
    AddCoins(5);
    EXPECT_EQ(TextAt(world, "Hud/Coins/Value"), "45");
    world.Key('r');
    world.Frame();
    EXPECT_EQ(TextAt(world, "Hud/Coins/Value"), "45") << "the total survives the restart";
    AddCoins(3);
    world.Tap();
    FinalGameState::Win();
    world.Seconds(2.3);
    EXPECT_EQ(TextAt(world, "Screens/Victory/Panel/Coins/Value"), "+3");
    world.Host().Shutdown();
    Engine::Store::KeyValueStore reopened(world.Store().DatabasePath().parent_path());
    EXPECT_EQ(reopened.GetInt("coins"), 48);
}

TEST(Screens, AStoredCoinTotalThatIsNoCountIsLoggedAndStartsFromZero) {
    using Stored = std::function<void(Engine::Store::KeyValueStore&)>;
    // Each row pairs a bad stored value with the words the log must use for it: a negative number
    // is shown plainly, a text in quotes.
    const std::vector<std::pair<Stored, const char*>> rows = {
        {[](Engine::Store::KeyValueStore& s) { s.SetInt("coins", -5); }, "is -5"},
        {[](Engine::Store::KeyValueStore& s) { s.SetString("coins", "lots"); }, "is 'lots'"},
    };
    for (const auto& [stored, described] : rows) {
        // Opened before the world, because the wallet complains while it starts.
        Engine::Log::CaptureSink log;
        ScreensWorld world(stored);
        EXPECT_TRUE(log.Contains(std::string("coin wallet: stored \"coins\" ") + described)) << described;
        EXPECT_EQ(TextAt(world, "Hud/Coins/Value"), "0") << described;
        AddCoins(2);
        // Counting starts from 0 and the bad value is overwritten: 2, not -5 + 2 = -3.
        EXPECT_EQ(world.Store().GetInt("coins"), 2) << described;
    }
}

// The count over the hero shows from the tap; a gate's +5 shows once as "+5"; changes the same way
// add up while they keep coming; a loss shows "−N", above or below the others, never over them.
TEST(Screens, ThreadChangesFloatOverTheHero) {
    ScreensWorld world;
    EXPECT_EQ(world.Ui("ThreadCount")->Get<Engine::Graphics::TextLabel>()->Text(), "") << "not before the run";
    world.Tap();
    EXPECT_EQ(world.Ui("ThreadCount")->Get<Engine::Graphics::TextLabel>()->Text(), "0");
    auto* stack = world.Runtime().Find("Stack")->Get<Quib::Hero::HeroStack>();
    ASSERT_NE(stack, nullptr);
    std::vector<float> heights;
    const auto popups = [&] {
        std::vector<std::string> shown;
        heights.clear();
        for (Engine::Transform* child : world.Ui("StackPopups")->GetTransform().Children()) {
            if (!child->GetGameObject().ActiveSelf()) continue;
            shown.push_back(child->GetGameObject().Get<Engine::Graphics::TextLabel>()->Text());
            heights.push_back(child->Position().y);
        }
        return shown;
    };
    stack->AddThread(5);
    world.Frame();
    EXPECT_EQ(popups(), std::vector<std::string>{"+5"});
    stack->AddThread(3);
    world.Frame();
    EXPECT_EQ(popups(), std::vector<std::string>{"+8"}) << "within the merge time";
    EXPECT_EQ(world.Ui("ThreadCount")->Get<Engine::Graphics::TextLabel>()->Text(), "8");
    world.Seconds(0.5);
    stack->AddThread(1);
    world.Frame();
    EXPECT_EQ(popups(), std::vector<std::string>{"+9"}) << "soon after the last change";
    world.Seconds(0.5);
    stack->TryRemove();
    stack->TryRemove();
    world.Frame();
    EXPECT_EQ(popups(), (std::vector<std::string>{"+9", "\u22122"}));
    EXPECT_GE(heights[0] - heights[1], 0.55f) << "the older above the newer";
    world.Seconds(1.0);
    EXPECT_TRUE(popups().empty());
}

}  // namespace
