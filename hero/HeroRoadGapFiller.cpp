/*
 * Lays paid thread pieces while the hero is off the road. The road tracker's Exit places the first
 * piece and turns filling on, the frame tick extends the chain, and Enter closes it. Pieces are
 * all laid through one method that takes the payment before it draws from the pool. After the
 * first, each position is worked out from the piece laid before it, so the order of laying
 * matters.
 */
#include "hero/HeroRoadGapFiller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/components/Collider.h"
#include "kit/collision/Layers.h"
#include "hero/HeroRoadCollisionTracker.h"
#include "hero/HeroSettings.h"
#include "hero/SewingThreadForPool.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"

namespace Quib::Hero {

using Zelmaron::Collision::CollisionPhase;

namespace {

constexpr int kRefillCount = 10;

// The pieces the scene's gaps take: each gap between the road's colliders along z, one piece per
// spacing and one more at either end. The pool starts this big, so play never refills it.
int PiecesForGaps(Engine::Runtime& runtime, float spacing) {
    // Written as a negation so that NaN is refused along with zero and negative spacing, before
    // anything is divided by it.
    if (!(spacing > 0.0f)) return 0;
    std::vector<std::pair<float, float>> road;
    std::vector<Engine::Physics::Collider*> colliders;
    for (Engine::GameObject* root : runtime.Roots()) {
        colliders.clear();
        root->GetAllInChildren<Engine::Physics::Collider>(colliders);
        for (const Engine::Physics::Collider* c : colliders) {
            if (c->IsTrigger() || !c->Enabled() || c->GetGameObject().Layer() != Zelmaron::Collision::Layers::RoadLayer) continue;
            const Engine::Physics::Bounds b = c->Bounds();
            road.emplace_back(b.min.z, b.max.z);
        }
    }
    // Ordered by near edge, so each collider needs comparing only with the furthest edge reached
    // before it.
    std::sort(road.begin(), road.end());
    double pieces = 0.0;
    for (std::size_t i = 1; i < road.size(); ++i) {
        const float gap = road[i].first - road[i - 1].second;
        // With spacing 2 and spans 0 to 10, 2 to 5 and 14 to 20, the second span gives no gap and
        // inherits the far edge 10. The third then gives a gap of 4, so 2 + 2 = 4 pieces. Without
        // the inherited edge the gap would count as 9.
        if (gap > 0.0f) pieces += std::ceil(gap / spacing) + 2.0;
        road[i].second = std::max(road[i].second, road[i - 1].second);
    }
    // Capped while still a double, since casting a value too large for int is undefined.
    return static_cast<int>(std::min(pieces, 100000.0));
}

SewingThreadForPool& TemplateOf(const HeroSettings& settings) {
    auto* piece = dynamic_cast<SewingThreadForPool*>(settings.SewingThreadTemplate());
    if (!piece) throw std::invalid_argument("HeroSettings.sewingThreadTemplate is not a SewingThreadForPool");
    return *piece;
}

// Signed angle in degrees from `from` to `to` around the world up axis (both horizontal).
float SignedAngleAroundUp(const glm::vec3& from, const glm::vec3& to) {
    // Turning from +z to +x gives a cross of 1 and a dot of 0, so +90 degrees.
    const float cross = from.z * to.x - from.x * to.z;  // y of cross(from, to)
    return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

}  // namespace

HeroRoadGapFiller::HeroRoadGapFiller(HeroSettings& settings, HeroRoadCollisionTracker& roadCollisionTracker,
                                     HeroStack& stack, Engine::Component& frames)
    : _settings(settings), _stack(stack) {
    // Measured once, here: the road colliders must already be in the scene and enabled to be
    // counted.
    const int pieces = std::max(settings.PoolCount(), PiecesForGaps(frames.GetRuntime(), settings.PlacementDistance()));
    _pool = std::make_unique<Zelmaron::Pool::GenericPool<SewingThreadForPool>>(
        pieces, TemplateOf(settings), settings.OptionalPoolParent(), kRefillCount);
    _disposable.Add(frames.EveryUpdate().Subscribe([this](const Engine::Rx::Unit&) { Step(); }));
    _disposable.Add(roadCollisionTracker.ChangedRoadCollisionPhase().Add(
        [this](CollisionPhase phase) { OnRoadContactChange(phase); }));
}

HeroRoadGapFiller::~HeroRoadGapFiller() { Dispose(); }

void HeroRoadGapFiller::OnRoadContactChange(CollisionPhase phase) {
    if (phase == CollisionPhase::Exit) StartPlacing();
    if (phase == CollisionPhase::Enter) StopPlacing();
}

void HeroRoadGapFiller::StartPlacing() {
    // A second Exit during a gap must not restart the chain at the hero's feet.
    if (_isFilling) return;
    // The filler may be disposed while paying (the payment can kill the hero): only what it owns is
    // touched after it.
    if (SewingThreadForPool* first = PlaceItem(_settings.HeroBottomPointPosition())) {
        _previouslyPlacedItem = Engine::Ref<SewingThreadForPool>(first);
        _isFilling = true;
    }
}

void HeroRoadGapFiller::Step() {
    if (!_isFilling) return;
    SewingThreadForPool* previous = _previouslyPlacedItem.Get();
    if (!previous) return;
    // Only z counts here, so sliding sideways never triggers a batch.
    const float d = std::abs(_settings.HeroBottomPointPosition().z - previous->GetTransform().Position().z);
    if (!(d > _settings.PlacementDistance())) return;
    PlaceMultiple(_settings.PricePerThreadOnGap());
}

void HeroRoadGapFiller::StopPlacing() {
    if (!_isFilling) return;
    // Cleared before the closing batch, because a failed payment in PlaceItem calls back into this
    // method and must find nothing left to do.
    _isFilling = false;
    if (!_previouslyPlacedItem) return;
    const float m = glm::length(GetHeroToPreviousItemDirection());
    const float spacing = _settings.PlacementDistance();
    // The horizontal distance is cut down to whole spacings: 4.5 at spacing 1 asks for 4 pieces.
    if (m > spacing && spacing > 0.0f) PlaceMultiple(static_cast<int>(m / spacing));
}

void HeroRoadGapFiller::PlaceMultiple(int count) {
    for (int i = 0; i < count; ++i) {
        if (!_previouslyPlacedItem) return;
        if (SewingThreadForPool* placed = PlaceItem(GetPositionForNexItem())) {
            _previouslyPlacedItem = Engine::Ref<SewingThreadForPool>(placed);
        }
    }
}

SewingThreadForPool* HeroRoadGapFiller::PlaceItem(const glm::vec3& position) {
    // A gap that opens with an empty stack never sets _isFilling, so Step stays idle until the
    // next Exit.
    if (!_stack.TryRemove()) {
        StopPlacing();
        _ranOut.Raise();
        return nullptr;
    }
    SewingThreadForPool* taken = _pool->GetFromPool();
    if (!taken) return _previouslyPlacedItem.Get();  // the template is gone: the thread is spent
    SewingThreadForPool& piece = *taken;
    Engine::GameObject& object = piece.GetGameObject();
    object.SetActive(true);
    // Detached from the pool's parent, so the laid piece stays where it is put whatever that
    // parent does.
    object.GetTransform().SetParent(nullptr, true);
    object.GetTransform().SetPosition(position);
    piece.ChangeMaterial(_settings.RandomMaterial());
    // Published after the payment, so the count it carries is what remains.
    Zelmaron::MessageExtension::Publish(Message::ThreadPieceLaidMessage(position.x, position.z, _stack.CurrentStackCount()));
    return &piece;
}

glm::vec3 HeroRoadGapFiller::GetHeroToPreviousItemDirection() const {
    const SewingThreadForPool* previous = _previouslyPlacedItem.Get();
    if (!previous) return glm::vec3(0.0f);
    glm::vec3 v = _settings.HeroBottomPointPosition() - previous->GetTransform().Position();
    v.y = 0.0f;
    return v;
}

glm::vec3 HeroRoadGapFiller::GetPositionForNexItem() const {
    // Needs a live previous piece; PlaceMultiple checks for one before each call.
    const SewingThreadForPool& previous = *_previouslyPlacedItem.Get();
    const Engine::Transform& t = previous.GetTransform();
    const glm::vec3 v = GetHeroToPreviousItemDirection();
    const float length = glm::length(v);
    // A hero exactly above the piece gives no direction to normalise, so the chain goes straight
    // ahead.
    if (length <= 0.0f) return t.Position() + t.Forward() * _settings.PlacementDistance();
    const glm::vec3 u = v / length;
    const float a = SignedAngleAroundUp(t.Forward(), u);
    // A hero almost beside the last piece would send the next one far away: keep one spacing then.
    const float cosine = std::cos(a * 0.017453292f);
    // Dividing by the cosine makes the advance along the forward axis one spacing whatever the
    // veer. At spacing 1 and 60 degrees the step is 1 / 0.5 = 2, which moves 1 forward and about
    // 1.73 sideways.
    const float step = _settings.PlacementDistance() / (cosine > 1e-3f ? cosine : 1.0f);
    return t.Position() + u * step;
}

}  // namespace Quib::Hero
