/*
 * Maps asset names to JSON files and holds the one cache that Get works on. Get looks among the
 * loaded assets, then the failed names, and only then reads a file. A failed name is therefore not
 * tried again until Clear.
 */
#include "data/DataAssets.h"

#include <algorithm>

namespace voralind::DataAssets {

std::filesystem::path PathOf(std::string_view folder, std::string_view name)
{
    return Resources::AssetPath("Data") / folder / (std::string(name) + ".json");
}

std::vector<std::string> NamesIn(std::string_view folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Resources::AssetPath("Data") / folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified; sorting keeps the order of All() repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Clear()
{
    detail::TheCache().loaded.clear();
    detail::TheCache().failed.clear();
}

detail::Cache& detail::TheCache()
{
    static Cache cache;
    return cache;
}

std::optional<std::string> detail::ReadFile(const std::filesystem::path& path)
{
    std::string why;
    std::optional<std::string> text = FileSystem::ReadText(path, &why);
    if (!text) {
        Log::Error("assets", Concat(path.string(), why.empty() ? ": no such data asset" : ": ", why));
    }
    return text;
}

} // namespace voralind::DataAssets
