// DrawCommand: one undo step, the target texture as it was when the step began. The
// before-state is a copy-on-write tile snapshot (TileSnapshot): taking it costs next to
// nothing, and it holds only the tiles the step's strokes overwrite.
#pragma once

#include "platform/Render.h"
#include "surface/ICommand.h"
#include "surface/TileSnapshot.h"

#include <memory>

namespace voralind {

class DrawCommand : public ICommand<RenderTexturePtr> {
public:
    DrawCommand(int width, int height);

    // Takes the snapshot of t now (it records what is overwritten from here on).
    void Execute(RenderTexturePtr t) override;
    // Puts the snapshot's texels back into the texture it was taken of and returns that
    // texture; null when there is no snapshot or its texture is gone. The snapshot is
    // released afterwards.
    RenderTexturePtr Undo() override;

    // The before-state (null until Execute).
    const TileSnapshot* BeforeDraw() const { return beforeDraw.get(); }
    // Whether writes are still being saved into this step (only the newest step's are).
    void SetRecording(bool recording);
    // Frees the snapshot's tiles.
    void Release();

    int Width() const { return width; }
    int Height() const { return height; }

private:
    std::unique_ptr<TileSnapshot> beforeDraw;
    int width;
    int height;
};

} // namespace voralind
