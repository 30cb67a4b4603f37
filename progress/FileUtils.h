// Save files: records kept as JSON in the save folder, each written back whole on every change.
// Missing or unreadable files give the owner's default record; failed writes are logged and dropped.
//
// Both operations block and are complete when they return, so a caller may read a file
// it has just saved. File names are relative to the save folder ("dayInfo.json",
// "PlateInfo/Plate_00.json"); a name that would leave it is refused with an error line.
#pragma once

#include "platform/Storage.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace voralind::FileUtils {

// Writes item as JSON to fileName, replacing the file atomically (the old one survives a
// failed write, which is logged as a warning and otherwise ignored). Creates no folder.
template <Json::Record T>
void SaveObject(const T& item, std::string_view fileName);

// The record in fileName; defaultVal() when the file is missing (no log line: a new player
// has no files), cannot be read or does not parse as the record (the file is kept aside,
// see KeepUnreadable). Keys the file lacks keep the record's constructor values. The
// default is not written back.
template <typename MakeDefault>
    requires Json::Record<std::invoke_result_t<MakeDefault>>
std::invoke_result_t<MakeDefault> LoadObject(std::string_view fileName, MakeDefault&& defaultVal);

// A save record is a few kilobytes; anything past this is not one of ours.
inline constexpr size_t MaxSaveFileBytes = size_t(16) << 20;
// The text of a save file, or nothing when it is missing, unreadable or refused; *problem
// says why when the file is there but could not be read (empty otherwise).
std::optional<std::string> ReadText(std::string_view fileName, std::string* problem = nullptr);
// Moves an unreadable save file aside, to "<name>.unreadable-<UTC time>" beside it, so a
// damaged file is never lost to the defaults written over it; keeps the newest
// KeptUnreadableCount of them per file. Logs one warning naming the file and why.
inline constexpr int KeptUnreadableCount = 3;
void KeepUnreadable(std::string_view fileName, std::string_view why);
// Writes a save file atomically; false (after a warning, or an error for a refused name) on failure.
bool WriteText(std::string_view fileName, std::string_view text);

template <Json::Record T>
void SaveObject(const T& item, std::string_view fileName)
{
    WriteText(fileName, Json::ToText(item));
}

template <typename MakeDefault>
    requires Json::Record<std::invoke_result_t<MakeDefault>>
std::invoke_result_t<MakeDefault> LoadObject(std::string_view fileName, MakeDefault&& defaultVal)
{
    using T = std::invoke_result_t<MakeDefault>;
    std::string problem;
    if (std::optional<std::string> text = ReadText(fileName, &problem)) {
        if (std::optional<T> record = Json::Parse<T>(*text, &problem)) {
            return std::move(*record);
        }
        if (problem.empty()) {
            problem = "it does not hold the record";
        }
    }
    if (!problem.empty()) {
        KeepUnreadable(fileName, problem);
    }
    return defaultVal();
}

} // namespace voralind::FileUtils
