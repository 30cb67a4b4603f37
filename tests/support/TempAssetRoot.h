// TempAssetRoot: an empty assets folder for one test, with the template files loader
// installed and every asset cache empty; the real assets folder comes back afterwards.
#pragma once

#include "data/DataAssets.h"
#include "platform/assets/AssetLoading.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace voralind::testing {

// Redirects the process-wide asset lookup to a new temporary directory for as long as the object
// lives. The constructor remembers the current root, switches to the new one, empties the caches
// and installs the loader; the destructor undoes this and deletes the directory. Because that
// state is global, nested instances must be destroyed in reverse order of creation.
class TempAssetRoot {
public:
    explicit TempAssetRoot(std::initializer_list<const char*> folders = {})
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "voralind-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary assets folder";
        }
        _root = pattern;
        // Write and WriteBytes do not create directories, so subfolders a test writes into have to
        // be named here.
        for (const char* folder : folders) {
            std::filesystem::create_directories(_root / folder);
        }
        // Saved before the switch, since the destructor needs the old root to put back.
        _previous = Resources::AssetRoot();
        Resources::SetAssetRoot(_root);
        Forget();
        TemplateFiles::Install();
    }
    ~TempAssetRoot()
    {
        Forget();
        Resources::SetTemplateLoader(nullptr);
        Resources::SetAssetRoot(_previous);
        // With an error code, the removal reports filesystem errors through it instead of throwing
        // out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& Path() const { return _root; }
    // Writes a text file at a path relative to the folder.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(_root / path) << text; }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(_root / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    static void Forget()
    {
        Resources::UnregisterAllTemplates();
        DataAssets::Clear();
        Assets::ClearCache();
    }

    std::filesystem::path _root;
    std::filesystem::path _previous;
};

} // namespace voralind::testing
