/*
 * Turns plate names into folders below the save folder and moves info text and PNG pictures in and
 * out of them. Calls that take a plate name go through EnterFolder, which has PlatePath check the
 * name and records the folder in the shared _directoryPath. The plain forms encode and write
 * before they return. The FileBatch forms resolve the path on the caller's thread and queue a job
 * that owns its data, so no job touches _directoryPath; FinishWrites must follow to wait for them
 * and log failures.
 */
#include "progress/SaveSystem.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/Storage.h"

#include <future>

namespace voralind {
namespace {

constexpr std::string_view kChannel = "storage";

// Appending a path that starts with '/' to a folder with operator/ would drop the folder and leave
// a path from the root, so the slash has to go.
std::string_view InfoFile() { return SaveSystem::infoFileName.substr(1); } // without the leading '/'

} // namespace

std::string_view SaveSystem::TextureFileName(ClayTextureType type)
{
    switch (type) {
    case ClayTextureType::Main:
        return "mainTex";
    case ClayTextureType::Height:
        return "heightTex";
    case ClayTextureType::Finish:
        return "finishPlate";
    case ClayTextureType::FinishWithBackground:
        return "finishPlateWithBackground";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new picture type lacks a name.
    return {};
}

std::optional<std::filesystem::path> SaveSystem::PlatePath(std::string_view blankName, std::string_view fileName)
{
    // One folder per plate: "a/b" would pass as two safe parts below, so check it whole.
    if (!Storage::IsSafeFileName(blankName)) {
        Log::Error(kChannel, Concat("Refused plate name: \"", blankName, "\""));
        return std::nullopt;
    }
    std::string relative = Concat(SavesFolder, "/", blankName);
    // "Plate_00" with "mainTex.png" gives "Resources/Saves/Plate_00/mainTex.png"; without a file
    // name the result is the plate's folder itself.
    if (!fileName.empty()) {
        relative = Concat(relative, "/", fileName);
    }
    return Storage::ResolveFile(relative);
}

std::optional<std::filesystem::path> SaveSystem::EnterFolder(std::string_view blankName)
{
    std::optional<std::filesystem::path> folder = PlatePath(blankName);
    // A refused name clears the path, so DirectoryPath() does not go on naming the previous
    // plate's folder.
    _directoryPath = folder.value_or(std::filesystem::path());
    return folder;
}

void SaveSystem::CreateFolder(std::string_view blankName)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    // A refused name has had its error line by now; only a failed creation is reported here.
    if (folder && !FileSystem::CreateFolder(*folder)) {
        Log::Warning(kChannel, Concat("Could not create the plate folder ", folder->string()));
    }
}

std::vector<std::string> SaveSystem::getFinishedPlateNames()
{
    // There is no single plate here, so the shared path is set to the parent of all plate folders
    // without EnterFolder.
    _directoryPath = Storage::DataPath() / SavesFolder;
    return FileSystem::ListFolders(_directoryPath);
}

void SaveSystem::Save(std::string_view blankName, std::string_view saveString)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    if (!folder) {
        return;
    }
    const std::filesystem::path file = *folder / InfoFile();
    std::string error;
    if (!FileSystem::WriteTextAtomic(file, saveString, &error)) {
        Log::Warning(kChannel, Concat("Could not save ", file.string(), ": ", error));
    }
}

std::optional<std::string> SaveSystem::Load(std::string_view blankName)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    if (!folder) {
        return std::nullopt;
    }
    return FileSystem::ReadText(*folder / InfoFile());
}

void SaveSystem::ResaveBlankInfo(const BlankInfo& inputBlankInfo)
{
    // The old text must be read before Save replaces the file. A plate without one yields an empty
    // string, and then there are no extra keys to carry over.
    const std::string previous = Load(inputBlankInfo.plateName).value_or(std::string());
    Save(inputBlankInfo.plateName, Json::ToTextKeeping(inputBlankInfo, previous));
}

std::vector<BlankInfo> SaveSystem::LoadBlankInfoList()
{
    _directoryPath = Storage::DataPath() / SavesFolder;
    // A failed creation only warns; the listing below is still attempted.
    if (!FileSystem::IsFolder(_directoryPath) && !FileSystem::CreateFolder(_directoryPath)) {
        Log::Warning(kChannel, Concat("Could not create the plate store ", _directoryPath.string()));
    }
    std::vector<BlankInfo> records;
    for (const std::string& folder : FileSystem::ListFolders(_directoryPath)) {
        const std::optional<std::string> text = FileSystem::ReadText(_directoryPath / folder / InfoFile());
        // A folder without a readable info file, such as one that CreateFolder has just made, is
        // passed over without a log line.
        if (!text) {
            continue;
        }
        std::string error;
        std::optional<BlankInfo> record = Json::Parse<BlankInfo>(*text, &error);
        if (!record) {
            Log::Warning(kChannel, Concat("Skipped the unreadable plate record of ", folder, ": ", error));
            continue;
        }
        // The finish stage writes no name; without one a re-save would miss the folder.
        if (record->plateName.empty()) {
            record->plateName = folder;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

void SaveSystem::WritePicture(const Texture2D& picture, const std::filesystem::path& path)
{
    // Encoding comes before the file is touched, so a picture that cannot be encoded leaves an
    // earlier file as it was.
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    if (png.empty()) {
        return; // the codec has said why
    }
    std::string error;
    if (!FileSystem::WriteBytesAtomic(path, png, &error)) {
        Log::Warning(kChannel, Concat("Could not save ", path.string(), ": ", error));
    }
}

Texture2DPtr SaveSystem::QuarterPicture(const Texture& texture, std::string_view blankName, ClayTextureType type,
                                        std::filesystem::path& file)
{
    // The name is checked before the picture is allocated, and file is set only when a picture is
    // returned, so callers may use file only after testing the result.
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    if (!folder) {
        return nullptr;
    }
    Texture2DPtr picture = QuarterPicture(texture);
    if (picture) {
        file = *folder / Concat(TextureFileName(type), ".png");
    }
    return picture;
}

Texture2DPtr SaveSystem::QuarterPicture(const Texture& texture)
{
    // Integer division drops the remainder: 1023 texels give 255, and a side of 3 gives 0, which
    // is refused below.
    const int width = texture.Width() / 4;
    const int height = texture.Height() / 4;
    if (width <= 0 || height <= 0) {
        Log::Error("render", Concat("Cannot export \"", texture.Name(), "\" of ", texture.Width(), " x ",
                                    texture.Height(), ": a quarter of it has no texels"));
        return nullptr;
    }
    return std::make_shared<Texture2D>(width, height, true);
}

void SaveSystem::ExportTexture(const Texture& texture, std::string_view blankName, ClayTextureType type)
{
    std::filesystem::path file;
    if (const Texture2DPtr picture = QuarterPicture(texture, blankName, type, file)) {
        // The scaled copy lands straight in the picture: textures here are CPU texels, so a
        // render target in between would only add a copy.
        Graphics::Blit(texture, *picture);
        WritePicture(*picture, file);
    }
}

void SaveSystem::ExportFinishPlateTexture(const Texture2D& texture, std::string_view blankName)
{
    if (const std::optional<std::filesystem::path> folder = EnterFolder(blankName)) {
        WritePicture(texture, *folder / FinishPlateFileName);
    }
}

void SaveSystem::WritePictureLater(Texture2DPtr picture, std::filesystem::path path, FileBatch& batch)
{
    // The job owns its picture: the caller may change or drop its own meanwhile.
    batch.Write(std::move(path), [picture = std::move(picture)](std::string& error) {
        std::vector<uint8_t> png = picture->EncodeToPNG();
        // The worker logs no line of its own here: the text goes out through error, for
        // FinishWrites to log with the path.
        if (png.empty()) {
            error = "the picture could not be encoded";
        }
        return png;
    });
}

void SaveSystem::Save(std::string_view blankName, std::string_view saveString, FileBatch& batch)
{
    if (const std::optional<std::filesystem::path> folder = EnterFolder(blankName)) {
        // The job needs its own copy of the text: saveString is only a view, and the caller's
        // buffer may be gone by the time a worker runs this.
        batch.Write(*folder / InfoFile(), [text = std::string(saveString)](std::string&) {
            return std::vector<uint8_t>(text.begin(), text.end());
        });
    }
}

void SaveSystem::ExportTexture(TexturePtr texture, std::string_view blankName, ClayTextureType type, FileBatch& batch)
{
    std::filesystem::path file;
    // The picture is allocated here on the caller's thread, so a bad name or a texture that is too
    // small is reported at once and nothing is queued. A null texture is skipped without a line.
    Texture2DPtr picture = texture ? QuarterPicture(*texture, blankName, type, file) : nullptr;
    if (!picture) {
        return;
    }
    // The shrink runs on the worker too: it only reads the texels, which stay as they are
    // until FinishWrites (the caller's promise), and writes the job's own picture.
    batch.Write(std::move(file), [texture = std::move(texture), picture = std::move(picture)](std::string& error) {
        Graphics::Blit(*texture, *picture);
        std::vector<uint8_t> png = picture->EncodeToPNG();
        if (png.empty()) {
            error = "the picture could not be encoded";
        }
        return png;
    });
}

void SaveSystem::ExportFinishPlateTexture(Texture2DPtr texture, std::string_view blankName, FileBatch& batch)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    // A null texture queues nothing, though DirectoryPath() has already moved to this plate's
    // folder.
    if (folder && texture) {
        WritePictureLater(std::move(texture), *folder / FinishPlateFileName, batch);
    }
}

std::vector<Texture2DPtr> SaveSystem::QuarterTextures(std::span<const TexturePtr> textures)
{
    std::vector<Texture2DPtr> quarters;
    quarters.reserve(textures.size());
    for (const TexturePtr& texture : textures) {
        // A null entry holds the place of a texture that is missing or too small, so quarters[i]
        // always belongs to textures[i].
        quarters.push_back(texture ? QuarterPicture(*texture) : nullptr);
    }
    // The shrinks only read their textures and write their own copies; the last one
    // runs here while the others run on workers.
    std::vector<std::future<void>> shrinks;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!quarters[i]) {
            continue;
        }
        // The references point at the texture objects themselves, so the pointers in textures and
        // quarters must keep them alive until the waits below are over.
        auto shrink = [&texture = *textures[i], &quarter = *quarters[i]] { Graphics::Blit(texture, quarter); };
        // Of three usable textures, 0 and 1 go to workers and 2 is shrunk here. If the last entry
        // has no picture, this thread shrinks nothing and goes straight to waiting.
        if (i + 1 < textures.size()) {
            shrinks.push_back(std::async(std::launch::async, shrink));
        } else {
            shrink();
        }
    }
    for (std::future<void>& shrink : shrinks) {
        // Besides waiting, get() rethrows an exception from the worker. Should one leave early,
        // the remaining futures are destroyed before quarters, and their destructors wait for the
        // shrinks still running.
        shrink.get();
    }
    return quarters;
}

void SaveSystem::ExportQuarterTexture(Texture2DPtr quarter, std::string_view blankName, ClayTextureType type,
                                      FileBatch& batch)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    if (folder && quarter) {
        // The file name is built as in ExportTexture, so a copy from QuarterTextures replaces the
        // same picture that a direct export would write.
        WritePictureLater(std::move(quarter), *folder / Concat(TextureFileName(type), ".png"), batch);
    }
}

void SaveSystem::FinishWrites(FileBatch& batch)
{
    // The jobs' failures surface only through Wait, so a batch that never gets here loses its
    // warnings. They are logged on the calling thread.
    for (const FileBatch::Failure& failure : batch.Wait()) {
        Log::Warning(kChannel, Concat("Could not save ", failure.path.string(), ": ", failure.error));
    }
}

Texture2DPtr SaveSystem::ImportTexture(std::string_view blankName, ClayTextureType type)
{
    const std::optional<std::filesystem::path> folder = EnterFolder(blankName);
    if (!folder) {
        return nullptr;
    }
    const std::filesystem::path file = *folder / Concat(TextureFileName(type), ".png");
    // A plate may lack a picture, so absence is settled here quietly; only an existing file
    // reaches the decoder.
    if (!FileSystem::Exists(file)) {
        return nullptr;
    }
    return Texture2D::LoadFromFile(file);
}

Texture2DPtr SaveSystem::TextureToTexture2D(const Texture& texture)
{
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        Log::Error("render", Concat("Cannot copy \"", texture.Name(), "\": it has no texels"));
        return nullptr;
    }
    // The copy has the same width and height as the source, so CopyTexture transfers the texels
    // without scaling, unlike the quarter pictures.
    auto copy = std::make_shared<Texture2D>(texture.Width(), texture.Height(), true);
    Graphics::CopyTexture(texture, *copy);
    return copy;
}

void SaveSystem::SaveTexture2D(const Texture2D& texture, std::string_view path)
{
    const std::optional<std::filesystem::path> file = Storage::ResolveFile(path);
    // For "Patterns/fill.png" the shared path becomes the "Patterns" folder; a refused name
    // empties it, as in EnterFolder.
    _directoryPath = file ? file->parent_path() : std::filesystem::path();
    if (file) {
        WritePicture(texture, *file);
    }
}

float SaveSystem::LoadMFloatFromPrefs(std::string_view key, float defaultValue)
{
    // This and the three accessors below go straight to Preferences and leave DirectoryPath()
    // unchanged.
    return Preferences::GetFloat(key, defaultValue);
}

void SaveSystem::SaveFloatToPrefs(std::string_view key, float inputFloatValue)
{
    Preferences::SetFloat(key, inputFloatValue);
}

int32_t SaveSystem::LoadIntFromPrefs(std::string_view key, int32_t defaultValue)
{
    return Preferences::GetInt(key, defaultValue);
}

void SaveSystem::SaveIntToPrefs(std::string_view key, int32_t inputIntValue)
{
    Preferences::SetInt(key, inputIntValue);
}

} // namespace voralind
