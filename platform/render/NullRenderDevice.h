// NullRenderDevice: the device when there is no GL at all. It draws nothing; camera
// pictures and screen pictures are blank (transparent black targets, a black screen),
// and each camera render into a texture says so in the log.
#pragma once

#include "platform/render/RenderDevice.h"

#include <string>

namespace voralind {

class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice() = default;

    bool IsNull() const override { return true; }
    std::string Description() const override { return "null"; }

    void RenderFrame(Engine&) override {}
    void RenderCamera(Engine& engine, Camera& camera) override;
    Texture2DPtr ReadScreen() override;
};

} // namespace voralind
