// SaveSystem: the plate texture store. Every finished piece keeps a folder below the save
// folder, "Resources/Saves/<plate name>/", holding its info file "blankInfo.txt" (one
// JSON object), its colour and height pictures at a quarter of the paint surface's size
// ("mainTex.png", "heightTex.png") and its 256 × 171 picture ("finishPlate.png"). The
// gallery, the plate chooser and the store scene's finished plate read them back.
// Also the thin accessors of the key-value preferences ("money", "firstLaunch",
// "notificationIndexKey"), which keep their values across runs (Preferences.h).
//
// Plate names are asset names and become folder names: a name with a path separator or
// ".." (or an empty one) is refused with an error line, so nothing is read or written
// outside the save folder. Writes are atomic; a failed one is logged as a warning and
// otherwise ignored. Everything blocks and is complete when it returns.
#pragma once

#include "platform/Render.h"
#include "platform/Storage.h"
#include "progress/BlankInfo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

class SaveSystem {
public:
    // The pictures of a plate folder; each names its file (TextureFileName + ".png").
    enum class ClayTextureType : int32_t {
        Main = 0,                 // "mainTex": the colour texture
        Height = 1,               // "heightTex": the height texture
        Finish = 2,               // "finishPlate": the capture camera's picture
        FinishWithBackground = 3, // "finishPlateWithBackground": read if present, never written
    };

    static constexpr std::string_view infoFileName = "/blankInfo.txt";
    static constexpr std::string_view SavesFolder = "Resources/Saves"; // below the save folder
    static constexpr std::string_view FinishPlateFileName = "finishPlate.png";

    // The file name (without ".png") of a picture type; empty for values outside 0..3.
    static std::string_view TextureFileName(ClayTextureType type);
    // The folder the last operation worked on; every operation sets it first (empty when
    // it refused the name).
    static const std::filesystem::path& DirectoryPath() { return _directoryPath; }

    // Folders
    // Creates the plate's folder (and the folders above it) when missing.
    static void CreateFolder(std::string_view blankName);
    // Names of the plate folders in the order the system lists them; empty before any.
    static std::vector<std::string> getFinishedPlateNames();

    // The info file
    // Replaces the plate's "blankInfo.txt" with saveString. The folder must exist
    // (CreateFolder); otherwise the write fails with a warning.
    static void Save(std::string_view blankName, std::string_view saveString);
    // The text of the plate's "blankInfo.txt"; nothing when it is missing or refused.
    static std::optional<std::string> Load(std::string_view blankName);
    // Saves the record into its plate's folder (by plateName). Keys of the old file that
    // the record does not have (the finish stage's "stars") are kept.
    static void ResaveBlankInfo(const BlankInfo& inputBlankInfo);
    // One record per plate folder with a readable "blankInfo.txt", in listing order;
    // creates "Resources/Saves" when missing. A record without a plateName takes its
    // folder's name. A file that does not parse is skipped with a warning.
    static std::vector<BlankInfo> LoadBlankInfoList();

    // Pictures
    // Writes texture shrunk to a quarter of its width and height (each texel the mean of
    // the block it covers) as the plate's picture of that type: 2048² gives 512².
    static void ExportTexture(const Texture& texture, std::string_view blankName, ClayTextureType type);
    // Writes texture as the plate's "finishPlate.png", at its own size.
    static void ExportFinishPlateTexture(const Texture2D& texture, std::string_view blankName);
    // The plate's picture of that type at the picture's own size; null when the file is
    // missing (no log line: callers show nothing) or cannot be decoded (an error line).
    static Texture2DPtr ImportTexture(std::string_view blankName, ClayTextureType type);
    // A CPU copy of texture at full size (nothing written); null for a texture without a size.
    static Texture2DPtr TextureToTexture2D(const Texture& texture);
    // Writes texture as PNG to path, a file name relative to the save folder
    // ("Patterns/fill.png"); names that would leave it are refused. Creates no folder.
    static void SaveTexture2D(const Texture2D& texture, std::string_view path);

    // Writing together
    // With a batch, Save and the exports return at once and leave the shrinking, the
    // encoding and the writing to the batch's workers, so a caller writing several files
    // can go on meanwhile; FinishWrites waits for them and logs what failed, as the plain
    // forms do. The name checks and their log lines stay on the caller's thread.
    // WARNING: the exported textures must not change until FinishWrites returns.
    static void Save(std::string_view blankName, std::string_view saveString, FileBatch& batch);
    static void ExportTexture(TexturePtr texture, std::string_view blankName, ClayTextureType type, FileBatch& batch);
    static void ExportFinishPlateTexture(Texture2DPtr texture, std::string_view blankName, FileBatch& batch);
    static void FinishWrites(FileBatch& batch);
    // The shrunk copies ExportTexture writes, made side by side on workers, for a caller
    // that wants them too; null for a texture too small to quarter (after an error line).
    static std::vector<Texture2DPtr> QuarterTextures(std::span<const TexturePtr> textures);
    // Writes such a copy, already shrunk, as the plate's picture of that type.
    static void ExportQuarterTexture(Texture2DPtr quarter, std::string_view blankName, ClayTextureType type,
                                     FileBatch& batch);

    // Preferences
    static float LoadMFloatFromPrefs(std::string_view key, float defaultValue);
    static void SaveFloatToPrefs(std::string_view key, float inputFloatValue);
    static int32_t LoadIntFromPrefs(std::string_view key, int32_t defaultValue);
    static void SaveIntToPrefs(std::string_view key, int32_t inputIntValue);

private:
    // Save folder path of "Resources/Saves/<blankName>[/<fileName>]"; nothing (after the
    // storage layer's error line) for a name that could leave it.
    static std::optional<std::filesystem::path> PlatePath(std::string_view blankName, std::string_view fileName = {});
    // The plate's folder, which also becomes DirectoryPath (empty when refused).
    static std::optional<std::filesystem::path> EnterFolder(std::string_view blankName);
    static void WritePicture(const Texture2D& picture, const std::filesystem::path& path);
    // The empty quarter-size picture ExportTexture fills and the file it goes to; null
    // (after an error line) when the name is refused or the texture too small.
    static Texture2DPtr QuarterPicture(const Texture& texture, std::string_view blankName, ClayTextureType type,
                                       std::filesystem::path& file);
    // The empty quarter-size picture of texture; null (after an error line) when too small.
    static Texture2DPtr QuarterPicture(const Texture& texture);
    static void WritePictureLater(Texture2DPtr picture, std::filesystem::path path, FileBatch& batch);

    static inline std::filesystem::path _directoryPath;
};

} // namespace voralind
