// The Bezier path component in template files (see TemplateFiles):
//
//   {"type": "PathCreator", "points": [[x, y, z], ...], "closed": false,
//    "controlMode": "Free", "vertexSpacing": 0.005}
//
// "points" is the control polygon in the object's local space (3k + 1 points open, 3k
// closed); "anchors" may be given instead, with the controls placed automatically.
// "controlMode" is one of "Aligned", "Mirrored", "Free", "Automatic" (default "Free" for
// points, "Automatic" for anchors).
#pragma once

namespace voralind::PathTemplates {

// Registers the reader above; safe to call more than once.
void Register();

} // namespace voralind::PathTemplates
