#include "surface/DrawCommandBuffer.h"

namespace voralind {

DrawCommandBuffer::DrawCommandBuffer(int height, int width) : _height(height), _width(width)
{
    _drawCommands.reserve(size_t(_maxCount));
}

DrawCommandBuffer::~DrawCommandBuffer() { ReleaseAll(); }

void DrawCommandBuffer::AddCommand(RenderTexturePtr destTexture)
{
    // The step before stops recording: from now on the new step holds what changes.
    if (!_drawCommands.empty()) {
        _drawCommands.back()->SetRecording(false);
    }
    auto command = std::make_unique<DrawCommand>(_width, _height);
    command->Execute(std::move(destTexture));
    if (int(_drawCommands.size()) >= _maxCount) {
        _drawCommands.front()->Release();
        _drawCommands.erase(_drawCommands.begin());
    }
    _drawCommands.push_back(std::move(command));
}

RenderTexturePtr DrawCommandBuffer::Undo()
{
    if (_drawCommands.empty()) {
        return nullptr;
    }
    std::unique_ptr<DrawCommand> newest = std::move(_drawCommands.back());
    _drawCommands.pop_back();
    RenderTexturePtr restored = newest->Undo();
    // The texture is back in the state the step before last saw begin, so that step
    // records again (any tile it lacks still holds its value from then).
    if (!_drawCommands.empty()) {
        _drawCommands.back()->SetRecording(true);
    }
    return restored;
}

void DrawCommandBuffer::ReleaseAll()
{
    for (auto& command : _drawCommands) {
        command->Release();
    }
    _drawCommands.clear();
}

size_t DrawCommandBuffer::SnapshotBytes() const
{
    size_t bytes = 0;
    for (const auto& command : _drawCommands) {
        if (const TileSnapshot* s = command->BeforeDraw()) {
            bytes += s->SavedBytes();
        }
    }
    return bytes;
}

} // namespace voralind
