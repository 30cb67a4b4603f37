// Content in one include: meshes, pictures and sounds by resource path (AssetLoading),
// glTF binary meshes (Glb), object templates from JSON (TemplateFiles) and the components
// templates may name (BuiltinComponents).
#pragma once

#include "platform/assets/AssetLoading.h"
#include "platform/assets/Glb.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/assets/BuiltinComponents.h"
