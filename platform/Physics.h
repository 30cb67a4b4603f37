// Physics in one include: ray casts (Physics::Raycast, RaycastHit) against box and
// mesh colliders on named layers; mesh colliders keep a bounding-volume hierarchy.
#pragma once

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
