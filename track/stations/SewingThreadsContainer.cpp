/*
 * Sews thread pieces in, one after another, while the hero is inside the station, and lays those
 * pieces out on command. An entry picks the nearest piece and starts SewFrom, a coroutine that
 * waits and then calls DoStitch for each piece in turn. _source belongs to the newest run, and the
 * hero's exit, an entry into another stripe, a new run and the station's destruction all stop it
 * through Cancel. SpawnThreads stands apart: it edits the hierarchy and does not refresh _threads,
 * which is filled once on creation.
 */
#include "track/stations/SewingThreadsContainer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/OwnedWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/DataError.h"
#include "engine/log/Log.h"
#include "engine/physics/components/Collider.h"
#include "engine/tween/components/TweenFields.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/MessageExtension.h"
#include "stack/HeroStack.h"
#include "stack/HeroStackLinkMessage.h"
#include "hero/HeroContact.h"
#include "track/stations/SewingThread.h"
#include "track/stations/StationSketch.h"

namespace Quib::Interactive {

using Collectibles::Message::HeroStackLinkMessage;
using Collectibles::Message::StripeCollisionMessage;
using Collectibles::Message::StripeType;
using Engine::Physics::Collider;
using Zelmaron::MessageExtension;
using Zelmaron::Collision::CollisionPhase;

namespace {
// A layout far beyond any track is a mistake in the numbers, not a station.
constexpr double kMaxPieces = 10000;
}  // namespace

// The default distance of 0 does no harm to sewing, which does not read it; only SpawnThreads
// refuses it.
void SewingThreadsContainer::Register(Engine::TypeRegistry& types) {
    types.Component<SewingThreadsContainer>("SewingThreadsContainer")
        .Field("oneThreadPrice", &SewingThreadsContainer::oneThreadPrice, Engine::Range{0, 1000})
        .Field("distance", &SewingThreadsContainer::distance, Engine::Range{0, 1000})
        .Field("foldOutTime", &SewingThreadsContainer::foldOutTime, Engine::AtLeast{0})
        .Field("ease", &SewingThreadsContainer::ease)
        .Field("left", &SewingThreadsContainer::left)
        .Field("right", &SewingThreadsContainer::right)
        .Field("foundation", &SewingThreadsContainer::foundation)
        .Field("randomMaterials", &SewingThreadsContainer::randomMaterials);
}

std::vector<SewingThread*> SewingThreadsContainer::Pieces() const { return GetGameObject().GetAllInChildren<SewingThread>(); }

void SewingThreadsContainer::OnCreate() {
    // The order found here is the sewing order: runs walk _threads by index.
    for (SewingThread* piece : Pieces()) _threads.emplace_back(piece);
    _id = GetTransform().InstanceId();
    // There is no First here, so a later announcement replaces the stack, even with null; DoStitch
    // then charges nothing.
    Disposables().Add(MessageExtension::Receive<HeroStackLinkMessage>().Subscribe(
        [this](const HeroStackLinkMessage& m) { heroStack = Engine::Ref<Hero::HeroStack>(m.Stack()); }));
    if (Collider* volume = GetInChildren<Collider>()) {
        // Only the hero sews: another body passing through would charge the hero for nothing.
        Disposables().Add(volume->OnTriggerEnter().Where(&Hero::IsHero).Subscribe([this](Collider* other) { OnEnter(*other); }));
        Disposables().Add(volume->OnTriggerExit().Where(&Hero::IsHero).Subscribe([this](Collider*) { OnExit(); }));
    } else {
        Engine::Log::Errorf("SewingThreadsContainer on '{}': no trigger volume; it never sews", GetGameObject().Name());
    }
    // The station's own id is left out because OnEnter publishes its Enter message after starting
    // the run, which would otherwise cancel itself. Another stripe's exit does not matter, only
    // its entry.
    Disposables().Add(MessageExtension::Receive<StripeCollisionMessage>()
                          .Where([this](const StripeCollisionMessage& m) {
                              return m.ID() != _id && m.CollisionPhase() == CollisionPhase::Enter;
                          })
                          .Subscribe([this](const StripeCollisionMessage&) { Cancel(); }));
}

void SewingThreadsContainer::OnDestroy() { Cancel(); }

void SewingThreadsContainer::Cancel() {
    // The optional is empty until the first run, so cancelling earlier does nothing. The cancelled
    // source stays in place until SewFrom replaces it.
    if (_source) _source->Cancel();
}

void SewingThreadsContainer::OnEnter(Collider& other) {
    if (_threads.empty()) {
        Engine::Log::Errorf("SewingThreadsContainer on '{}': no pieces to sew", GetGameObject().Name());
        return;
    }
    SewFrom(NearestPiece(other.GetTransform().Position()));
    MessageExtension::Publish(StripeCollisionMessage(_id, CollisionPhase::Enter, StripeType::ForSewing));
}

// Leaving stops the run before the exit is announced, so whoever receives the message finds the
// charging already cancelled.
void SewingThreadsContainer::OnExit() {
    Cancel();
    MessageExtension::Publish(StripeCollisionMessage(_id, CollisionPhase::Exit, StripeType::ForSewing));
}

// Compares squared distances, which order the same as real ones and need no root. The strict
// comparison gives a tie to the lower index: squares of 9, 4 and 4 yield index 1. Pieces that are
// gone are skipped, and if none is left the answer is 0, which DoStitch tolerates.
std::size_t SewingThreadsContainer::NearestPiece(const glm::vec3& position) const {
    std::size_t nearest = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i < _threads.size(); ++i) {
        const SewingThread* piece = _threads[i].Get();
        if (!piece) continue;
        const glm::vec3 d = piece->CenterPosition() - position;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if (squared < best) {
            best = squared;
            nearest = i;
        }
    }
    return nearest;
}

// Starts a run without a contact message and without needing a stack. An empty station throws
// here, whereas the hero's entry only logs it.
void SewingThreadsContainer::Sew() {
    if (_threads.empty()) throw std::out_of_range(fmt::format("SewingThreadsContainer on '{}': no pieces", GetGameObject().Name()));
    SewFrom(0);
}

Engine::Async::Task SewingThreadsContainer::SewFrom(std::size_t index) {
    // One run at a time: a run left going would keep charging after the hero's exit, which
    // cancels only the newest.
    Cancel();
    _source.emplace();
    // Each run keeps its own token, so an older run goes on watching its cancelled source and not
    // the new one.
    const Engine::Async::CancellationToken token = _source->Token();
    for (std::size_t i = index; i < _threads.size(); ++i) {
        // A station destroyed meanwhile ends the run here; a cancelled run ends when it wakes.
        co_await Engine::Delay(*this, foldOutTime);
        // Tested after the wait, since the cancel may have come during it; a stitch here would
        // still charge the stack.
        if (token.IsCancellationRequested()) co_return;
        DoStitch(i);
    }
}

void SewingThreadsContainer::DoStitch(std::size_t iteration) {
    Hero::HeroStack* stack = heroStack.Get();
    // The result of TryRemove is ignored: a price of 3 means three attempts, and the piece unfolds
    // whatever they yield.
    for (int i = 0; i < oneThreadPrice && stack; ++i) stack->TryRemove();
    Engine::Log::Infof("sewing station '{}': piece {} sewn, {} threads left", GetGameObject().Name(), iteration,
                       stack ? stack->CurrentStackCount() : 0);
    SewingThread* piece = _threads[iteration].Get();
    if (!piece) return;
    // The next material is drawn only for a piece that still exists; without a material list the
    // piece gets null.
    piece->FoldOut(foldOutTime, ease, randomMaterials ? randomMaterials->Next() : nullptr);
}

// Rebuilds the zigzag from the two templates. Every check comes before the first change, so a
// refused layout leaves the old pieces as they were.
void SewingThreadsContainer::SpawnThreads() {
    const std::string name = GetGameObject().Name();
    SewingThread* l = left.Get();
    SewingThread* r = right.Get();
    Collider* f = foundation.Get();
    // A refusal names the field at fault, below the station's values.
    const auto refuse = [&name](const char* field, const std::string& what) {
        throw Engine::DataError("", std::string("/") + field, fmt::format("station '{}': {}", name, what));
    };
    if (!l) refuse("left", "the left piece is not set");
    if (!r) refuse("right", "the right piece is not set");
    if (!f) refuse("foundation", "the foundation is not set");
    if (!(distance > 0.0f)) refuse("distance", "the distance between pieces must be above 0");
    Engine::Transform* parent = l->GetTransform().Parent();
    if (!parent) throw std::runtime_error(fmt::format("station '{}': the left piece needs a parent", name));
    // Extents are half sizes, hence the factor 2. An extent of 5 and a distance of 0.75 give 10 /
    // 0.75 = 13.33, rounded to 13 pieces; the templates count among them, so 11 are cloned.
    const double count = std::nearbyint(2.0 * static_cast<double>(f->Bounds().Extents().z) / static_cast<double>(distance));
    // Checked while the count is still a double, because a huge one would not fit the int it
    // becomes below.
    if (count > kMaxPieces)
        refuse("distance", fmt::format("{:.0f} pieces of distance {} fill the foundation: a station has at most {:.0f}", count,
                                       distance, kMaxPieces));

    // The first run's clones go before the new ones are made.
    Engine::Runtime& runtime = GetRuntime();
    const std::vector<SewingThread*> previous = Pieces();
    // Pieces are kept by position, not by identity, so left and right must be the first two in
    // hierarchy order or a template would be destroyed here.
    for (std::size_t i = TemplateCount; i < previous.size(); ++i) runtime.DestroyNow(previous[i]->GetGameObject());

    const glm::vec3 L = l->GetTransform().LocalPosition();
    // Only z changes: the right piece keeps its own x and y, which make the zigzag, and lands one
    // distance past the left.
    r->GetTransform().SetLocalPosition({r->GetTransform().LocalPosition().x, r->GetTransform().LocalPosition().y, L.z + distance});
    const glm::vec3 R = r->GetTransform().LocalPosition();
    const int n = static_cast<int>(count);
    // Even indices copy the left piece and odd ones the right. With L.z at 1 and a distance of
    // 0.75, the right piece sits at 1.75 and the clones 2 and 3 at 2.5 and 3.25. A count of 2 or
    // less adds no clones, and both templates stay.
    for (int i = TemplateCount; i < n; ++i) {
        const bool even = i % 2 == 0;
        const SewingThread& original = even ? *l : *r;
        Engine::GameObject& clone = runtime.Copy(original.GetGameObject(), parent, false);
        clone.SetName(original.GetGameObject().Name() + std::to_string(i));
        const glm::vec3& t = even ? L : R;
        // Computed from L.z each time and not from the previous clone, so rounding errors do not
        // add up along the row.
        clone.GetTransform().SetLocalPosition({t.x, t.y, L.z + distance * static_cast<float>(i)});
    }
}


void SewingThreadsContainer::Sketch(Zelmaron::Sketch::TrackSketch& sketch) const {
    SketchStation(GetGameObject(), "sewing station", "SEW", Zelmaron::Sketch::Rgb(0x26a69a), sketch);
}

}  // namespace Quib::Interactive
