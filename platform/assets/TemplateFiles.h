// Object templates kept as JSON files under assets/ with the extension ".tmpl":
// resource path "Plates/Plate_00" is assets/Plates/Plate_00.tmpl. A file describes one
// object tree:
//
//   { "name": "Plate_00", "tag": "Molding", "layer": "Tarelkas", "active": true,
//     "position": [0, 0, 0], "rotation": [-90, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "MeshCollider", ... } ],
//     "children": [ { ...the same form... } ] }
//
// Every key is optional. Component types are read by readers registered under their
// type name; each reader takes the component's JSON object. A file that is not JSON,
// has the wrong shape or names an unknown component type is refused at load with an
// error naming its path, and the path then names no template.
#pragma once

#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace voralind {

class SceneObject;

namespace TemplateFiles {

inline constexpr std::string_view Extension = ".tmpl";

// Adds the component a JSON object describes to the object; returns false (with a
// reason in *error) when the object's values are wrong. Called while the tree is
// built, before any Awake.
using ComponentReader = std::function<bool(SceneObject& object, const nlohmann::json& description, std::string* error)>;
void RegisterComponent(std::string type, ComponentReader reader);
bool IsRegistered(std::string_view type);

// The template in a file, or null with an error line naming the file.
TemplatePtr LoadFile(const std::filesystem::path& file);
// Makes Resources::LoadTemplate find templates in asset files.
void Install();

// Reading helpers for component readers.
bool ReadVector3(const nlohmann::json& value, Vector3& out);
bool ReadColor(const nlohmann::json& value, Color& out); // [r, g, b, a] or {"r","g","b","a"}

} // namespace TemplateFiles
} // namespace voralind
