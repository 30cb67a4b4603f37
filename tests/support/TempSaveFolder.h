// TempSaveFolder: a fresh, empty save folder for one test, removed afterwards. It points
// the storage layer at it (tests never touch the player's real folder), drops the
// cached preferences and clears any injected write fault on both ends.
#pragma once

#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voralind::testing {

class TempSaveFolder {
public:
    TempSaveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "voralind-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary save folder";
        }
        _path = pattern;
        _previous = Storage::DataPath();
        Storage::SetDataPath(_path);
        FileSystem::SetWriteFault(std::nullopt);
        Preferences::Reload();
    }
    ~TempSaveFolder()
    {
        FileSystem::SetWriteFault(std::nullopt);
        Storage::SetDataPath(_previous);
        Preferences::Reload();
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempSaveFolder(const TempSaveFolder&) = delete;
    TempSaveFolder& operator=(const TempSaveFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }
    bool Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }
    // The file's text, or "<missing>".
    std::string Text(std::string_view name) const
    {
        return FileSystem::ReadText(File(name)).value_or("<missing>");
    }
    void Write(std::string_view name, std::string_view text) const
    {
        ASSERT_TRUE(FileSystem::WriteTextAtomic(File(name), text));
    }

private:
    std::filesystem::path _path;
    std::filesystem::path _previous;
};

} // namespace voralind::testing
