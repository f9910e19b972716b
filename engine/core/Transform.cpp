/*
 * Keeps a tree of poses whose writes are cheap and whose world values are worked out on demand. A
 * setter stores local values and marks the subtree dirty; a later read climbs through Recompute()
 * to the nearest clean ancestor and fills the caches on the way back. Two rules hold it together:
 * below a dirty transform everything is dirty, and watchedIn_ equals the number of watched
 * transforms in the subtree. Code that relinks parents or changes watchers must keep both.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

// An empty path gives this transform, and empty parts are skipped, so "A//B" finds the same as
// "A/B". The first live child of a name is taken without backtracking: with two children "A", a
// "B" under the second is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (!child->IsDestroyed() && child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// The subtree's watched count leaves the old ancestors while parent_ still leads to them.
void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->AddWatchedBelow(-watchedIn_);
    parent_ = nullptr;
}

// The child must be detached already, or its old ancestors would go on counting its watched
// transforms. An index out of range, such as -1, appends.
void Transform::InsertChild(Transform* child, int index) {
    child->parent_ = this;
    AddWatchedBelow(child->watchedIn_);
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // IsChildOf() is true for the transform itself too, so this also refuses making it its own
    // parent.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& object = GetGameObject();
    const bool wasActive = object.ActiveInHierarchy();
    // The world pose is read before the links change, as it depends on the old ancestors. Reading
    // it also leaves this transform clean, so the MarkDirty() below reaches the whole subtree.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasRoot = parent_ == nullptr;
    // Counted on the ancestors it leaves, the changes go into its own count: its version (and
    // every descendant's) only grows.
    const unsigned long long ancestors = Version() - version_;
    DetachFromParent();
    // With an own count of 3 and ancestors adding 5, Version() was 8; the own count becomes 8, and
    // MarkDirty() makes it 9 before any new parent adds its share.
    version_ += ancestors;
    if (parent) {
        parent->InsertChild(this, -1);
        if (wasRoot) object.GetRuntime().UnregisterRoot(object);
    } else {
        object.GetRuntime().RegisterRoot(object);
    }
    if (keepWorld) {
        if (parent) {
            const glm::quat parentRot = parent->Rotation();
            const glm::vec3 parentScale = parent->LossyScale();
            localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
            localPosition_ = parent->InverseTransformPoint(worldPos);
            // Divides per axis, so a world scale of 3 under a parent scale of 2 gives 1.5; an axis
            // the parent flattens to 0 gets 0 instead of a division by zero.
            for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    object.RefreshActiveInHierarchy();
    const bool isActive = object.ActiveInHierarchy();
    if (wasActive && !isActive) object.GetRuntime().OnDeactivated(object);
    if (!wasActive && isActive) object.GetRuntime().OnActivated(object);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::NotifyWatchers() {
    // Bits already queued are left out, so a transform stands once on each list: watched 0b11 with
    // queued 0b01 leaves 0b10, and the render list alone gets it.
    const auto due = static_cast<std::uint8_t>(watched_ & ~queued_);
    if (!due || IsDestroyed()) return;
    queued_ |= due;
    for (std::size_t w = 0; w < kWatchers; ++w)
        if (due & (1u << w)) GetRuntime().moved_[w].push_back(this);
}

void Transform::SetWatched(Watcher watcher, bool watched) {
    const std::uint8_t was = watched_;
    watched_ = watched ? (was | WatcherBit(watcher)) : (was & static_cast<std::uint8_t>(~WatcherBit(watcher)));
    // The count is of transforms, not of watchers: a second watcher on the same transform changes
    // nothing, and the last one to leave takes the 1 away.
    if ((was != 0) != (watched_ != 0)) AddWatchedBelow(watched_ ? 1 : -1);
}

void Transform::AddWatchedBelow(int count) {
    for (Transform* t = this; t; t = t->parent_) t->watchedIn_ += count;
}

// The count grows even when the transform is dirty already; descendants pick it up when they next
// recompute their sum.
void Transform::MarkDirty() {
    ++version_;
    MarkMoved();
}

void Transform::MarkMoved() {
    // Comes before the early return, since a dirty transform may have been taken off the list
    // since its last move. The return needs no watched transform below: if this one and one
    // descendant are watched, watchedIn_ is 2, not 1, and the walk goes on.
    if (watched_) NotifyWatchers();
    // The descendants of a dirty transform are dirty already; only their watchers need word.
    if (dirty_ && watchedIn_ == (watched_ ? 1 : 0)) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkMoved();
}

unsigned long long Transform::Version() const {
    Recompute();
    return worldVersion_;
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // Translation × rotation × scale, made column by column: the products with the identity's
    // zeros that three full matrix products would add change nothing.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                    glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // LocalToWorld() brings the parent up to date first; the direct read of its worldVersion_
        // below relies on that order.
        localToWorld_ = parent_->LocalToWorld() * local;
        // Normalized at each level so that rounding does not build up down a deep chain.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        worldVersion_ = version_ + parent_->worldVersion_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldVersion_ = version_;
    }
    dirty_ = false;
}

// The reference points into the cache, so its contents change with a later recompute; copy the
// matrix to keep an old pose.
const glm::mat4& Transform::LocalToWorld() const {
    Recompute();
    return localToWorld_;
}
// Inverted anew at each call; keep the result when converting many points.
glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }
glm::quat Transform::Rotation() const {
    Recompute();
    return worldRotation_;
}
// Multiplies local scales axis by axis and ignores rotations, so it can differ from the matrix's
// stretch when a rotated child sits under an uneven scale.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}
void Transform::SetRotation(const glm::quat& r) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : r;
    MarkDirty();
}

void Transform::SetForward(const glm::vec3& direction) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return;
    const glm::vec3 f = direction / len;
    glm::vec3 up(0, 1, 0);
    // Near the vertical the cross product with world up would vanish, so Z stands in. Its sign
    // keeps right at +X for both straight up and straight down.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, f.y > 0 ? -1.0f : 1.0f);
    const glm::vec3 right = glm::normalize(glm::cross(up, f));
    const glm::vec3 realUp = glm::cross(f, right);
    // The columns are the images of X, Y and Z; the order of the cross products makes them a
    // right-handed set, which quat_cast needs.
    SetRotation(glm::normalize(glm::quat_cast(glm::mat3(right, realUp, f))));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

}  // namespace Engine
