// PathCreator: the Bezier path component. It holds a path's control polygon in its
// object's local space and derives the evenly spaced vertex path from it on demand,
// rebuilding it when the control polygon has changed.
//
//   auto* creator = object->AddComponent<PathCreator>();
//   creator->BezierPath() = BezierPath::FromAnchors({{0, 0, 0}, {0.1f, 0, 0.1f}}, false);
//   float length = creator->Path()->Length();
//
// Ownership: the component owns its path; Path() hands out a shared, immutable vertex
// path that stays valid (and readable in world space) after later edits replace it.
#pragma once

#include "platform/core/Component.h"
#include "platform/path/BezierPath.h"
#include "platform/path/VertexPath.h"

#include <cstdint>
#include <memory>

namespace voralind {

class PathCreator : public Component {
public:
    // The control polygon (local space). Edits through it rebuild the vertex path on the next Path().
    voralind::BezierPath& BezierPath() { return _bezierPath; }
    const voralind::BezierPath& BezierPath() const { return _bezierPath; }
    // The vertex path of the current control polygon (never null).
    std::shared_ptr<const VertexPath> Path() const;

    // Distance between the vertex path's vertices (local units, default 0.005).
    float VertexSpacing() const { return _vertexSpacing; }
    void SetVertexSpacing(float spacing);

    std::unique_ptr<Component> Clone() const override;

private:
    voralind::BezierPath _bezierPath;
    float _vertexSpacing = 0.005f;
    mutable std::shared_ptr<const VertexPath> _vertexPath;
    mutable uint64_t _builtVersion = 0;
    mutable float _builtSpacing = 0.0f;
};

} // namespace voralind
