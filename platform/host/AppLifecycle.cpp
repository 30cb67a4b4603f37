/*
 * Translates between SDL's application events and AppEvent, and turns an AppEvent into engine
 * calls. A host can map an incoming SDL type, pass the result to HandleAppEvent and keep running
 * while that returns true.
 */
#include "platform/host/AppLifecycle.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace voralind {

bool HandleAppEvent(Engine& engine, AppEvent event)
{
    switch (event) {
    // Both events lead to EnterBackground, so a trip to the background that sends both calls it
    // twice.
    case AppEvent::WillEnterBackground:
    case AppEvent::DidEnterBackground:
        // Saved at the first of the two: after "did" the system may give no more time.
        engine.EnterBackground();
        return true;
    // Nothing resumes yet; the engine is told at DidEnterForeground.
    case AppEvent::WillEnterForeground: return true;
    case AppEvent::DidEnterForeground: engine.EnterForeground(); return true;
    case AppEvent::LowMemory: Log::Warning("host", "The system is low on memory"); return true;
    // Makes no engine call: the false result leaves quitting to the caller.
    case AppEvent::Terminating: return false;
    }
    // Reached only by a value outside the enum, which is ignored.
    return true;
}

uint32_t SdlEventTypeOf(AppEvent event)
{
    switch (event) {
    case AppEvent::WillEnterBackground: return SDL_APP_WILLENTERBACKGROUND;
    case AppEvent::DidEnterBackground: return SDL_APP_DIDENTERBACKGROUND;
    case AppEvent::WillEnterForeground: return SDL_APP_WILLENTERFOREGROUND;
    case AppEvent::DidEnterForeground: return SDL_APP_DIDENTERFOREGROUND;
    case AppEvent::LowMemory: return SDL_APP_LOWMEMORY;
    case AppEvent::Terminating: return SDL_APP_TERMINATING;
    }
    // Zero stands for a value outside the enum.
    return 0;
}

std::optional<AppEvent> AppEventOfSdlType(uint32_t sdlType)
{
    switch (sdlType) {
    case SDL_APP_WILLENTERBACKGROUND: return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND: return AppEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND: return AppEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::DidEnterForeground;
    case SDL_APP_LOWMEMORY: return AppEvent::LowMemory;
    case SDL_APP_TERMINATING: return AppEvent::Terminating;
    // Other SDL events, such as input, end here and are not lifecycle events.
    default: return std::nullopt;
    }
}

} // namespace voralind
