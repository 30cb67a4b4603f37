// The animation layer in one include: everything that moves on its own over time.
//
//   AnimationCurve      a value over time from authored keys
//   AnimationClip       tracks of position, scale, rotation, colour, alpha, canvas-group
//                       alpha and activation over a length
//   AnimatorController  an animation state machine described in data (or JSON)
//   Animator            runs one on an object: triggers, booleans, play a state, state info
//   TimelineAsset, PlayableDirector   sequences of tracks and markers that call operations
//   Tweens              a scale moved to a target over a duration
//   AnimationSystem     the engine's animation phase (step 6)
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/animation/Tween.h"
