// TileSnapshot: a render texture's texels as they were when the snapshot was taken,
// kept copy-on-write in 64 × 64 tiles. Nothing is copied up front: while the snapshot
// records, every writer announces the block it is about to change (BeforeWrite) and the
// tiles under it that are not saved yet are copied first. Memory therefore grows with
// what is drawn after the snapshot, not with the texture's size.
//
// Invariant while recording: every texel outside the saved tiles still holds its value
// of the moment the snapshot was taken, so Restore brings back the exact texels.
//
// WARNING: a write into a recorded texture that bypasses BeforeWrite breaks undo. The
// stamp (StampPainterGod) and the fill's write-back (FillTexture) announce theirs.
#pragma once

#include "platform/Render.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace voralind {

class TileSnapshot {
public:
    static constexpr int TileSize = 64;

    // A snapshot of target as it is now (nothing copied yet); it records from the start.
    explicit TileSnapshot(const RenderTexturePtr& target);
    ~TileSnapshot();
    TileSnapshot(const TileSnapshot&) = delete;
    TileSnapshot& operator=(const TileSnapshot&) = delete;

    // Recording
    // Only a recording snapshot saves tiles; a newer snapshot of the same texture takes over.
    void SetRecording(bool recording);
    bool IsRecording() const { return _recording; }
    // Saves the tiles under block (texels, rows from v = 0) that are not saved yet.
    void Save(RectInt block);
    // Writers call this before changing block of texture: every recording snapshot of
    // that texture saves the tiles under it.
    static void BeforeWrite(const Texture& texture, RectInt block);

    // Restoring
    // Writes every saved tile back into the target; false (and nothing written) when the
    // target is gone or has changed size.
    bool Restore();
    // Frees the saved tiles; the snapshot then restores nothing.
    void Release();

    // Queries
    RenderTexturePtr Target() const { return _target.lock(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int SavedTileCount() const { return int(_tiles.size()); }
    size_t SavedBytes() const;

private:
    void SaveTile(int tx, int ty, const Texture& texture);

    std::weak_ptr<RenderTexture> _target;
    const Texture* _targetKey; // identity for BeforeWrite; never dereferenced
    int _width;
    int _height;
    int _tilesX;
    int _tilesY;
    bool _recording = false;
    std::vector<int32_t> _slot;                    // per tile: index into _tiles, or -1
    std::vector<int32_t> _tileIndex;               // per saved tile: its tile number
    std::vector<std::unique_ptr<Color32[]>> _tiles; // TileSize² texels each, rows from the tile's bottom
};

} // namespace voralind
