/*
 * Caches the vertex path derived from the control polygon and rebuilds it on request once the
 * polygon's version or the spacing differs from those it was built with.
 */
#include "platform/path/PathCreator.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace voralind {

std::shared_ptr<const VertexPath> PathCreator::Path() const
{
    if (!_vertexPath || _builtVersion != _bezierPath.Version() || _builtSpacing != _vertexSpacing) {
        // A new object replaces the old one, so callers still holding the previous path are
        // unaffected.
        _vertexPath = std::make_shared<const VertexPath>(_bezierPath, _vertexSpacing, &GameObject());
        _builtVersion = _bezierPath.Version();
        _builtSpacing = _vertexSpacing;
    }
    return _vertexPath;
}

void PathCreator::SetVertexSpacing(float spacing) { _vertexSpacing = std::max(spacing, 1e-4f); }

std::unique_ptr<Component> PathCreator::Clone() const
{
    // The copy derives its own vertex path, read through its own object.
    auto copy = std::make_unique<PathCreator>();
    copy->_bezierPath = _bezierPath;
    copy->_vertexSpacing = _vertexSpacing;
    return copy;
}

} // namespace voralind
