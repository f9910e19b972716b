#pragma once
// The whole catalogue of bus messages.
#include "kit/bus/CameraMessages.h"
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/EffectMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/GameMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/ServiceMessages.h"
#include "kit/bus/SlowMotionMessages.h"
