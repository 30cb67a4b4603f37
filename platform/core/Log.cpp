/*
 * Stores each log entry in every live capture, then decides whether it is also printed to standard
 * error. Captures enter a shared list on construction and leave it on destruction, which is how
 * Write finds them.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace voralind {
namespace {

std::vector<LogCapture*>& Captures()
{
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel g_printLevel = LogLevel::Message;
std::mutex g_printMutex;

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Message: return "message";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view channel, std::string_view text)
{
    // With no capture alive the entry may be printed; otherwise one capture with echo on is
    // enough, even if the others are quiet.
    bool echo = Captures().empty();
    for (LogCapture* capture : Captures()) {
        capture->_entries.push_back({level, std::string(channel), std::string(text)});
        echo = echo || capture->_echo;
    }
    // Tested after the captures have stored the entry, so the print level never hides anything
    // from them.
    if (!echo || level < g_printLevel) {
        return;
    }
    std::lock_guard lock(g_printMutex);
    if (channel.empty()) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    } else {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(channel.size()), channel.data(),
                     int(text.size()), text.data());
    }
}

void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture()
{
    auto& captures = Captures();
    // Removes this capture by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const
{
    return int(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

} // namespace voralind
