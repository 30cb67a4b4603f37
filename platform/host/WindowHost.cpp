/*
 * Runs the game in an SDL window. Open makes the window and, if it can, an OpenGL ES context;
 * AttachRenderer belongs after it, because the renderer is made to suit that context. Each frame,
 * BeginFrame turns SDL's events into pointer events and lifecycle calls on the engine, and
 * EndFrame shows what was drawn. State holds what these share, from the window and context to the
 * clock reading and the mouse button.
 */
#include "platform/host/WindowHost.h"

#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderDevice.h"

#include <SDL.h>

namespace voralind {

struct WindowHost::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    uint64_t lastCounter = 0;
    // True from a Down sent to the input until its Up, its Cancel or a move to the background, so
    // that presses and releases stay paired.
    bool mouseDown = false;
    std::unique_ptr<RenderDevice> renderer; // released before the context it draws with
};

WindowHost::WindowHost() : _state(std::make_unique<State>()) {}

// Defined here because deleting State needs its full type, which the header lacks.
WindowHost::~WindowHost() { Close(); }

bool WindowHost::Open(const WindowHostDef& def)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error("host", Concat("Could not start SDL: ", SDL_GetError()));
        return false;
    }
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _state->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                      def.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_state->window) {
        Log::Error("host", Concat("Could not open the window: ", SDL_GetError()));
        SDL_Quit();
        return false;
    }
    _state->context = SDL_GL_CreateContext(_state->window);
    // A missing context is not a failure: the window stays open and Open still returns true.
    if (!_state->context) {
        // The renderer warns once when it falls back to drawing nothing.
        Log::Message("host", Concat("No OpenGL ES 3.0 context: ", SDL_GetError()));
    } else {
        SDL_GL_MakeCurrent(_state->window, _state->context);
        SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
    }
    _state->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// Undoes Open in reverse order: the renderer goes while its context exists, the context before its
// window. A second call does nothing, since the pointers are cleared. SDL_Quit depends on the
// window because Open has already called it when the window failed.
void WindowHost::Close()
{
    _state->renderer.reset();
    if (_state->context) {
        SDL_GL_DeleteContext(_state->context);
        _state->context = nullptr;
    }
    if (_state->window) {
        SDL_DestroyWindow(_state->window);
        _state->window = nullptr;
        SDL_Quit();
    }
}

bool WindowHost::HasGLContext() const { return _state->context != nullptr; }

RenderDevice* WindowHost::Renderer() const { return _state->renderer.get(); }

void WindowHost::SendAppEvent(AppEvent event)
{
    SDL_Event e{};
    e.type = SdlEventTypeOf(event);
    if (SDL_PushEvent(&e) < 0) {
        Log::Error("host", Concat("Could not queue an application event: ", SDL_GetError()));
    }
}

// The renderer hears of the loss while the old context still exists and of the return only once
// the new one is current, since GL calls act on the current context. Without a renderer, a new
// context alone counts as success.
bool WindowHost::RecreateContext()
{
    if (_state->renderer) {
        _state->renderer->ContextLost();
    }
    if (_state->context) {
        SDL_GL_DeleteContext(_state->context);
    }
    _state->context = SDL_GL_CreateContext(_state->window);
    if (!_state->context) {
        Log::Error("host", Concat("No new OpenGL ES context: ", SDL_GetError()));
        return false;
    }
    SDL_GL_MakeCurrent(_state->window, _state->context);
    return !_state->renderer || _state->renderer->ContextRestored();
}

// The first call makes the renderer and settles whether it has a context to draw with; later calls
// keep it and attach it to the engine given.
RenderDevice& WindowHost::AttachRenderer(Engine& engine)
{
    if (!_state->renderer) {
        if (_state->context) {
            SDL_GL_MakeCurrent(_state->window, _state->context);
        }
        _state->renderer = CreateWindowRenderDevice(_state->context != nullptr);
    }
    _state->renderer->Attach(engine);
    return *_state->renderer;
}

bool WindowHost::BeginFrame(Engine& engine)
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_state->window, &w, &h);
    InputState& input = engine.Input();
    input.SetScreenSize({float(w), float(h)});

    // SDL's y runs down from the top; the game's runs up from the bottom. Mouse
    // coordinates are in window points, which can differ from drawable pixels.
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(_state->window, &ww, &wh);
    const float sx = ww > 0 ? float(w) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(h) / float(wh) : 1.0f;
    // With a 540 by 960 window and 1080 by 1920 drawable pixels both scales are 2, so a click at
    // (100, 200) becomes (200, 1920 - 400) = (200, 1520).
    auto toScreen = [&](int x, int y) { return Vector2(float(x) * sx, float(h) - float(y) * sy); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_state->mouseDown) {
                _state->mouseDown = true;
                input.Push({PointerEventType::Down, 0, toScreen(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _state->mouseDown) {
                _state->mouseDown = false;
                input.Push({PointerEventType::Up, 0, toScreen(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION: input.Push({PointerEventType::Move, 0, toScreen(e.motion.x, e.motion.y)}); break;
        case SDL_WINDOWEVENT:
            // A minimised window is the desktop's background (a phone sends both).
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                _state->mouseDown = false;
                engine.EnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && engine.IsInBackground()) {
                // SDL also sends RESTORED when a maximised window returns to its normal size,
                // hence the background test. The clock restarts so that the time away is not
                // measured as one long frame.
                engine.EnterForeground();
                _state->lastCounter = SDL_GetPerformanceCounter();
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE && _state->mouseDown) {
                // Released outside the window: the finger is lifted.
                _state->mouseDown = false;
                // The position is that of the input's last frame; moves queued in this call have
                // not reached it yet.
                input.Push({PointerEventType::Cancel, 0, input.MousePosition()});
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Android's SDL found the context gone on return and made and bound a new one.
            _state->context = SDL_GL_GetCurrentContext();
            if (_state->renderer) {
                _state->renderer->ContextLost();
                _state->renderer->ContextRestored();
            }
            break;
        default:
            if (const std::optional<AppEvent> app = AppEventOfSdlType(e.type)) {
                if (*app == AppEvent::WillEnterBackground || *app == AppEvent::DidEnterBackground) {
                    _state->mouseDown = false; // the touch is cancelled with the others
                } else if (*app == AppEvent::DidEnterForeground) {
                    _state->lastCounter = SDL_GetPerformanceCounter(); // no catching up on the time away
                }
                if (!HandleAppEvent(engine, *app)) {
                    return false;
                }
            }
            break;
        }
    }
    return true;
}

void WindowHost::EndFrame(Engine&)
{
    if (_state->context) {
        SDL_GL_SwapWindow(_state->window);
    }
}

float WindowHost::MeasureFrameSeconds()
{
    // The difference is taken in whole ticks before converting, so a large counter loses no
    // precision: 20,000,000 ticks at 1,000,000,000 a second give 0.02.
    const uint64_t now = SDL_GetPerformanceCounter();
    const float seconds = float(double(now - _state->lastCounter) / double(SDL_GetPerformanceFrequency()));
    _state->lastCounter = now;
    return seconds;
}

} // namespace voralind
