/*
 * Ties a device to an engine's render phase and routes single-camera renders to whichever device
 * attached last. Attach registers a frame hook; on each render phase the hook draws a frame and
 * then tries to serve a pending screen capture. The Rendering functions find the device through
 * the process-wide pointer, and Capture works by lending the camera a temporary target around one
 * such render.
 */
#include "platform/render/RenderDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace voralind {
namespace {

RenderDevice* g_current = nullptr;

} // namespace

RenderDevice::~RenderDevice() { Detach(); }

RenderDevice* RenderDevice::Current() { return g_current; }

void RenderDevice::Attach(Engine& engine)
{
    // Drops any earlier hook first; otherwise attaching twice would leave two hooks drawing the
    // same frame.
    Detach();
    _engine = &engine;
    _hookId = engine.AddFrameHook(FramePhase::Render, [this](float) { OnRenderPhase(); });
    g_current = this;
}

void RenderDevice::Detach()
{
    if (_engine) {
        _engine->RemoveFrameHook(_hookId);
        _engine = nullptr;
        _hookId = 0;
    }
    // Another device may have attached since, in which case the pointer is its own and must stay.
    if (g_current == this) {
        g_current = nullptr;
    }
}

void RenderDevice::OnRenderPhase()
{
    // A pending capture forces a frame even when drawing is off, so that there is something to
    // read.
    if (!_drawsFrames && !_captureRequested) {
        return;
    }
    RenderFrame(*_engine);
    if (_captureRequested) {
        // Without a context there is no picture yet: the request waits for one.
        if (Texture2DPtr picture = ReadScreen()) {
            _captureRequested = false;
            _screenCapture = std::move(picture);
        }
    }
}

namespace Rendering {

void RenderCamera(Camera& camera)
{
    RenderDevice* device = RenderDevice::Current();
    Engine* engine = device ? device->AttachedEngine() : Engine::Current();
    if (device && engine) {
        device->RenderCamera(*engine, camera); // the null device blanks the target and warns
        return;
    }
    if (const RenderTexturePtr& target = camera.TargetTexture()) {
        target->Clear(Color::Clear());
    }
    Log::Warning("render", "No renderer: the camera picture is blank");
}

Texture2DPtr Capture(Camera& camera, int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::Error("render", Concat("Cannot capture a picture of ", width, " x ", height));
        return nullptr;
    }
    auto target = std::make_shared<RenderTexture>(width, height, 24);
    target->SetName("Capture");
    target->Create();
    // A copy, not a reference, keeps the camera's own target alive while the temporary one
    // replaces it.
    RenderTexturePtr previous = camera.TargetTexture();
    camera.SetTargetTexture(target);
    RenderCamera(camera);
    camera.SetTargetTexture(std::move(previous));
    auto picture = std::make_shared<Texture2D>(width, height);
    picture->ReadPixels(*target, {0, 0, width, height}, 0, 0);
    return picture;
}

} // namespace Rendering
} // namespace voralind
