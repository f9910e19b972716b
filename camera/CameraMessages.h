/*
 * Carries a pointer to a newly created camera point or settings entry from its publisher to the
 * bus's subscribers. The messages do not own what they point to, so a receiver that keeps the
 * pointer has to track the object's lifetime, as CameraMain does with a Ref.
 */
#pragma once
// Camera points and named move settings announce themselves when they are created.
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Code::Zelmaron::ZelmaronCamera {
// Declarations are enough here, since the messages only store pointers.
class ICameraPoint;
class IMoveSettings;
}  // namespace Code::Zelmaron::ZelmaronCamera

namespace Code::Zelmaron::ZelmaronCamera::Messages {

class CameraPointMessage : public ::Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "CameraPointMessage";
    explicit CameraPointMessage(ICameraPoint* cameraPoint) : cameraPoint_(cameraPoint) {}
    ICameraPoint* CameraPoint() const { return cameraPoint_; }
    // Templated on the writer, so this header needs no JSON type.
    template <class J>
    void Describe(J& j) const { j["CameraPoint"] = ::Zelmaron::Bus::DescribeRef(cameraPoint_); }

private:
    ICameraPoint* cameraPoint_;
};

class CameraMoveSettingsMessage : public ::Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "CameraMoveSettingsMessage";
    explicit CameraMoveSettingsMessage(IMoveSettings* moveSettings) : moveSettings_(moveSettings) {}
    IMoveSettings* MoveSettings() const { return moveSettings_; }
    template <class J>
    void Describe(J& j) const { j["MoveSettings"] = ::Zelmaron::Bus::DescribeRef(moveSettings_); }

private:
    IMoveSettings* moveSettings_;
};

}  // namespace Code::Zelmaron::ZelmaronCamera::Messages
