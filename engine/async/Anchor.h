#pragma once
// Liveness: an owner keeps an Anchor; whoever may outlive the owner keeps a Watch of it and sees
// when the owner's destruction has begun. The one liveness mechanism of the runtime: weak handles
// to objects (Ref), waits bound to an owner and the routines of plain owners all read an anchor.
#include <memory>

namespace Engine::Async {

struct AnchorState {
    bool alive = true;
};

// What a watcher holds: null (never set) or the anchor's state, kept after the anchor is gone.
using AnchorWatch = std::shared_ptr<const AnchorState>;

inline bool IsAlive(const AnchorWatch& watch) { return watch && watch->alive; }

class Anchor {
public:
    Anchor() : state_(std::make_shared<AnchorState>()) {}
    ~Anchor() { Release(); }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    bool Alive() const { return state_->alive; }
    // From now on every watch reads the owner as gone.
    void Release() { state_->alive = false; }
    AnchorWatch Watch() const { return state_; }

private:
    std::shared_ptr<AnchorState> state_;
};

}  // namespace Engine::Async
