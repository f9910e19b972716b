#pragma once
#include <glm/vec3.hpp>

namespace Quib::Hero {

// What a drag does to the hero: nothing, a plain slide, or a slide with the model turning.
class ISlideStrategy {
public:
    virtual ~ISlideStrategy() = default;
    virtual void SetRotationToZero() = 0;
    virtual void ReverseRotation() = 0;
    // One frame of input: `delta` is the pointer movement in screen pixels (previous − current),
    // `isTouch` whether the primary pointer is held this frame.
    virtual void Slide(const glm::vec3& delta, bool isTouch) = 0;
};

struct NullSlideStrategy final : ISlideStrategy {
    void SetRotationToZero() override {}
    void ReverseRotation() override {}
    void Slide(const glm::vec3&, bool) override {}
};

}  // namespace Quib::Hero
