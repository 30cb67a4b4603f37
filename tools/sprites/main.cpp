// voralind-ui-sprites: writes the workshop's interface pictures to assets/Sprites/ (or the given folder).
#include "tools/sprites/UiSprites.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    using namespace voralind;
    // The argument names the picture folder itself, while the default adds Sprites to the asset
    // folder.
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::string(VORALIND_ASSET_DIR) + "/Sprites";
    std::error_code error;
    // A failure here is not examined; it shows up when the first file cannot be opened.
    std::filesystem::create_directories(folder, error);
    // All pictures are drawn before the first is written.
    for (const UiSprites::Picture& picture : UiSprites::All()) {
        const std::vector<uint8_t> png = picture.texture->EncodeToPNG();
        const std::filesystem::path path = folder / picture.fileName;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // Covers a failed open as well as a failed write. The run stops here, and pictures already
        // written stay.
        if (!out) {
            std::fprintf(stderr, "voralind-ui-sprites: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("wrote %s: %d x %d, %zu bytes\n", path.string().c_str(), picture.texture->Width(),
                    picture.texture->Height(), png.size());
    }
    return 0;
}
