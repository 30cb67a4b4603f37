/*
 * Runs the game on an SDL2 window over the page's canvas and reaches through JavaScript for
 * animation frames, IndexedDB and page messages. Open comes first: BeginFrame reads the window it
 * makes, and AttachRenderer chooses a renderer by whether its GL context exists. In a frame,
 * BeginFrame turns SDL events into numbered pointer events in the engine's input, then EndFrame
 * may wait for the browser and decides whether the next frame is drawn. State keeps the SDL
 * handles, the pointers now held and the clock from one frame to the next.
 */
#ifdef __EMSCRIPTEN__

#include "platform/host/BrowserHost.h"

#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderDevice.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <map>

namespace voralind {
namespace {

// Resolves on the browser's next animation frame; the frame just drawn is shown meanwhile.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });

// Mounts IndexedDB at the folder and loads it; 1 when the browser's storage answered.
EM_ASYNC_JS(int, MountPersistent, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        // The mount point must exist before the mount, so the folder and its parents are made
        // first.
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        // A failed mount returns here, before the sync functions below are set on Module.
        console.error("voralind: cannot mount the save folder: " + e);
        return 0;
    }
    const loaded = await new Promise(resolve => FS.syncfs(true, error => {
        if (error) console.error("voralind: could not load the saves: " + error);
        resolve(!error);
    }));
    // One sync at a time: a save made while one runs is copied by the next, so the
    // browser's copy always ends as the folder is.
    let running = false;
    let again = false;
    Module.voralindSavesSynced = 0;
    Module.voralindSavesPending = () => running || again;
    Module.voralindSyncSaves = function() {
        // Calls during a sync only raise a flag, so three saves in that time cause one more sync,
        // not three.
        if (running) {
            again = true;
            return;
        }
        running = true;
        FS.syncfs(false, error => {
            running = false;
            if (error) console.error("voralind: could not store the saves: " + error);
            else Module.voralindSavesSynced++;
            if (again) {
                // Cleared before the call, and running is already false: the nested call would
                // otherwise just raise the flag again and store nothing.
                again = false;
                Module.voralindSyncSaves();
            }
        });
    };
    return loaded ? 1 : 0;
});

// Does nothing when the page has not defined voralindShowMessage.
EM_JS(void, ShowMessage, (const char* text), {
    if (Module.voralindShowMessage) Module.voralindShowMessage(UTF8ToString(text));
});

} // namespace

struct BrowserHost::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    uint64_t lastCounter = 0;
    // Set from finger 0's Down until its Up or Cancel, so a second Down or a stray Up of the mouse
    // is dropped.
    bool mouseDown = false;
    bool hidden = false;
    // An entry lasts from finger down to finger up, and its number stays taken for that long.
    std::map<SDL_FingerID, int> fingers; // SDL's touch ids to the game's fingers
    std::unique_ptr<RenderDevice> renderer;
};

BrowserHost::BrowserHost() : _state(std::make_unique<State>()) {}

BrowserHost::~BrowserHost()
{
    // The order matters: the renderer goes before the context it draws with, and the context
    // before its window.
    _state->renderer.reset();
    if (_state->context) {
        SDL_GL_DeleteContext(_state->context);
    }
    if (_state->window) {
        SDL_DestroyWindow(_state->window);
        SDL_Quit();
    }
}

bool BrowserHost::Open(int width, int height)
{
    // Touches come as fingers; a touch must not also arrive as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction too: a click must not also come in as a finger, or one press would be
    // pushed twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("host", Concat("Could not start SDL: ", SDL_GetError()));
        return false;
    }
    // Attributes count only for windows and contexts made after them. Emscripten offers OpenGL ES
    // 3.0 as WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Not resizable: the canvas keeps its pixels and the page's style scales it.
    _state->window = SDL_CreateWindow("Voralind", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!_state->window) {
        Log::Error("host", Concat("Could not open the canvas: ", SDL_GetError()));
        return false;
    }
    _state->context = SDL_GL_CreateContext(_state->window);
    if (!_state->context) {
        Log::Error("host", Concat("No WebGL2 context: ", SDL_GetError()));
        ShowPageMessage("Voralind needs WebGL2, which this browser does not offer "
                        "(or has turned off). Try a current Chrome, Firefox or Safari.");
        return false;
    }
    SDL_GL_MakeCurrent(_state->window, _state->context);
    // Starts the clock, so that the first MeasureFrameSeconds counts from here and not from zero.
    _state->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

RenderDevice& BrowserHost::AttachRenderer(Engine& engine)
{
    if (!_state->renderer) {
        // Made on the first call only; later calls attach the same device to the engine they are
        // given.
        _state->renderer = CreateWindowRenderDevice(_state->context != nullptr);
    }
    _state->renderer->Attach(engine);
    return *_state->renderer;
}

void BrowserHost::SetWaitsForFrame(int frames)
{
    // The count starts again, so the first wait comes exactly this many frames from now.
    _waitEvery = frames;
    _frames = 0;
    if (_state->renderer) {
        // With 4, the first frame is already one that is not drawn; with 0 or 1 every frame is
        // drawn.
        _state->renderer->SetDrawsFrames(frames <= 1);
    }
}

bool BrowserHost::BeginFrame(Engine& engine)
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_state->window, &w, &h);
    InputState& input = engine.Input();
    input.SetScreenSize({float(w), float(h)});
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(_state->window, &ww, &wh);
    // Mouse positions come in window units, the game's screen is in drawable pixels. With a
    // 540x960 window and a 1080x1920 drawable both factors are 2, so a click at (100, 200) becomes
    // (200, 1520).
    const float sx = ww > 0 ? float(w) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(h) / float(wh) : 1.0f;
    // SDL's y runs down from the top; the game's runs up from the bottom.
    auto toScreen = [&](int x, int y) { return Vector2(float(x) * sx, float(h) - float(y) * sy); };
    // SDL gives touches as fractions of the window: (0.5, 0.25) on 1080x1920 becomes (540, 1440).
    auto fromTouch = [&](float x, float y) { return Vector2(x * float(w), float(h) - y * float(h)); };
    // Finger 0 is the mouse's; touches take the lowest free number from 1.
    auto fingerOf = [this](SDL_FingerID id, bool assign) {
        if (auto it = _state->fingers.find(id); it != _state->fingers.end()) {
            return it->second;
        }
        // A move or lift of a touch whose press was not seen gets -1, and the callers skip it.
        if (!assign) {
            return -1;
        }
        // The search starts at 1 while the mouse button is held and at 0 otherwise. With the mouse
        // up and fingers 0 and 2 down, the next touch gets 1.
        int n = _state->mouseDown ? 1 : 0;
        for (bool taken = true; taken; ++n) {
            taken = false;
            for (const auto& [sdl, finger] : _state->fingers) {
                taken = taken || finger == n;
            }
            if (!taken) {
                break;
            }
        }
        _state->fingers[id] = n;
        return n;
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !_state->mouseDown) {
                _state->mouseDown = true;
                input.Push({PointerEventType::Down, 0, toScreen(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && _state->mouseDown) {
                _state->mouseDown = false;
                input.Push({PointerEventType::Up, 0, toScreen(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are pushed with the button up as well, so the input also follows a hovering
            // mouse.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                input.Push({PointerEventType::Move, 0, toScreen(e.motion.x, e.motion.y)});
            }
            break;
        case SDL_FINGERDOWN:
            input.Push({PointerEventType::Down, fingerOf(e.tfinger.fingerId, true), fromTouch(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            if (const int finger = fingerOf(e.tfinger.fingerId, false); finger >= 0) {
                input.Push({PointerEventType::Move, finger, fromTouch(e.tfinger.x, e.tfinger.y)});
            }
            break;
        case SDL_FINGERUP:
            if (const int finger = fingerOf(e.tfinger.fingerId, false); finger >= 0) {
                input.Push({PointerEventType::Up, finger, fromTouch(e.tfinger.x, e.tfinger.y)});
                // Frees the number for the next touch; done after the push, which still needs it.
                _state->fingers.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_WINDOWEVENT:
            // A hidden tab: the game pauses, as on a phone sent to the background.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN && !_state->hidden) {
                // The flag lets Pause through once per change, even if SDL repeats the event.
                _state->hidden = true;
                engine.Pause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SHOWN && _state->hidden) {
                _state->hidden = false;
                engine.Pause(false);
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE && _state->mouseDown) {
                // The button may be let go outside the canvas, where no Up would arrive, so the
                // press is cancelled at the last known position. An Up that does come later is
                // ignored.
                _state->mouseDown = false;
                input.Push({PointerEventType::Cancel, 0, input.MousePosition()});
            }
            break;
        default: break;
        }
    }
    return true; // a page is not closed from inside: the tab just goes
}

void BrowserHost::EndFrame(Engine&)
{
    // The browser shows the canvas when the frame's code returns to it.
    if (_waitEvery <= 0) {
        return;
    }
    ++_frames;
    if (_frames % _waitEvery == 0) {
        // Suspends the C++ code until the browser's next animation frame, which gives the page its
        // chance to paint.
        WaitForAnimationFrame();
    }
    // Only the frame before a wait is drawn: the others would never be seen.
    if (_state->renderer) {
        // Set one frame ahead, because the drawing happens in the coming tick. With a wait every 4
        // frames, the end of frame 3 turns drawing on for frame 4, and the end of frame 4 turns it
        // off again.
        _state->renderer->SetDrawsFrames((_frames + 1) % _waitEvery == 0);
    }
}

float BrowserHost::MeasureFrameSeconds()
{
    const uint64_t now = SDL_GetPerformanceCounter();
    const float seconds = float(double(now - _state->lastCounter) / double(SDL_GetPerformanceFrequency()));
    _state->lastCounter = now;
    return seconds;
}

void BrowserHost::RunMainLoop(std::function<void()> step)
{
    // The browser calls back long after this function's stack is gone, and through a plain
    // function pointer that cannot capture, so the step is kept in a static.
    static std::function<void()> frame;
    frame = std::move(step);
    // 0 means one call per animation frame; 1 unwinds the caller's stack, so code after this call
    // does not run.
    emscripten_set_main_loop([] { frame(); }, 0, 1);
}

bool BrowserHost::MountSaveFolder(const std::filesystem::path& folder)
{
    return MountPersistent(folder.c_str()) != 0;
}

void BrowserHost::ShowPageMessage(const std::string& text) { ShowMessage(text.c_str()); }

} // namespace voralind

#endif
