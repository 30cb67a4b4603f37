// voralind-patterns: writes every plate design's relief and colour pattern templates and
// its crafting object, and the day list ordering them, under assets/ (or under the given folder).
#include "tools/patterns/DayList.h"
#include "tools/patterns/PatternSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    using namespace voralind;
    const std::filesystem::path root = argc > 1 ? argv[1] : VORALIND_ASSET_DIR;
    std::vector<PatternSet::File> files = PatternSet::BuildAll();
    for (PatternSet::File& day : DayList::BuildAll()) {
        files.push_back(std::move(day));
    }
    for (const PatternSet::File& file : files) {
        const std::filesystem::path path = root / file.path;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(file.text.data(), std::streamsize(file.text.size()));
        if (!out) {
            std::fprintf(stderr, "voralind-patterns: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-40s %6zu bytes\n", file.path.c_str(), file.text.size());
    }
    return 0;
}
