// The hosts in one include: the window (SDL2, the mouse as a finger) or none (tests, CI,
// autoplay), the one frame loop both run (FrameLoop), the headless game every test plays
// (HeadlessGame), the frame meter's statistics and the process's memory figures.
#pragma once

#include "platform/host/Host.h"
#include "platform/host/AppLifecycle.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/FrameMeter.h"
#include "platform/host/HeadlessGame.h"
#include "platform/host/ProcessMemory.h"
#include "platform/host/WindowHost.h"
#include "platform/host/BrowserHost.h" // the web page (emscripten only)
