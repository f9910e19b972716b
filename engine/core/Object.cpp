#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {
// Ids are never reused during the run of the program; runtimes on several threads share them.
std::atomic<int> nextInstanceId{1};
}  // namespace

Object::Object() : instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

}  // namespace Engine
