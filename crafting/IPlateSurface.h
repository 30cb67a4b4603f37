// The plate's paint surface as the craft manager sees it. The painting layer provides the
// component (PaintingObject); the workshop tells the manager which one to add, so the
// manager needs no type from the layers above it.
#pragma once

#include "platform/Core.h"

namespace voralind {

class IPlateSurface {
public:
    virtual ~IPlateSurface() = default;
    // Releases existing textures, then creates both surfaces of width × height in fillColor.
    virtual void CreateTextures(int width, int height, Color fillColor) = 0;
};

} // namespace voralind
