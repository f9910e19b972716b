#pragma once
// A sewing station: a zigzag of thread pieces (SewingThread) that the hero sews in while it
// crosses the station's trigger volume. From the piece nearest to where the hero entered, each
// fold-out interval charges the stack `oneThreadPrice` threads and unfolds the next piece with the
// next material, until the last piece, the hero's exit or its entry into another stripe. Entry and
// exit are announced as ForSewing stripe contacts.
//
// SpawnThreads is the layout command (run by `skein edit spawn-threads`): it keeps the first two
// pieces (`left`, `right`) as templates and clones them along the local z axis every `distance`
// over the length of `foundation`. Sew starts a run from the first piece (the preview).
#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "stack/RandomMaterials.h"
#include "kit/sketch/TrackSketch.h"

namespace Engine {
class TypeRegistry;
namespace Physics {
class Collider;
}
}  // namespace Engine
namespace Quib::Hero {
class HeroStack;
}

namespace Quib::Interactive {

class SewingThread;

class SewingThreadsContainer final : public Engine::Component, public Zelmaron::Sketch::ITrackPiece {
public:
    // The pieces the layout keeps and clones: `left` and `right`.
    static constexpr int TemplateCount = 2;
    static void Register(Engine::TypeRegistry& types);
    void Sketch(Zelmaron::Sketch::TrackSketch& sketch) const override;

    // Throws DataError, its path the field at fault ("/distance"), before it changes anything.
    void SpawnThreads();
    void Sew();

    int Id() const { return _id; }
    const std::vector<Engine::Ref<SewingThread>>& Threads() const { return _threads; }
    SewingThread* Left() const { return left.Get(); }
    SewingThread* Right() const { return right.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnEnter(Engine::Physics::Collider& other);
    void OnExit();
    void Cancel();
    std::size_t NearestPiece(const glm::vec3& position) const;
    Engine::Async::Task SewFrom(std::size_t index);
    void DoStitch(std::size_t iteration);
    // The pieces below the station, hierarchy order.
    std::vector<SewingThread*> Pieces() const;

    int oneThreadPrice = 1;
    float distance = 0.0f;
    float foldOutTime = 0.0f;
    Engine::Tweens::Ease ease = Engine::Tweens::Ease::Linear;
    Engine::Ref<SewingThread> left;
    Engine::Ref<SewingThread> right;
    Engine::Ref<Engine::Physics::Collider> foundation;
    Engine::AssetRef<Stack::RandomMaterials> randomMaterials;

    std::vector<Engine::Ref<SewingThread>> _threads;
    std::optional<Engine::Async::CancellationSource> _source;
    Engine::Ref<Hero::HeroStack> heroStack;
    int _id = 0;
};

}  // namespace Quib::Interactive
