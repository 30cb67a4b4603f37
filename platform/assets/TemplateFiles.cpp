/*
 * Loads object templates from JSON files and builds scene objects from them. LoadFile parses a
 * file and has Validate check the whole tree, then wraps it in an ObjectTemplate whose build
 * function runs Apply on the root object. Apply walks the same tree and looks up each component's
 * reader by type name in a shared table. Readers must therefore be registered before a file that
 * uses them is loaded, or validation refuses it. Install connects all this to Resources, so that
 * templates can be asked for by path.
 */
#include "platform/assets/TemplateFiles.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

#include <fstream>
#include <map>
#include <sstream>

namespace voralind::TemplateFiles {
namespace {

using nlohmann::json;

// Kept inside a function so that the table exists on first use, even if a type is registered
// during static start-up. The std::less<> comparison lets IsRegistered search by string_view
// without making a string.
std::map<std::string, ComponentReader, std::less<>>& Readers()
{
    static std::map<std::string, ComponentReader, std::less<>> readers;
    return readers;
}

// Checks a node's shape before anything is built, so a bad file builds nothing.
bool Validate(const json& node, const std::string& where, std::string& error)
{
    if (!node.is_object()) {
        error = where + " is not an object";
        return false;
    }
    // A key that is left out passes; only a value that is present and wrong is an error.
    auto vector3 = [&](const char* key) {
        Vector3 v;
        if (node.contains(key) && !ReadVector3(node[key], v)) {
            error = where + ": \"" + key + "\" must be three numbers";
            return false;
        }
        return true;
    };
    if (!vector3("position") || !vector3("rotation") || !vector3("scale")) {
        return false;
    }
    for (const char* key : {"name", "tag"}) {
        if (node.contains(key) && !node[key].is_string()) {
            error = where + ": \"" + std::string(key) + "\" must be a string";
            return false;
        }
    }
    if (node.contains("active") && !node["active"].is_boolean()) {
        error = where + ": \"active\" must be true or false";
        return false;
    }
    if (node.contains("layer")) {
        const json& layer = node["layer"];
        // A number must lie in 0 to 31. A name must be known to LayerMask, where a negative result
        // means it is not.
        const bool ok = (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) ||
                        (layer.is_string() && LayerMask::NameToLayer(layer.get<std::string>()) >= 0);
        if (!ok) {
            error = where + ": \"layer\" names no layer";
            return false;
        }
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) {
            error = where + ": \"components\" must be a list";
            return false;
        }
        for (const json& c : node["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = where + ": a component without a \"type\"";
                return false;
            }
            const std::string type = c["type"].get<std::string>();
            // Apply looks up the reader without testing the result, and this check is what allows
            // that. The component's other keys are left to its reader and are not checked here.
            if (!IsRegistered(type)) {
                error = where + ": unknown component type \"" + type + "\"";
                return false;
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            error = where + ": \"children\" must be a list";
            return false;
        }
        for (size_t i = 0; i < node["children"].size(); ++i) {
            // The location grows with the depth, so an error can read
            // "template/children[1]/children[0]: ..." and lead straight to the node.
            if (!Validate(node["children"][i], where + "/children[" + std::to_string(i) + "]", error)) {
                return false;
            }
        }
    }
    return true;
}

// Expects a node that has passed Validate, since types are not checked again. Order matters:
// components are built in list order, so a reader can find those listed before it, and children
// come after the object's own components.
void Apply(SceneObject& object, const json& node, const std::string& file)
{
    if (node.contains("tag")) {
        object.SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("layer")) {
        const json& layer = node["layer"];
        object.SetLayer(layer.is_string() ? LayerMask::NameToLayer(layer.get<std::string>()) : layer.get<int>());
    }
    Transform& t = object.GetTransform();
    Vector3 v;
    if (node.contains("position") && ReadVector3(node["position"], v)) {
        t.SetLocalPosition(v);
    }
    if (node.contains("rotation") && ReadVector3(node["rotation"], v)) {
        t.SetLocalEulerAngles(v);
    }
    if (node.contains("scale") && ReadVector3(node["scale"], v)) {
        t.SetLocalScale(v);
    }
    if (node.contains("components")) {
        for (const json& c : node["components"]) {
            const std::string type = c["type"].get<std::string>();
            std::string error;
            const ComponentReader& reader = Readers().find(type)->second;
            // A component that fails is logged and skipped, and the rest of the object is still
            // built.
            if (!reader(object, c, &error)) {
                Log::Error("assets", Concat(file, ": component \"", type, "\" of \"", object.Name(), "\": ", error));
            }
        }
    }
    if (node.contains("children")) {
        for (const json& child : node["children"]) {
            // The child is created under this object's transform first, so the position, rotation
            // and scale set in the recursive call are relative to the parent.
            SceneObject* o = SceneObject::Create(child.value("name", std::string("Object")), &t);
            Apply(*o, child, file);
        }
    }
    // Done last, when the components and children are already in place.
    if (node.contains("active")) {
        object.SetActive(node["active"].get<bool>());
    }
}

} // namespace

// Registering a type again replaces its reader, so repeated registration leaves one entry per
// name.
void RegisterComponent(std::string type, ComponentReader reader) { Readers()[std::move(type)] = std::move(reader); }

bool IsRegistered(std::string_view type) { return Readers().count(type) > 0; }

// Returns null on failure. A file that cannot be read is logged only if the file system gave a
// reason; bad JSON and a bad structure are always logged.
TemplatePtr LoadFile(const std::filesystem::path& file)
{
    std::string why;
    const std::optional<std::string> text = FileSystem::ReadText(file, &why);
    if (!text) {
        if (!why.empty()) {
            Log::Error("assets", Concat(file.string(), ": ", why));
        }
        return nullptr;
    }
    json doc = json::parse(*text, nullptr, false);
    std::string error;
    if (doc.is_discarded()) {
        Log::Error("assets", Concat(file.string(), ": not valid JSON"));
        return nullptr;
    }
    if (!Validate(doc, "template", error)) {
        Log::Error("assets", Concat(file.string(), ": ", error));
        return nullptr;
    }
    // A root without a name is called after the file, without its folder and extension.
    const std::string name = doc.value("name", file.stem().string());
    const std::string where = file.string();
    // The build function holds its own copies of the document and the path, because it runs after
    // this function has returned. Changes to the file after loading do not reach a template that
    // is already made.
    return std::make_shared<ObjectTemplate>(name, [doc, where](SceneObject& root) { Apply(root, doc, where); });
}

void Install()
{
    // Template paths are given without an extension; it is added here before the path is resolved.
    Resources::SetTemplateLoader([](std::string_view path) -> TemplatePtr {
        const std::filesystem::path file = Resources::AssetPath(std::string(path) + std::string(Extension));
        return LoadFile(file);
    });
}

// Accepts [1, 2, 3] as well as {"x": 1, "y": 2, "z": 3}. The output is written only on success, so
// a caller's default survives a failed read.
bool ReadVector3(const json& value, Vector3& out)
{
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() && value[2].is_number()) {
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }
    if (value.is_object() && value.contains("x") && value.contains("y") && value.contains("z") &&
        value["x"].is_number() && value["y"].is_number() && value["z"].is_number()) {
        out = {value["x"].get<float>(), value["y"].get<float>(), value["z"].get<float>()};
        return true;
    }
    return false;
}

// Accepts a list of three or four numbers or an object with r, g and b. Alpha is 1 when left out,
// so [1, 0, 0] is opaque red. Values are not clamped, and the output is untouched when false is
// returned.
bool ReadColor(const json& value, Color& out)
{
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const json& c : value) {
            if (!c.is_number()) {
                return false;
            }
        }
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
               value.size() == 4 ? value[3].get<float>() : 1.0f};
        return true;
    }
    if (value.is_object()) {
        for (const char* k : {"r", "g", "b"}) {
            if (!value.contains(k) || !value[k].is_number()) {
                return false;
            }
        }
        out = {value["r"].get<float>(), value["g"].get<float>(), value["b"].get<float>(), value.value("a", 1.0f)};
        return true;
    }
    return false;
}

} // namespace voralind::TemplateFiles
