/*
 * Registers the obstacle's price as its one field, with no range on it.
 */
#include "track/SimpleObstacle.h"

#include "engine/core/TypeRegistry.h"

namespace Quib::Interactive {

void SimpleObstacle::Register(Engine::TypeRegistry& types) {
    types.Component<SimpleObstacle>("SimpleObstacle").Field("value", &SimpleObstacle::value);
}

}  // namespace Quib::Interactive
