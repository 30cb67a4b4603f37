// The hosts in one include: the window (SDL2, the mouse as a finger) or none (tests, CI,
// autoplay), and the game driver both run.
#pragma once

#include "platform/host/Host.h"
#include "platform/host/GameDriver.h"
#include "platform/host/HeadlessGame.h"
#include "platform/host/HostDriver.h"
#include "platform/host/WindowHost.h"
