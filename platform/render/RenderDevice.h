// RenderDevice: what puts the engine's world on screen. Every frame, in the render
// phase, it draws the enabled cameras by depth (each into its target texture or onto
// the screen) and then the overlay's screen quads; between frames it renders single
// cameras on request (captures).
//
// Two kinds: the OpenGL ES 3.0 device (GlRenderDevice: the window's context, or a
// surfaceless EGL one headless) and the null device (NullRenderDevice: no GL at all;
// it draws nothing and its pictures are blank). A host makes one and attaches it to
// its engine; while attached it is RenderDevice::Current().
//
// Ownership: the host owns its device. Detach (or destroy) the device before its engine.
#pragma once

#include "platform/render/Texture2D.h"

#include <cstdint>
#include <string>

namespace voralind {

class Camera;
class Engine;

class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The device attached to an engine most recently, or null.
    static RenderDevice* Current();

    // Description
    virtual bool IsNull() const = 0;
    virtual std::string Description() const = 0; // for the log: "OpenGL ES 3.2 Mesa ... (llvmpipe)" or "null"

    // Attaching: from now on the device draws in engine's render phase and is Current().
    void Attach(Engine& engine);
    void Detach();
    Engine* AttachedEngine() const { return _engine; }

    // Drawing
    // One frame: cameras in depth order, then the screen quads of engine's overlay.
    virtual void RenderFrame(Engine& engine) = 0;
    // Renders camera now. With a target texture the picture ends up in that texture's
    // texels (read back from the GPU); without one it is drawn onto the screen.
    virtual void RenderCamera(Engine& engine, Camera& camera) = 0;

    // Screen pictures (row 0 = bottom row, opaque)
    // The screen as drawn so far in this frame. NOTE: in a window only valid inside the
    // render phase, before the host shows the frame; use RequestScreenCapture from outside.
    virtual Texture2DPtr ReadScreen() = 0;
    // Asks for the screen as it stands at the end of the next frame's render phase.
    void RequestScreenCapture() { _captureRequested = true; }
    // Whether every frame is drawn (the default). Off, with no screen to show them on,
    // frames are drawn only for a screen capture; camera renders (captures) still work.
    void SetDrawsFrames(bool draws) { _drawsFrames = draws; }
    bool DrawsFrames() const { return _drawsFrames; }
    // The picture taken for the last request (null before one was served).
    const Texture2DPtr& ScreenCapture() const { return _screenCapture; }

    // Losing the GPU context (a phone takes it away while the game is in the background)
    // The context and every object in it are gone, or are about to be destroyed by the
    // host: the device forgets its GPU objects without touching them and draws nothing.
    virtual void ContextLost() {}
    // A new context is current (a device with a context of its own makes one): programs
    // are built again, and textures and meshes go up again from the CPU copies the game
    // holds the next time they are drawn. False (logged) when the new context cannot draw.
    virtual bool ContextRestored() { return true; }
    // How many times the device has come back from a lost context.
    int ContextRestorations() const { return _contextRestorations; }

protected:
    RenderDevice() = default;
    void CountRestoration() { ++_contextRestorations; }

private:
    void OnRenderPhase();

    Engine* _engine = nullptr;
    uint32_t _hookId = 0;
    bool _captureRequested = false;
    bool _drawsFrames = true;
    int _contextRestorations = 0;
    Texture2DPtr _screenCapture;
};

namespace Rendering {
// Renders camera now through the current device. Without a device (or with the null
// one) a target texture is cleared to transparent black and a warning is logged once.
void RenderCamera(Camera& camera);
// Renders camera into a new width × height picture, as a capture camera hands it out;
// the camera's own target texture is put back afterwards. Null for an empty size.
Texture2DPtr Capture(Camera& camera, int width, int height);
} // namespace Rendering

} // namespace voralind
