// Paths in one include: Bezier paths (BezierPath, the PathCreator component), their
// evenly spaced vertex paths (VertexPath) and the authored path shapes (PathTemplates).
#pragma once

#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathTemplates.h"
#include "platform/path/VertexPath.h"
