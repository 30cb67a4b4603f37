// voralind-sounds: writes the game's sounds to assets/Sounds/ and its background music to
// assets/Music/ (or under the given asset folder).
#include "tools/sounds/BackgroundMusic.h"
#include "tools/sounds/SoundBank.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Replaces the file if it exists and creates its parent folders first; returns false after
// reporting a failure.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    // The error is not examined here: without the folder the file cannot open, and the stream test
    // below reports that.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // One test covers opening and writing, since a write to a stream that did not open leaves it
    // failed.
    if (!out) {
        std::fprintf(stderr, "voralind-sounds: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace voralind;
    // The argument is the asset root; the Sounds folder is added for each file below.
    const std::filesystem::path assets = argc > 1 ? argv[1] : VORALIND_ASSET_DIR;
    size_t total = 0;
    for (const SoundBank::Sound& sound : SoundBank::BuildAll()) {
        const std::vector<uint8_t> wav = SoundBank::EncodeWav(sound);
        // The first failure ends the run with exit code 1, and files written before it stay.
        if (!WriteFile(assets / "Sounds" / (sound.name + ".wav"), wav)) {
            return 1;
        }
        std::printf("%-13s %6.3f s %s %7zu bytes\n", sound.name.c_str(),
                    double(sound.samples.size()) / Synth::SampleRate, sound.isLoop ? "loop" : "once", wav.size());
        // Counts the sounds alone; the music reports its own size.
        total += wav.size();
    }
    std::printf("sounds total %zu bytes\n", total);

    const Synth::Signal music = BackgroundMusic::Build();
    const std::vector<uint8_t> wav = BackgroundMusic::EncodeWav(music);
    if (!WriteFile(assets / BackgroundMusic::AssetPath, wav)) {
        return 1;
    }
    std::printf("%s %6.3f s loop at %d Hz, peak %.3f, rms %.3f, %zu bytes\n",
                std::string(BackgroundMusic::AssetPath).c_str(), double(music.size()) / BackgroundMusic::SampleRate,
                BackgroundMusic::SampleRate, Synth::Peak(music), Synth::Rms(music), wav.size());
    return 0;
}
