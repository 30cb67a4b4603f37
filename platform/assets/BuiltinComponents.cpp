/*
 * Turns the JSON descriptions of engine components into live components on a scene object.
 * Register hands TemplateFiles one reader per type name, and TemplateFiles later calls the reader
 * with the object, the component's JSON and an error string. A reader that returns false has put
 * its reason in that string, and the caller logs it. The mesh and material keys mean the same
 * wherever they occur, so the readers share two helpers for them, and meshes, textures and sprites
 * come from Assets by path.
 */
#include "platform/assets/BuiltinComponents.h"

#include "platform/assets/AssetLoading.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace voralind::BuiltinComponents {
namespace {

using nlohmann::json;

// Tells a missing key from a bad one: without "mesh" it returns true and leaves the pointer null,
// so each reader decides what no mesh means. A value that is not a string, or a path that loads
// nothing, returns false with the reason in *error.
bool ReadMesh(const json& d, MeshPtr& mesh, std::string* error)
{
    if (!d.contains("mesh")) {
        return true;
    }
    if (!d["mesh"].is_string()) {
        *error = "\"mesh\" must be a resource path";
        return false;
    }
    mesh = Assets::LoadMesh(d["mesh"].get<std::string>());
    if (!mesh) {
        *error = "no mesh at \"" + d["mesh"].get<std::string>() + "\"";
        return false;
    }
    return true;
}

// Without "material" the renderer keeps whatever material it has. The material is set only once it
// has been read in full, so a bad description never reaches the renderer half filled.
bool ReadRendererMaterial(const json& d, Renderer& renderer, std::string* error)
{
    if (!d.contains("material")) {
        return true;
    }
    MaterialPtr material = ReadMaterial(d["material"], error);
    if (!material) {
        return false;
    }
    renderer.SetSharedMaterial(material);
    return true;
}

} // namespace

// Fills a new material group by group and stops at the first wrong entry, dropping what was built
// so far. The error string is written without a null check, so callers must pass one.
MaterialPtr ReadMaterial(const json& d, std::string* error)
{
    if (!d.is_object()) {
        *error = "\"material\" must be an object";
        return nullptr;
    }
    // A description of just {} is valid: it gives the "Standard" shader, and the material takes
    // its name from the shader.
    auto material = std::make_shared<Material>(d.value("shader", std::string("Standard")));
    material->SetName(d.value("name", material->ShaderName()));
    if (d.contains("floats")) {
        for (const auto& [key, value] : d["floats"].items()) {
            if (!value.is_number()) {
                *error = "float \"" + key + "\" must be a number";
                return nullptr;
            }
            material->SetFloat(key, value.get<float>());
        }
    }
    if (d.contains("colors")) {
        for (const auto& [key, value] : d["colors"].items()) {
            Color c;
            if (!TemplateFiles::ReadColor(value, c)) {
                *error = "colour \"" + key + "\" must be [r, g, b, a]";
                return nullptr;
            }
            material->SetColor(key, c);
        }
    }
    if (d.contains("vectors")) {
        for (const auto& [key, value] : d["vectors"].items()) {
            if (!value.is_array() || value.size() != 4) {
                *error = "vector \"" + key + "\" must be four numbers";
                return nullptr;
            }
            material->SetVector(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                      value[3].get<float>()});
        }
    }
    if (d.contains("textures")) {
        for (const auto& [key, value] : d["textures"].items()) {
            // A value that is not a string ends up as null, so it is reported the same way as a
            // path that loads no picture.
            TexturePtr texture = value.is_string() ? Assets::LoadTexture(value.get<std::string>()) : nullptr;
            if (!texture) {
                *error = "texture \"" + key + "\" names no picture";
                return nullptr;
            }
            material->SetTexture(key, texture);
        }
    }
    return material;
}

void Register()
{
    // The mesh is read before the component is added, so a bad path leaves the object without this
    // renderer. The later checks run when the renderer is already on the object.
    TemplateFiles::RegisterComponent("SkinnedMeshRenderer", [](SceneObject& o, const json& d, std::string* error) {
        MeshPtr mesh;
        if (!ReadMesh(d, mesh, error)) {
            return false;
        }
        auto* r = o.AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(mesh);
        // The file's default weights hold unless the template gives its own.
        std::vector<float> weights = mesh ? Assets::MeshDefaultWeights(d["mesh"].get<std::string>()) : std::vector<float>();
        if (d.contains("weights")) {
            const json& w = d["weights"];
            if (!w.is_array()) {
                *error = "\"weights\" must be a list of numbers";
                return false;
            }
            // The template's list replaces the file's list as a whole and is not merged with it.
            // If the file gives 100, 0, 50 and the template gives 20, only shape 0 is set below,
            // to 20.
            weights.clear();
            for (const json& v : w) {
                if (!v.is_number()) {
                    *error = "\"weights\" must be a list of numbers";
                    return false;
                }
                weights.push_back(v.get<float>());
            }
        }
        // Stops at the shorter of the two lists: surplus weights are ignored, and shapes without a
        // weight are not touched. The count is asked of the renderer, so the mesh has to be set
        // before this.
        for (size_t i = 0; i < weights.size() && int(i) < r->BlendShapeCount(); ++i) {
            r->SetBlendShapeWeight(int(i), weights[i]);
        }
        return ReadRendererMaterial(d, *r, error);
    });
    TemplateFiles::RegisterComponent("MeshRenderer", [](SceneObject& o, const json& d, std::string* error) {
        MeshPtr mesh;
        if (!ReadMesh(d, mesh, error)) {
            return false;
        }
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetSharedMesh(mesh);
        return ReadRendererMaterial(d, *r, error);
    });
    TemplateFiles::RegisterComponent("MeshCollider", [](SceneObject& o, const json& d, std::string* error) {
        MeshPtr mesh;
        if (!ReadMesh(d, mesh, error)) {
            return false;
        }
        // Without a path the collider borrows the mesh of a MeshRenderer already on the object.
        // Components are built in list order, so in the template that renderer must stand before
        // the collider. With neither, the collider is added with a null mesh.
        if (!mesh) {
            if (auto* r = o.GetComponent<MeshRenderer>()) {
                mesh = r->SharedMesh();
            }
        }
        o.AddComponent<MeshCollider>(mesh);
        return true;
    });
    TemplateFiles::RegisterComponent("BoxCollider", [](SceneObject& o, const json& d, std::string* error) {
        // A key that is left out keeps these values: a box of side 1 around the object's origin.
        Vector3 center(0.0f);
        Vector3 size(1.0f);
        // Both values are checked before the collider is added, so a wrong one adds nothing.
        if ((d.contains("center") && !TemplateFiles::ReadVector3(d["center"], center)) ||
            (d.contains("size") && !TemplateFiles::ReadVector3(d["size"], size))) {
            *error = "\"center\" and \"size\" must be three numbers";
            return false;
        }
        o.AddComponent<BoxCollider>(center, size);
        return true;
    });
    TemplateFiles::RegisterComponent("SpriteRenderer", [](SceneObject& o, const json& d, std::string* error) {
        auto* r = o.AddComponent<SpriteRenderer>();
        if (d.contains("sprite")) {
            // As with textures, a value that is not a string counts as a picture that was not
            // found. Leaving the key out is no error and sets no sprite.
            SpritePtr sprite = d["sprite"].is_string() ? Assets::LoadSprite(d["sprite"].get<std::string>()) : nullptr;
            if (!sprite) {
                *error = "\"sprite\" names no picture";
                return false;
            }
            r->SetSprite(sprite);
        }
        if (d.contains("color")) {
            Color c;
            if (!TemplateFiles::ReadColor(d["color"], c)) {
                *error = "\"color\" must be [r, g, b, a]";
                return false;
            }
            r->SetColor(c);
        }
        return true;
    });
}

} // namespace voralind::BuiltinComponents
