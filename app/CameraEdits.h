#pragma once
// The camera point's designer commands as `skein edit` operations.
#include "app/EditOperation.h"

namespace App {

// skein edit camera-point --point NAME: the point takes the main camera's pose of the frame.
EditOperation CameraPointEdit();
// skein edit camera-to-point --point NAME: the main camera takes the point's pose of the frame.
EditOperation CameraToPointEdit();

}  // namespace App
