/*
 * Answers render requests with blank pictures: a camera's target texture is only cleared, and a
 * screen read builds a new black texture.
 */
#include "platform/render/NullRenderDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace voralind {

void NullRenderDevice::RenderCamera(Engine&, Camera& camera)
{
    if (const RenderTexturePtr& target = camera.TargetTexture()) {
        target->Clear(Color::Clear());
        Log::Warning("render", "No renderer: the camera picture is blank");
    }
}

Texture2DPtr NullRenderDevice::ReadScreen()
{
    Engine* engine = AttachedEngine() ? AttachedEngine() : Engine::Current();
    const Vector2 size = engine ? engine->Input().ScreenSize() : Vector2(1.0f);
    // Each side is at least 1 texel: a 0 x 0 screen, like no engine, gives 1 x 1.
    auto picture = std::make_shared<Texture2D>(std::max(1, int(size.x)), std::max(1, int(size.y)));
    picture->Fill(Color32{0, 0, 0, 255});
    return picture;
}

} // namespace voralind
