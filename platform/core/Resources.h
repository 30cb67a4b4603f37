// Resources: object templates and asset files by resource path ("Plates/Plate_00").
// Templates are recipes that build an object tree; they are registered by code or
// made by a loader from the files under assets/ (the game installs one). Live objects
// can be copied too (Instantiate(original)), copying the components that can be copied.
#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace voralind {

class SceneObject;
class Transform;

class ObjectTemplate {
public:
    // Fills a freshly created root object (named after the template) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
    const std::string& Name() const { return _name; }

    // Builds a new tree under parent (or at the scene root). Awake and OnEnable of its
    // components run after the whole tree is built.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    SceneObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

namespace Resources {
// The template at path, or null (with no log line: callers decide) when there is none.
TemplatePtr LoadTemplate(std::string_view path);
void RegisterTemplate(std::string path, ObjectTemplate::Builder builder);
void UnregisterAllTemplates();
// Called for paths no code registered; returns null when the path names nothing.
using TemplateLoader = std::function<TemplatePtr(std::string_view path)>;
void SetTemplateLoader(TemplateLoader loader);

// Where assets/ is: VORALIND_ASSETS from the environment, else the source tree's.
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path root);
std::filesystem::path AssetPath(std::string_view relative);
} // namespace Resources

// A copy of a live object tree: name with " (Clone)", pose, tag, layer, active flag,
// children and every component whose Clone() makes one.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

} // namespace voralind
