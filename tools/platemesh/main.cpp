// voralind-plate-mesh: writes the plate mesh and its light version into the assets
// folder (or the given one): Meshes/Plate.glb and Meshes/PlateLod1.glb.
#include "platform/Core.h"
#include "tools/platemesh/PlateMesh.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    using namespace voralind;
    const std::filesystem::path assets = argc > 1 ? argv[1] : VORALIND_ASSET_DIR;
    // The full mesh comes first, so if the light one fails to write, the full one is already in
    // place.
    const std::pair<const char*, PlateMesh::Def> meshes[] = {{PlateMesh::AssetPath, PlateMesh::Def{}},
                                                            {PlateMesh::LightAssetPath, PlateMesh::LightDef}};
    for (const auto& [file, def] : meshes) {
        const std::filesystem::path path = assets / file;
        const Glb::MeshData mesh = PlateMesh::Build(def);
        std::string error;
        if (!Glb::Write(path, {mesh}, &error)) {
            std::fprintf(stderr, "voralind-plate-mesh: %s\n", error.c_str());
            return 1;
        }
        // Build puts all triangles in one submesh, three indices each. The default Def has 44 + 10
        // + 26 = 80 profile points, so 2 + 78 * 128 = 9986 vertices and 19968 triangles; LightDef
        // gives 6656.
        std::printf("wrote %s: %zu vertices, %zu triangles, %zu blend shapes\n", path.string().c_str(),
                    mesh.positions.size(), mesh.subMeshes[0].size() / 3, mesh.targets.size());
    }
    return 0;
}
