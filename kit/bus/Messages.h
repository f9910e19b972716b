#pragma once
// The catalogue of the bus messages of plain data; a message that hands out a component of a
// game folder lives with that component (stack/HeroStackLinkMessage.h, hero/FinishGatesDataMessage.h, ...).
#include "kit/bus/CollectiblesMessages.h"
#include "kit/bus/EffectMessages.h"
#include "kit/bus/GameEventsMessages.h"
#include "kit/bus/GameMessages.h"
#include "kit/bus/HeroMessages.h"
#include "kit/bus/HudMessages.h"
#include "kit/bus/InteractiveMessages.h"
#include "kit/bus/ServiceMessages.h"
#include "kit/bus/SlowMotionMessages.h"
