// The interface layer in one include: screen-space canvases of rectangles with anchors
// and pivots, drawn by the renderer over the 3D view, taking touches before the world.
//
//   Canvas          a screen-space root with a reference resolution (portrait phones)
//   RectTransform   an element's rectangle: anchors, pivot, size; pose from its Transform
//   CanvasGroup     alpha, interaction and pointer blocking for a branch
//   RectMask2D      clips a branch to a rectangle
//   Image, Text     graphics: sprite or colour with fill amount; TrueType text (Font)
//   Button, Slider, Scrollbar   controls (Selectable: interactable, colour tint)
//   EventTrigger    listeners for pointer down, up, click and drags on any element
//   UISystem        the engine's interface: pointer routing, layout, drawing
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/UISystem.h"
