// The device services in one include, each an interface with a desktop stand-in and a
// test double: analytics events (Analytics) and haptic pulses (Haptics).
#pragma once

#include "platform/sdk/Analytics.h"
#include "platform/sdk/Haptics.h"
