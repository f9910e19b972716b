#include "engine/core/Object.h"

namespace Engine {

namespace {
int nextInstanceId = 1;  // ids are never reused during the run of the program
}

Object::Object() : instanceId_(nextInstanceId++), anchor_(std::make_shared<detail::Anchor>()) {}

Object::~Object() { anchor_->alive = false; }

}  // namespace Engine
