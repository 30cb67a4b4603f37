// The debug log: messages, warnings and errors with the subsystem that wrote them.
// Texts are kept verbatim (tests match them); level and channel are separate fields.
// Tests capture the log with LogCapture instead of silencing it.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

enum class LogLevel : int32_t { Message = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Message;
    std::string channel; // subsystem, e.g. "storage"; may be empty
    std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view channel, std::string_view text);
inline void Message(std::string_view text) { Write(LogLevel::Message, {}, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, {}, text); }
inline void Message(std::string_view channel, std::string_view text) { Write(LogLevel::Message, channel, text); }
inline void Warning(std::string_view channel, std::string_view text) { Write(LogLevel::Warning, channel, text); }
inline void Error(std::string_view channel, std::string_view text) { Write(LogLevel::Error, channel, text); }

// Lowest level printed to standard error (captures see everything). Default: Message.
void SetPrintLevel(LogLevel level);
} // namespace Log

// Concatenates its arguments with operator<<, for log lines with values in them.
template <typename... Args>
std::string Concat(const Args&... args)
{
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// Collects every log entry written while it lives (nested captures all see them).
// NOTE: single-threaded like the rest of the game; worker threads must not log into a capture.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // True if some entry of this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }
    // Also print captured entries to standard error (default: captures are quiet).
    void SetEcho(bool echo) { _echo = echo; }
    bool Echo() const { return _echo; }

private:
    friend void Log::Write(LogLevel, std::string_view, std::string_view);
    std::vector<LogEntry> _entries;
    bool _echo = false;
};

} // namespace voralind
