// DrawCommandBuffer: the undo history of the paint surface, at most six steps, oldest
// first. Each stroke start adds a step (a snapshot of the target); the seventh step
// discards the oldest. Only the newest step records the texels overwritten after it.
//
// Ownership: the buffer owns its steps and their snapshots; Undo and ReleaseAll free them.
#pragma once

#include "platform/Render.h"
#include "surface/DrawCommand.h"
#include "surface/ICommandBuffer.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace voralind {

class DrawCommandBuffer : public ICommandBuffer<DrawCommand, RenderTexturePtr> {
public:
    static constexpr int MaxCount = 6;

    // Snapshots of height × width textures (height first).
    DrawCommandBuffer(int height, int width);
    ~DrawCommandBuffer() override;
    DrawCommandBuffer(const DrawCommandBuffer&) = delete;
    DrawCommandBuffer& operator=(const DrawCommandBuffer&) = delete;

    // Takes a snapshot of destTexture as it is now, as the newest step.
    void AddCommand(RenderTexturePtr destTexture) override;
    // Restores the newest step's texels into its texture and removes the step; returns
    // that texture, or null when the history is empty.
    RenderTexturePtr Undo() override;
    // Frees every snapshot and empties the history.
    void ReleaseAll();

    // Queries
    int Count() const { return int(_drawCommands.size()); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Texel memory held by all snapshots.
    size_t SnapshotBytes() const;

private:
    std::vector<std::unique_ptr<DrawCommand>> _drawCommands; // oldest first
    int _height;
    int _width;
    int _maxCount = MaxCount;
};

} // namespace voralind
