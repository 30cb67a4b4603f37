// Fuzzes the save-record loaders with arbitrary file text. Whatever the text, loading
// must not crash, and a record that loads must write back to text that loads as the
// same record and writes the same text again (so a save never turns unreadable).
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "platform/storage/Storage.h"
#include "progress/FileUtils.h"
#include "progress/InitMegaGameData.h"
#include "progress/OrderBooking.h"
#include "progress/OrderData.h"
#include "progress/UserBoughtItems.h"
#include "progress/UserInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {
namespace {

// Turns each input into records through the JSON parser and the game's file loader, and aborts
// when a result breaks a rule, which the fuzzer reports as a crash. The initialiser makes one
// temporary save folder before the first input. Each input then passes CheckRoundTrip for four
// save records and the local FuzzRecord, overwrites a single save file, and is loaded from it as
// two types. Text that does not parse ends a round trip quietly, but the file loaders must answer
// it with their defaults.
enum class FuzzKind : int32_t { Zero = 0, One = 1 };

struct FuzzItem {
    std::string name;
    FuzzKind kind = FuzzKind::Zero;
    std::vector<float> weights;
    // Pairs each JSON name with the member it fills. A member missing from the list would keep its
    // default in both records and go unchecked.
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"name", &FuzzItem::name}, Json::Field{"kind", &FuzzItem::kind},
                          Json::Field{"weights", &FuzzItem::weights}};
    }
    friend bool operator==(const FuzzItem&, const FuzzItem&) = default;
};

// Every field kind the serializer knows, so one input reaches them all.
struct FuzzRecord {
    bool flag = false;
    int8_t small = 0;
    int32_t count = 0;
    // The 64-bit fields can hold whole numbers beyond 2^53, which a double cannot all represent,
    // so writing one through a double would show up as a changed record.
    int64_t big = 0;
    uint32_t positive = 0;
    uint64_t huge = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    Color tint;
    Vector3 position{0.0f};
    FuzzItem item;
    std::vector<FuzzItem> items;
    std::vector<std::vector<int32_t>> grid;
    // A std::map is walked in key order, so equal maps give their entries in the same order in
    // both writes.
    std::map<std::string, float> named;
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"flag", &FuzzRecord::flag},         Json::Field{"small", &FuzzRecord::small},
                          Json::Field{"count", &FuzzRecord::count},       Json::Field{"big", &FuzzRecord::big},
                          Json::Field{"positive", &FuzzRecord::positive}, Json::Field{"huge", &FuzzRecord::huge},
                          Json::Field{"ratio", &FuzzRecord::ratio},       Json::Field{"precise", &FuzzRecord::precise},
                          Json::Field{"text", &FuzzRecord::text},         Json::Field{"tint", &FuzzRecord::tint},
                          Json::Field{"position", &FuzzRecord::position}, Json::Field{"item", &FuzzRecord::item},
                          Json::Field{"items", &FuzzRecord::items},       Json::Field{"grid", &FuzzRecord::grid},
                          Json::Field{"named", &FuzzRecord::named}};
    }
    // A NaN never equals itself, so a number that loaded as NaN would be reported as a changed
    // record.
    friend bool operator==(const FuzzRecord&, const FuzzRecord&) = default;
};

[[noreturn]] void Fail(const char* what, std::string_view input)
{
    // The length is passed because a string_view need not end in a zero byte; printing still stops
    // at a zero byte inside the input.
    std::fprintf(stderr, "record loader fuzz: %s\ninput: %.*s\n", what, int(input.size()), input.data());
    std::abort();
}

template <typename T>
void CheckRoundTrip(std::string_view input)
{
    const std::optional<T> record = Json::Parse<T>(input);
    // Refusing a text is a valid answer; the checks below apply to what was accepted.
    if (!record) {
        return;
    }
    const std::string text = Json::ToText(*record);
    const std::optional<T> back = Json::Parse<T>(text);
    if (!back) {
        Fail("written text does not load", text);
    }
    if (!(*back == *record)) {
        Fail("record changed on the way back", text);
    }
    // Equality does not see everything: -0.0 equals 0.0 yet may be written differently, so the two
    // texts are compared as well.
    if (Json::ToText(*back) != text) {
        Fail("second write differs from the first", text);
    }
}

std::filesystem::path g_saveFolder;

} // namespace
} // namespace voralind

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace voralind;
    Log::SetPrintLevel(LogLevel::Error);
    // mkdtemp replaces the six X's in place, so it needs this writable string. The unique name
    // keeps fuzzers running side by side out of each other's folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "voralind-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    g_saveFolder = pattern;
    Storage::SetDataPath(g_saveFolder);
    // The handler captures nothing, as atexit takes a plain function, and reads the global path,
    // which was built before this registration and so is destroyed after the handler runs. The
    // error_code form keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(voralind::g_saveFolder, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace voralind;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    CheckRoundTrip<UserInfo>(input);
    CheckRoundTrip<UserBoughtItems>(input);
    CheckRoundTrip<OrderData>(input);
    CheckRoundTrip<OrderBooking>(input);
    CheckRoundTrip<FuzzRecord>(input);

    // The same text as a save file, through the loaders the game calls.
    {
        // The block closes the file, and so flushes it, before the loaders read it. Binary mode
        // keeps the bytes as they are, and truncating drops the tail of a longer earlier input.
        std::ofstream file(g_saveFolder / "UserInfo.json", std::ios::binary | std::ios::trunc);
        file.write(input.data(), std::streamsize(input.size()));
    }
    const UserInfo info = FileUtils::LoadObject("UserInfo.json", &InitMegaGameData::CreateEmptyUserInfo);
    // For text that does not parse, the empty record the loader creates must equal a
    // default-constructed UserInfo.
    if (Json::Parse<UserInfo>(input).value_or(UserInfo()) != info) {
        Fail("FileUtils::LoadObject disagrees with Json::Parse", input);
    }
    const UserBoughtItems items = FileUtils::LoadObject("UserInfo.json", &InitMegaGameData::CreateEmptyBoughtItems);
    // The default list holds one item, so a size of 1 tells it from an empty list. Text that does
    // parse as a list is not checked here.
    if (!Json::Parse<UserBoughtItems>(input) && items.BoughtStoreItems().size() != 1) {
        Fail("an unreadable list did not give the default", input);
    }
    return 0;
}
