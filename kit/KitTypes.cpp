#include "kit/KitTypes.h"

#include "kit/pool/ExamplePool.h"
#include "kit/pool/ExamplePoolObject.h"

namespace Zelmaron {

void RegisterTypes(Engine::TypeRegistry& types) {
    Pool::ExamplePool::Register(types);
    Pool::ExamplePoolObject::Register(types);
}

}  // namespace Zelmaron
