// What a player on a small phone (360 x 640) reads: every text of the HUD, the cards and the pause
// overlay is drawn with capitals at least 14 pixels tall and fits its card, and a card popping in
// scales what it holds with it, so nothing that rests inside the card reaches past it while it grows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/ui/components/Text.h"
#include "hero/FinishGatesDataMessage.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "tests/flow/ScreensWorld.h"

namespace {

using FlowTest::ScreensWorld;
using Zelmaron::Game::Runtime::FinalGameState;

constexpr glm::ivec2 kSmallPhone{360, 640};
constexpr float kLeastCapHeightPx = 14.0f;

std::vector<Engine::Ui::UiNode> Nodes(ScreensWorld& world) {
    std::vector<Engine::Ui::UiNode> nodes;
    for (const char* canvas : {"Hud", "Screens", "PauseCanvas"}) world.Ui(canvas)->Get<Engine::Ui::Canvas>()->Collect(nodes);
    return nodes;
}

bool Inside(const Engine::Ui::Rect& inner, const Engine::Ui::Rect& outer) {
    constexpr float e = 0.5f;  // reference units
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.Max().x <= outer.Max().x + e &&
           inner.Max().y <= outer.Max().y + e;
}


struct Case {
    const char* what;
    std::function<void(ScreensWorld&)> reach;
    const char* card;  // the card that holds the texts, if any
    bool popsIn;       // the card scales in
};

const Case kCases[] = {
    {"before the first tap", [](ScreensWorld&) {}, nullptr, false},
    {"the run", [](ScreensWorld& w) { w.Tap(); }, nullptr, false},
    {"paused",
     [](ScreensWorld& w) {
         w.Tap();
         ASSERT_TRUE(w.Click("Hud/Pause"));
     },
     "PauseCanvas/Overlay/Panel", false},
    {"won",
     [](ScreensWorld& w) {
         w.Tap();
         Zelmaron::MessageExtension::Publish(Quib::Hero::Message::FinishReachedMessage(3, 4, 3, 2));
         FinalGameState::Win();
     },
     "Screens/Victory/Panel", true},
    {"lost", [](ScreensWorld& w) { w.Tap(), FinalGameState::Lose(); }, "Screens/Defeat/Panel", true},
};

TEST(ReadableScreens, TextIsLargeEnoughAndCardsHoldWhatTheyShowWhileTheyPopIn) {
    const Engine::Render::FontAtlas font = Engine::Render::FontAtlas::LoadSystemFont();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScreensWorld world;
        world.Runtime().GetSystem<Engine::Ui::Screen>().SetWindowSize(kSmallPhone);
        c.reach(world);

        // The frames of the card from when it is first drawn until it rests: what is below it.
        std::vector<std::map<const Engine::GameObject*, Engine::Ui::Rect>> frames;
        std::vector<Engine::Ui::Rect> cardRects;
        const Engine::GameObject* card = c.card ? world.Ui(c.card) : nullptr;
        for (int frame = 0; card && frame < 240; ++frame, world.Frame()) {
            std::map<const Engine::GameObject*, Engine::Ui::Rect> below;
            for (const Engine::Ui::UiNode& n : Nodes(world)) {
                if (n.object == card) cardRects.push_back(n.rect);
                else if (n.object->GetTransform().IsChildOf(card->GetTransform())) below[n.object] = n.rect;
            }
            if (cardRects.size() > frames.size()) frames.push_back(std::move(below));
        }
        if (card) {
            ASSERT_FALSE(frames.empty());
            ASSERT_FALSE(frames.back().empty());
            int scaling = 0;
            for (std::size_t f = 0; f + 1 < frames.size(); ++f) {
                if (cardRects[f].size != cardRects.back().size) ++scaling;
                for (const auto& [object, rest] : frames.back()) {
                    const auto at = frames[f].find(object);
                    if (!Inside(rest, cardRects.back()) || at == frames[f].end()) continue;
                    EXPECT_TRUE(Inside(at->second, cardRects[f])) << object->Name() << " past the card at frame " << f;
                }
            }
            if (c.popsIn) {
                EXPECT_GT(scaling, 5) << "the card pops in";
            }
        }

        const float pxPerUnit = world.Runtime().GetSystem<Engine::Ui::Screen>().Mapping().Scale();
        int texts = 0;
        for (const Engine::Ui::UiNode& n : Nodes(world)) {
            if (!n.text || n.text->Value().empty()) continue;
            ++texts;
            const float capPx = n.text->Size() * n.scale * pxPerUnit * font.CapHeight();
            EXPECT_GE(capPx, kLeastCapHeightPx) << n.object->Name() << " \"" << n.text->Value() << "\"";
            if (card && n.object->GetTransform().IsChildOf(card->GetTransform())) {
                const float width = font.Measure(n.text->Value()) * n.text->Size() * n.scale;
                EXPECT_LE(width, cardRects.back().size.x) << n.object->Name() << " is wider than its card";
            }
        }
        EXPECT_GT(texts, 0);
    }
}

}  // namespace
