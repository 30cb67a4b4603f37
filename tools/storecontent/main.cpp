// voralind-store-content: writes the skins, gifts, plate prices and shop room levels with
// their pictures under assets/ (or under the given folder); "--table" prints what the
// typical payouts of the first ten days buy instead.
#include "tools/storecontent/StoreContent.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    using namespace voralind;
    if (argc > 1 && std::strcmp(argv[1], "--table") == 0) {
        std::fputs(StoreContent::ProgressionTable(10).c_str(), stdout);
        return 0;
    }
    const std::filesystem::path root = argc > 1 ? argv[1] : VORALIND_ASSET_DIR;
    for (const StoreContent::File& file : StoreContent::BuildAll()) {
        const std::filesystem::path path = root / file.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        if (file.IsPicture()) {
            const std::vector<uint8_t> png = StoreContent::EncodePng(file);
            out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        } else {
            out.write(file.text.data(), std::streamsize(file.text.size()));
        }
        if (!out) {
            std::fprintf(stderr, "voralind-store-content: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", file.path.c_str());
    }
    return 0;
}
