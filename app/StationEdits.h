#pragma once
// The sewing station's layout command as a `skein edit` operation.
#include "app/EditOperation.h"

namespace App {

// skein edit spawn-threads --object PATH: lays out the station's pieces along its foundation and
// writes them into the scene file; run twice it leaves the same pieces.
EditOperation SpawnThreadsEdit();

}  // namespace App
