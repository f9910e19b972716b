#pragma once
// The camera's way from where it stands to a newly selected point, in the frame of the point's
// follow target (poses relative to it), so the swing travels with the hero. The camera turns about
// the place it looks at (the point of its view axis nearest the target), so what it frames at both
// ends stays in view on the way; that pivot, the distance to it and the rotation ease in and out
// together.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Code::Zelmaron::ZelmaronCamera {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// How long a swing takes: `halfTurnTime` for a half turn, in proportion for less, never under
// `minTime` (a change of point that hardly turns still glides), and never so short that the
// camera would outrun the speed limit of its move settings.
struct CameraSwingTimes {
    float halfTurnTime = 1.2f;
    float minTime = 0.3f;
};

class CameraSwing {
public:
    explicit CameraSwing(CameraSwingTimes times = {}) : times_(times) {}

    // Starts a swing from `from` to `to`, relative poses; `maxSpeed` bounds the speed on the way.
    void Start(const CameraPose& from, const CameraPose& to, float maxSpeed);
    // Lets `dt` seconds of the swing pass.
    void Advance(float dt);
    bool Active() const { return active_; }
    float Duration() const { return duration_; }

    // Where the camera should be now on its way to `to` (`to` itself once the swing is over).
    CameraPose Aim(const CameraPose& to) const { return active_ ? At(to, Progress()) : to; }
    // How far the swing has come, eased: 0 at its start, 1 when it is over.
    float Progress() const;

private:
    // The pose a fraction `e` (eased) of the way from the start to `to`.
    CameraPose At(const CameraPose& to, float e) const;

    CameraSwingTimes times_;
    CameraPose from_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool active_ = false;
};

}  // namespace Code::Zelmaron::ZelmaronCamera
