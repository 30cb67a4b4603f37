// voralind-pictures: writes the brushes, stamps and interface pictures under assets/
// (or under the given folder).
#include "tools/pictures/PictureSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    using namespace voralind;
    const std::filesystem::path root = argc > 1 ? argv[1] : VORALIND_ASSET_DIR;
    size_t total = 0;
    for (const PictureSet::Picture& picture : PictureSet::BuildAll()) {
        const std::vector<uint8_t> png = PictureSet::EncodePng(picture);
        const std::filesystem::path path = root / picture.path;
        // Taking an error code keeps a failure here from throwing; a folder that is still absent
        // then shows up as a stream that fails to open.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // A stream that didn't open stays failed through the write, so this one test covers that
        // too, along with an empty encoding.
        if (png.empty() || !out) {
            std::fprintf(stderr, "voralind-pictures: could not write %s\n", path.c_str());
            // Stops at the first failure; pictures written before it stay on disk.
            return 1;
        }
        std::printf("%-34s %3d x %-3d %s %6zu bytes\n", picture.path.c_str(), picture.width, picture.height,
                    picture.isMask ? "mask  " : "colour", png.size());
        total += png.size();
    }
    std::printf("total %zu bytes\n", total);
    return 0;
}
