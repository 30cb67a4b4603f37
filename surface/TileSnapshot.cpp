/*
 * Keeps the old texels of a render texture so that drawing can be undone. BeforeWrite goes through
 * a shared list of recording snapshots and has those of the written texture save the touched
 * tiles; Restore copies them back. _slot maps a tile number to its entry in _tiles and _tileIndex,
 * which grow together and must stay in step.
 */
#include "surface/TileSnapshot.h"

#include <algorithm>
#include <cstring>

namespace voralind {
namespace {

// The recording snapshots; few at any time (one per undo history).
std::vector<TileSnapshot*>& Recording()
{
    static std::vector<TileSnapshot*> recording;
    return recording;
}

} // namespace

// Tile counts round up, so a width of 100 gives (100 + 63) / 64 = 2 columns, the second only 36
// texels wide. The initialisers read earlier members, so the declaration order in the class
// matters.
TileSnapshot::TileSnapshot(const RenderTexturePtr& target)
    : _target(target),
      _targetKey(target.get()),
      _width(target ? target->Width() : 0),
      _height(target ? target->Height() : 0),
      _tilesX((_width + TileSize - 1) / TileSize),
      _tilesY((_height + TileSize - 1) / TileSize),
      _slot(size_t(_tilesX) * size_t(_tilesY), -1)
{
    SetRecording(target != nullptr);
}

// Leaves the shared list, which holds plain pointers, so that BeforeWrite cannot reach a destroyed
// snapshot.
TileSnapshot::~TileSnapshot() { SetRecording(false); }

void TileSnapshot::SetRecording(bool recording)
{
    if (recording == _recording) {
        return;
    }
    _recording = recording;
    auto& list = Recording();
    if (recording) {
        list.push_back(this);
    } else {
        std::erase(list, this);
    }
}

void TileSnapshot::BeforeWrite(const Texture& texture, RectInt block)
{
    for (TileSnapshot* s : Recording()) {
        // Compares addresses only. If the target is gone and a new texture sits at its address,
        // Save finds the weak pointer expired and saves nothing.
        if (s->_targetKey == &texture) {
            s->Save(block);
        }
    }
}

void TileSnapshot::Save(RectInt block)
{
    block = block.Intersect({0, 0, _width, _height});
    if (block.IsEmpty()) {
        return;
    }
    const RenderTexturePtr target = _target.lock();
    if (!target || target->Width() != _width || target->Height() != _height) {
        return;
    }
    const int tx0 = block.x / TileSize;
    // xMax is exclusive, hence the - 1: a block from 0 to 64 touches tile 0 only, one from 60 to
    // 70 touches tiles 0 and 1.
    const int tx1 = (block.xMax() - 1) / TileSize;
    const int ty0 = block.y / TileSize;
    const int ty1 = (block.yMax() - 1) / TileSize;
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            // The first save is the one that counts; a second would replace the old texels with
            // ones already painted over.
            if (_slot[size_t(ty) * size_t(_tilesX) + size_t(tx)] < 0) {
                SaveTile(tx, ty, *target);
            }
        }
    }
}

void TileSnapshot::SaveTile(int tx, int ty, const Texture& texture)
{
    // The buffer starts uninitialised. In edge tiles the part beyond the texture stays so, and
    // Restore skips it by using the same w and h.
    auto tile = std::make_unique_for_overwrite<Color32[]>(size_t(TileSize) * TileSize);
    const std::span<const Color32> texels = texture.Pixels32();
    const int x0 = tx * TileSize;
    const int y0 = ty * TileSize;
    const int w = std::min(TileSize, _width - x0);
    const int h = std::min(TileSize, _height - y0);
    for (int row = 0; row < h; ++row) {
        Color32* out = &tile[size_t(row) * TileSize];
        if (texels.empty()) {
            // A released texture reads as transparent black.
            std::memset(static_cast<void*>(out), 0, size_t(w) * sizeof(Color32));
        } else {
            std::memcpy(out, &texels[size_t(y0 + row) * size_t(_width) + size_t(x0)], size_t(w) * sizeof(Color32));
        }
    }
    const int number = ty * _tilesX + tx;
    _slot[size_t(number)] = int32_t(_tiles.size());
    _tileIndex.push_back(number);
    _tiles.push_back(std::move(tile));
}

bool TileSnapshot::Restore()
{
    const RenderTexturePtr target = _target.lock();
    if (!target || target->Width() != _width || target->Height() != _height) {
        return false;
    }
    // Without saved tiles the texture already holds its old content, so no write is requested.
    if (_tiles.empty()) {
        return true;
    }
    // One changed region around the saved tiles.
    RectInt changed;
    for (int number : _tileIndex) {
        const int x0 = (number % _tilesX) * TileSize;
        const int y0 = (number / _tilesX) * TileSize;
        changed = changed.Union({x0, y0, std::min(TileSize, _width - x0), std::min(TileSize, _height - y0)});
    }
    const std::span<Color32> texels = target->PixelsForWrite(changed);
    for (size_t k = 0; k < _tiles.size(); ++k) {
        const int number = _tileIndex[k];
        const int x0 = (number % _tilesX) * TileSize;
        const int y0 = (number / _tilesX) * TileSize;
        const int w = std::min(TileSize, _width - x0);
        const int h = std::min(TileSize, _height - y0);
        for (int row = 0; row < h; ++row) {
            std::memcpy(&texels[size_t(y0 + row) * size_t(_width) + size_t(x0)], &_tiles[k][size_t(row) * TileSize],
                        size_t(w) * sizeof(Color32));
        }
    }
    // The tiles are kept, so a further Restore writes the same texels again until Release.
    return true;
}

void TileSnapshot::Release()
{
    _tiles.clear();
    _tiles.shrink_to_fit();
    _tileIndex.clear();
    _tileIndex.shrink_to_fit();
    // Slots must be cleared with the tiles; a stale index would make Save take the tile as already
    // saved.
    std::fill(_slot.begin(), _slot.end(), -1);
}

size_t TileSnapshot::SavedBytes() const { return _tiles.size() * size_t(TileSize) * TileSize * sizeof(Color32); }

} // namespace voralind
