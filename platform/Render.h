// Rendering in one include: meshes and skinned meshes with blend shapes, materials and
// the shaders they name, CPU textures and render targets (the GPU mirrors them), sprites,
// cameras and lights, immediate quad draws into textures (Graphics, QuadDraw), PNG
// pictures, and the renderer with its device (OpenGL ES 3 or none). GL itself stays
// inside platform/render/gl/.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/Overlay.h"
#include "platform/render/PngCodec.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Texture2D.h"
