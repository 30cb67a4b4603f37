// Data assets: the authored records of the game (plate designs, day lists, store items,
// instruments, palettes ...), one JSON file each under assets/Data/<folder>/, identified
// by the file's name without its extension ("Plate_00"), compared exactly.
//
// An asset type derives from DataAsset, names its folder (AssetFolder) and declares its
// fields for the JSON serializer (Fields()). Assets load on first use and live for the
// rest of the process, so pointers to them stay valid. A missing or malformed asset is
// reported with its path in an error line and reads as null.
#pragma once

#include "platform/Core.h"
#include "platform/Storage.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace voralind {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    // The asset's name: its file name without the extension. (Store items hide Name()
    // behind their authored name; AssetName() is always the file's.)
    const std::string& Name() const { return _assetName; }
    const std::string& AssetName() const { return _assetName; }
    void SetName(std::string name) { _assetName = std::move(name); }

private:
    std::string _assetName;
};

namespace DataAssets {

// The file of an asset: assets/Data/<folder>/<name>.json.
std::filesystem::path PathOf(std::string_view folder, std::string_view name);
// Names of every asset in a folder, sorted.
std::vector<std::string> NamesIn(std::string_view folder);
// Forgets every loaded asset (tests; pointers handed out before become dangling).
void Clear();

namespace detail {
struct Cache {
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<DataAsset>> loaded;
    std::map<std::pair<std::type_index, std::string>, bool> failed;
};
Cache& TheCache();
// The file's text; nothing, with an error line naming the path, when it is missing.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
} // namespace detail

// The asset of type T named name, loaded on first use; null (with an error line the
// first time) when there is none or it is malformed.
template <typename T>
const T* Get(std::string_view name)
{
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
    auto& cache = detail::TheCache();
    const auto key = std::make_pair(std::type_index(typeid(T)), std::string(name));
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) {
        return static_cast<const T*>(it->second.get());
    }
    if (cache.failed.count(key)) {
        return nullptr;
    }
    if (!Storage::IsSafeFileName(name)) {
        // Names come from the command line and from save files: never a path.
        Log::Error("assets", Concat("\"", name, "\" is not an asset name"));
        cache.failed[key] = true;
        return nullptr;
    }
    const std::filesystem::path path = PathOf(T::AssetFolder, name);
    const std::optional<std::string> text = detail::ReadFile(path);
    auto asset = std::make_unique<T>();
    std::string error;
    if (!text || !Json::FromText(*text, *asset, &error)) {
        if (text) {
            Log::Error("assets", Concat(path.string(), ": ", error));
        }
        cache.failed[key] = true;
        return nullptr;
    }
    asset->SetName(std::string(name));
    const T* result = asset.get();
    cache.loaded[key] = std::move(asset);
    return result;
}

// Every asset of type T in its folder, by name; malformed ones are reported and left out.
template <typename T>
std::vector<const T*> All()
{
    std::vector<const T*> result;
    for (const std::string& name : NamesIn(T::AssetFolder)) {
        if (const T* asset = Get<T>(name)) {
            result.push_back(asset);
        }
    }
    return result;
}

// Resolves a list of asset names; names that load nothing are left out (their error
// lines say why).
template <typename T>
std::vector<const T*> Resolve(const std::vector<std::string>& names)
{
    std::vector<const T*> result;
    result.reserve(names.size());
    for (const std::string& name : names) {
        if (const T* asset = Get<T>(name)) {
            result.push_back(asset);
        }
    }
    return result;
}

} // namespace DataAssets
} // namespace voralind
