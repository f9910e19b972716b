#pragma once
// Position, rotation and scale relative to the parent; parent and ordered children. World values
// are cached and recomputed when this transform or an ancestor changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

// Who is told of a transform's moves (Transform::SetWatched, Runtime::TakeMovedTransforms).
enum class Watcher : std::uint8_t { Physics, Render };
constexpr std::size_t kWatchers = 2;
constexpr std::uint8_t WatcherBit(Watcher watcher) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(watcher)); }

class Transform final : public Component {
public:
    Transform() = default;

    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int i) const { return children_[static_cast<std::size_t>(i)]; }
    Transform* Find(std::string_view path) const;  // "A/B/C" by child names
    Transform& Root();
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // keepWorld: the world pose stays as it was; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the transform so that its forward axis points along `direction` (world up kept).
    void SetForward(const glm::vec3& direction);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Grows on every change of this transform's world pose (own or ancestors'): the sum of the
    // changes counted on it and on each ancestor, so a move marks no descendant's count. Kept
    // with the world matrix: a clean transform answers at once.
    unsigned long long Version() const;
    // A watched transform puts itself on its watcher's list of moved transforms (the runtime's)
    // the first time its world pose (or its object's layer) changes after the list was taken:
    // physics watches its colliders' transforms and syncs only those that moved, the render world
    // its still renderers' and looks again only at those.
    void SetWatched(Watcher watcher, bool watched);
    bool Watched(Watcher watcher) const { return (watched_ & WatcherBit(watcher)) != 0; }
    // Puts a watched transform on its watchers' moved lists (also for changes other than its pose).
    void NotifyWatchers();

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    // Its world pose changed: it and its subtree are dirty, their watchers told. A subtree already
    // dirty and without watched transforms is left alone, so repeated moves in a frame cost O(1).
    void MarkMoved();
    void AddWatchedBelow(int count);
    void Recompute() const;
    void DetachFromParent();
    void InsertChild(Transform* child, int index);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable unsigned long long version_ = 0;       // changes counted on this transform itself
    mutable unsigned long long worldVersion_ = 0;  // Version() as of the last Recompute()
    int watchedIn_ = 0;        // watched transforms in its subtree, itself included
    std::uint8_t watched_ = 0;  // by which watchers (their bits)
    std::uint8_t queued_ = 0;   // on which watchers' moved lists
};

}  // namespace Engine
