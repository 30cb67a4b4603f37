// The device services in one include, each an interface with a desktop stand-in and a
// test double: adverts (Adverts), analytics events (Analytics), haptic pulses (Haptics),
// local notifications (Notifications), the publisher's kit (PublisherKit), and the
// service keys they are given (ServiceSettings).
#pragma once

#include "platform/sdk/Adverts.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/Notifications.h"
#include "platform/sdk/PublisherKit.h"
#include "platform/sdk/ServiceSettings.h"
