// voralind-plate-mesh: writes the plate mesh to assets/Meshes/Plate.glb (or the given path).
#include "platform/core/Log.h"
#include "tools/platemesh/PlateMesh.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace voralind;
    const std::string path = argc > 1 ? argv[1] : std::string(VORALIND_ASSET_DIR) + "/Meshes/Plate.glb";
    const Glb::MeshData mesh = PlateMesh::Build();
    std::string error;
    if (!Glb::Write(path, {mesh}, &error)) {
        std::fprintf(stderr, "voralind-plate-mesh: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s: %zu vertices, %zu triangles, %zu blend shapes\n", path.c_str(), mesh.positions.size(),
                mesh.subMeshes[0].size() / 3, mesh.targets.size());
    return 0;
}
