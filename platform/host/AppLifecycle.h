// The phone's lifecycle as the hosts hear it: SDL sends these application events on
// Android (and iOS) when the game leaves the screen and comes back; on the desktop a
// minimised window stands for the background, and tests send them.
#pragma once

#include "platform/core/Engine.h"

#include <cstdint>
#include <optional>

namespace voralind {

enum class AppEvent : int32_t {
    WillEnterBackground = 0,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    Terminating,
};

// The engine's side of an event: the background pauses and saves (the process may be
// killed there without a quit), the foreground resumes. Returns false for Terminating:
// the game must quit now, as when the player closes the window.
bool HandleAppEvent(Engine& engine, AppEvent event);

// SDL's event type for an application event and back (nullopt: not one of them).
uint32_t SdlEventTypeOf(AppEvent event);
std::optional<AppEvent> AppEventOfSdlType(uint32_t sdlType);

} // namespace voralind
