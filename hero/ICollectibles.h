#pragma once
// An item on the track that the hero picks up by running through it; each item knows what being
// taken means. The hero finds it on the touched collider's own object only.
namespace Quib::Collectibles {

class ICollectibles {
public:
    virtual ~ICollectibles() = default;
    virtual void Take() = 0;
};

}  // namespace Quib::Collectibles
