#pragma once
// The device's vibration, for a touch game's feedback (an obstacle hit). Where the platform has
// none (desktops, browsers without the Vibration API) a pulse does nothing.
namespace Engine::Haptics {

// One vibration of `milliseconds` (1..1000; other values do nothing).
void Pulse(int milliseconds);

}  // namespace Engine::Haptics
