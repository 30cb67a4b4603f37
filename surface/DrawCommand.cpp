/*
 * Holds the target texture's state from before one stroke and can write it back once. Execute
 * replaces any earlier snapshot, and a null texture leaves the step with none, so Undo then
 * returns null.
 */
#include "surface/DrawCommand.h"

#include "platform/Core.h"

namespace voralind {

DrawCommand::DrawCommand(int width, int height) : width(width), height(height) {}

void DrawCommand::Execute(RenderTexturePtr t)
{
    if (!t) {
        beforeDraw.reset();
        return;
    }
    if (t->Width() != width || t->Height() != height) {
        // The snapshot follows the texture; the sizes only disagree when the history was
        // made for another target.
        Log::Warning("surface", Concat("Snapshot of a ", t->Width(), "x", t->Height(), " texture in a ", width, "x",
                                       height, " history"));
    }
    beforeDraw = std::make_unique<TileSnapshot>(t);
}

RenderTexturePtr DrawCommand::Undo()
{
    if (!beforeDraw) {
        return nullptr;
    }
    // Recording goes off before the restore, so the texels written back are not themselves saved
    // as overwritten. The target is fetched before Release frees the tiles it is needed alongside.
    beforeDraw->SetRecording(false);
    RenderTexturePtr target = beforeDraw->Target();
    const bool restored = beforeDraw->Restore();
    Release();
    return restored ? target : nullptr;
}

void DrawCommand::SetRecording(bool recording)
{
    if (beforeDraw) {
        beforeDraw->SetRecording(recording);
    }
}

void DrawCommand::Release()
{
    if (beforeDraw) {
        beforeDraw->SetRecording(false);
        beforeDraw->Release();
    }
}

} // namespace voralind
