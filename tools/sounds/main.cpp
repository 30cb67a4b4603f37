// voralind-sounds: writes the game's sounds to assets/Sounds/ (or the given folder).
#include "tools/sounds/SoundBank.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    using namespace voralind;
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::string(VORALIND_ASSET_DIR) + "/Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    size_t total = 0;
    for (const SoundBank::Sound& sound : SoundBank::BuildAll()) {
        const std::vector<uint8_t> wav = SoundBank::EncodeWav(sound);
        const std::filesystem::path path = folder / (sound.name + ".wav");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        if (!out) {
            std::fprintf(stderr, "voralind-sounds: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-13s %6.3f s %s %7zu bytes\n", sound.name.c_str(),
                    double(sound.samples.size()) / Synth::SampleRate, sound.isLoop ? "loop" : "once", wav.size());
        total += wav.size();
    }
    std::printf("total %zu bytes\n", total);
    return 0;
}
