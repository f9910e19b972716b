/*
 * Tracks which holes are still to be collected and publishes the perfect. Holes call Add from
 * their own creation and Remove when the hero collects them, and the removal that empties the list
 * gives the perfect. With alwaysPerfect the list is still kept, but the hero's exit is what
 * counts. The contact messages come from AnnounceStripeContacts, under the id set in OnCreate.
 */
#include "track/stations/HolesStripe.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "track/stations/HoleInStripe.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/MessageExtension.h"
#include "hero/HeroContact.h"
#include "track/stations/StripeContacts.h"
#include "kit/sketch/SketchAreas.h"
#include "track/stations/StationSketch.h"

namespace Quib::Interactive {

using Engine::Physics::Collider;

void HolesStripe::Register(Engine::TypeRegistry& types) {
    types.Component<HolesStripe>("HolesStripe").Field("alwaysPerfect", &HolesStripe::alwaysPerfect);
}

void HolesStripe::Add(HoleInStripe& hole) {
    // A hole added twice is listed once.
    if (std::find(_holes.begin(), _holes.end(), hole.InstanceId()) == _holes.end()) _holes.push_back(hole.InstanceId());
}

void HolesStripe::Remove(HoleInStripe& hole) {
    std::erase(_holes, hole.InstanceId());
    // With three holes listed, the first two removals leave 2 and 1 and stay silent; the third
    // leaves 0 and fires. The test does not ask whether the id was found, so a hole must call this
    // only once, which its _gone flag ensures.
    if (_holes.empty() && !alwaysPerfect) TriggerPerfect();
}

void HolesStripe::OnCreate() {
    // The id is the transform's, not this component's, and is set even when the collider turns out
    // to be missing.
    _id = GetTransform().InstanceId();
    Collider* collider = AnnounceStripeContacts(*this, _id, Collectibles::Message::StripeType::ForCutting);
    if (!collider) {
        Engine::Log::Errorf("HolesStripe on '{}': no collider on its object", GetGameObject().Name());
        return;
    }
    // After the Exit message, which was subscribed first.
    if (alwaysPerfect)
        Disposables().Add(collider->OnTriggerExit().Where(&Hero::IsHero).Subscribe([this](Collider*) { TriggerPerfect(); }));
}

void HolesStripe::TriggerPerfect() {
    Zelmaron::MessageExtension::Publish(Hero::Message::TriggerForPerfectJumpMessage{});
    Zelmaron::MessageExtension::Publish(HUD::Message::PerfectTextDisplayMessage{});
}


// The stripe, and its holes as dots.
void HolesStripe::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    using namespace Zelmaron::Sketch;
    SketchStation(GetGameObject(), "holes stripe", "HOLES", Rgb(0x8d6e63), sketch);
    Mark holes{.legend = "holes stripe", .shape = Shape::Dots, .layer = Layer::Station, .fill = kInk, .edge = kWhite, .least = 3.2f};
    for (const HoleInStripe* hole : GetGameObject().GetAllInChildren<HoleInStripe>(true)) holes.points.push_back(Ground(hole->GetTransform()));
    // A stripe with no holes adds no dots mark.
    if (!holes.points.empty()) sketch.Add(std::move(holes));
}

}  // namespace Quib::Interactive
