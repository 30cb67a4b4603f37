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

// The record in fileName; defaultVal() when the file is missing, cannot be read or does
// not parse as the record (no log line: a new player has no files). Keys the file lacks
// keep the record's constructor values. The default is not written back.
template <typename MakeDefault>
    requires Json::Record<std::invoke_result_t<MakeDefault>>
std::invoke_result_t<MakeDefault> LoadObject(std::string_view fileName, MakeDefault&& defaultVal);

// As LoadObject, but a file that exists and does not read as the record is reported
// with a warning on channel before the default is used (a missing file is not).
template <typename MakeDefault>
    requires Json::Record<std::invoke_result_t<MakeDefault>>
std::invoke_result_t<MakeDefault> LoadObjectReporting(std::string_view fileName, MakeDefault&& defaultVal,
                                                      std::string_view channel);

// The text of a save file, or nothing when it is missing, unreadable or refused.
std::optional<std::string> ReadText(std::string_view fileName);
// Writes a save file atomically; false (after a warning, or an error for a refused name) on failure.
bool WriteText(std::string_view fileName, std::string_view text);
// The warning of LoadObjectReporting: "Could not read {file}, using the defaults: {why}".
void ReportUnreadable(std::string_view fileName, std::string_view why, std::string_view channel);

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
    if (std::optional<std::string> text = ReadText(fileName)) {
        if (std::optional<T> record = Json::Parse<T>(*text)) {
            return std::move(*record);
        }
    }
    return defaultVal();
}

template <typename MakeDefault>
    requires Json::Record<std::invoke_result_t<MakeDefault>>
std::invoke_result_t<MakeDefault> LoadObjectReporting(std::string_view fileName, MakeDefault&& defaultVal,
                                                      std::string_view channel)
{
    using T = std::invoke_result_t<MakeDefault>;
    if (std::optional<std::string> text = ReadText(fileName)) {
        std::string error;
        if (std::optional<T> record = Json::Parse<T>(*text, &error)) {
            return std::move(*record);
        }
        ReportUnreadable(fileName, error, channel);
    }
    return defaultVal();
}

} // namespace voralind::FileUtils
