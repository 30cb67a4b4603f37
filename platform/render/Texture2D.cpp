/*
 * Moves pictures between PNG data, render textures and a CPU pixel store. A load decodes first,
 * then lets Allocate size the store, then copies the texels in; a failed decode returns before the
 * store is touched. Drawing code sees the result through the base class's version and dirty
 * rectangle.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace voralind {

Texture2D::Texture2D(int width, int height, bool sRGB) : Texture(width, height, sRGB) { Allocate(width, height); }

bool Texture2D::LoadImage(std::span<const uint8_t> png)
{
    std::optional<DecodedImage> image = PngCodec::Decode(png, Name().empty() ? "data" : Name());
    if (!image) {
        return false;
    }
    Allocate(image->width, image->height);
    std::copy(image->pixels.begin(), image->pixels.end(), Store().begin());
    // The copy goes through Store(), which records nothing by itself, so the whole picture is
    // marked here for the GPU mirror to upload.
    MarkChanged({0, 0, Width(), Height()});
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return PngCodec::Encode(Width(), Height(), Pixels32()); }

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path)
{
    std::optional<DecodedImage> image = PngCodec::DecodeFile(path);
    if (!image) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(0, 0);
    texture->Allocate(image->width, image->height);
    std::copy(image->pixels.begin(), image->pixels.end(), texture->Store().begin());
    texture->SetName(path.stem().string());
    return texture;
}

void Texture2D::Reinitialize(int width, int height)
{
    // Zero passes this check and gives a texture without texels.
    if (width < 0 || height < 0) {
        Log::Error("render", Concat("Texture size must not be negative: ", width, " x ", height));
        return;
    }
    Allocate(width, height);
}

void Texture2D::ReadPixels(const RenderTexture& source, RectInt sourceBlock, int destX, int destY)
{
    Graphics::CopyTexture(source, sourceBlock, *this, destX, destY);
}

} // namespace voralind
