#pragma once
// The coil construction tools as `skein edit` operations.
#include "app/EditOperation.h"

namespace App {

// skein edit fill-skein [--layers] [--object NAME]: fills a coil with copies of its template unit.
EditOperation FillSkeinEdit();
// skein edit draw-spiral [--object NAME]: lays out a SpiralDrawer's spiral spline.
EditOperation DrawSpiralEdit();

}  // namespace App
