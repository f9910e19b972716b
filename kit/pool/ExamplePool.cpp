/*
 * Registers the concrete pool together with the template and size fields it inherits.
 */
#include "kit/pool/ExamplePool.h"

#include "engine/core/TypeRegistry.h"

namespace Zelmaron::Pool {

void ExamplePool::Register(Engine::TypeRegistry& types) { RegisterFields(types.Component<ExamplePool>("ExamplePool")); }

}  // namespace Zelmaron::Pool
