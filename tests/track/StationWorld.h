#pragma once
// The track's test level with what the station tests look at: the stripe messages, the perfect
// messages in order, and the pieces of a sewing station.
#include <string>
#include <vector>

#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/MessageExtension.h"
#include "tests/track/TrackWorld.h"

namespace TrackTest {

using Quib::Collectibles::Message::StripeCollisionMessage;

class StationWorld : public TrackWorld {
public:
    explicit StationWorld(json objects) : TrackWorld(std::move(objects)) {
        using Zelmaron::MessageExtension;
        stripes_ = MessageExtension::Receive<StripeCollisionMessage>().Subscribe([this](const StripeCollisionMessage& m) {
            stripes.push_back(m);
            stripeTimes.push_back(Runtime().GetTime().SinceStart());
            events.push_back(m.CollisionPhase() == Zelmaron::Collision::CollisionPhase::Enter ? "enter" : "exit");
        });
        jumps_ = MessageExtension::Receive<Quib::Hero::Message::TriggerForPerfectJumpMessage>().Subscribe(
            [this](const auto&) { events.push_back("jump"); });
        banners_ = MessageExtension::Receive<Quib::HUD::Message::PerfectTextDisplayMessage>().Subscribe(
            [this](const auto&) { events.push_back("banner"); });
    }

    std::vector<StripeCollisionMessage> stripes;
    std::vector<double> stripeTimes;  // game time of each
    // "enter", "exit", "jump", "banner" as they were published.
    std::vector<std::string> events;

private:
    Engine::Rx::Subscription stripes_, jumps_, banners_;
};

}  // namespace TrackTest
