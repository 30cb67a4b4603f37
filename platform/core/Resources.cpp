/*
 * Creates scene objects in two ways: from templates, which run a builder on a fresh root, and by
 * copying an existing object tree. Templates are looked up by path in a shared registry that also
 * holds the fallback loader and the asset root. Both ways hold a DeferActivation guard while the
 * object is put together, so that setup is finished before the guard ends.
 */
#include "platform/core/Resources.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <map>

namespace voralind {
namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, TemplatePtr, std::less<>> templates;
    Resources::TemplateLoader loader;
    std::filesystem::path assetRoot;
};

Registry& Reg()
{
    static Registry registry;
    return registry;
}

// Takes the part after the last slash, so "a/b/c" gives "c"; a path without a slash is used whole.
std::string TemplateName(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// Returns null when there is no current engine. A template without a builder still yields an
// object, just an empty one with the template's name.
SceneObject* ObjectTemplate::Instantiate(Transform* parent) const
{
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    DeferActivation defer(*engine);
    SceneObject* root = engine->CreateObject(_name, parent);
    if (_builder) {
        _builder(*root);
    }
    return root;
}

SceneObject* ObjectTemplate::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const
{
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    // Taken here as well as in the inner call, whose own guard ends before the pose is set. The
    // engine check comes first because the guard needs an engine.
    DeferActivation defer(*engine);
    SceneObject* root = Instantiate(parent);
    root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

// Registered templates win over the loader, which is asked only for paths not in the map. A
// successful load is stored under its path and reused; a failed one is not, so the next request
// asks the loader again.
TemplatePtr Resources::LoadTemplate(std::string_view path)
{
    Registry& reg = Reg();
    auto it = reg.templates.find(path);
    if (it != reg.templates.end()) {
        return it->second;
    }
    if (reg.loader) {
        TemplatePtr loaded = reg.loader(path);
        if (loaded) {
            reg.templates.emplace(std::string(path), loaded);
        }
        return loaded;
    }
    return nullptr;
}

void Resources::RegisterTemplate(std::string path, ObjectTemplate::Builder builder)
{
    // The name must be taken before the path is moved into the map key. Registering a path again
    // replaces its template for later loads.
    std::string name = TemplateName(path);
    Reg().templates[std::move(path)] = std::make_shared<ObjectTemplate>(std::move(name), std::move(builder));
}

// The loader stays set, so later requests can fill the map again.
void Resources::UnregisterAllTemplates() { Reg().templates.clear(); }

void Resources::SetTemplateLoader(TemplateLoader loader) { Reg().loader = std::move(loader); }

const std::filesystem::path& Resources::AssetRoot()
{
    Registry& reg = Reg();
    // Resolved on first use and then remembered, so a later change of the environment variable has
    // no effect. An unset or empty variable selects the built-in directory, and setting an empty
    // root makes the next call resolve it anew.
    if (reg.assetRoot.empty()) {
        const char* env = std::getenv("VORALIND_ASSETS");
        reg.assetRoot = env && *env ? std::filesystem::path(env) : std::filesystem::path(VORALIND_ASSET_DIR);
    }
    return reg.assetRoot;
}

void Resources::SetAssetRoot(std::filesystem::path root) { Reg().assetRoot = std::move(root); }

std::filesystem::path Resources::AssetPath(std::string_view relative) { return AssetRoot() / relative; }

namespace {
// Copies an object depth first: its own settings and components, then its children under the new
// transform. Only the root's name gains " (Clone)"; descendants keep theirs.
SceneObject* CopyTree(Engine& engine, const SceneObject& original, Transform* parent, bool isRoot)
{
    SceneObject* copy = engine.CreateObject(isRoot ? original.Name() + " (Clone)" : original.Name(), parent);
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copy->SetActive(original.ActiveSelf());
    for (const auto& component : original.Components()) {
        // A component already marked for destruction is about to vanish from the original, so the
        // copy does without it.
        if (component->IsDestroyPending()) {
            continue;
        }
        // A component whose Clone returns null is left out of the copy.
        if (std::unique_ptr<Component> clone = component->Clone()) {
            copy->AddComponent(std::move(clone));
        }
    }
    for (const auto& child : original.Children()) {
        CopyTree(engine, *child, &to, false);
    }
    return copy;
}
} // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent)
{
    Engine& engine = original.GetEngine();
    DeferActivation defer(engine);
    SceneObject* copy = CopyTree(engine, original, parent, true);
    // Under a given parent the copied local values stay, so the copy sits relative to it as the
    // original does to its own parent.
    if (!parent) {
        // A root copy keeps the original's world pose.
        copy->GetTransform().SetPositionAndRotation(original.GetTransform().Position(),
                                                    original.GetTransform().Rotation());
        // Without a parent the local scale is the world scale, hence LossyScale rather than the
        // original's local one.
        copy->GetTransform().SetLocalScale(original.GetTransform().LossyScale());
    }
    return copy;
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    Engine& engine = original.GetEngine();
    DeferActivation defer(engine);
    SceneObject* copy = Instantiate(original, parent);
    // Runs after the inner call so that it overrides the copied pose; the scale chosen there
    // remains.
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

} // namespace voralind
