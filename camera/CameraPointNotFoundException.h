#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Code::Zelmaron::ZelmaronCamera {

// A camera point or move settings entry was asked for by a name that nothing registered carries.
class CameraPointNotFoundException : public std::runtime_error {
public:
    CameraPointNotFoundException() : std::runtime_error("camera point not found") {}
    explicit CameraPointNotFoundException(const std::string& message) : std::runtime_error(message) {}
    CameraPointNotFoundException(const std::string& message, const std::exception& inner)
        : std::runtime_error(message + ": " + inner.what()) {}
};

}  // namespace Code::Zelmaron::ZelmaronCamera
