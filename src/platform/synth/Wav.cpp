/*
 * Writes 16-bit mono samples as WAV files, and renders a whole sound bank into a directory of
 * them. exportAll loads the bank once and passes each effect, each track and the jingle to
 * writeWav, which throws if a file cannot be opened or written, so the first failure ends the
 * export.
 */
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/synth/SongStream.hpp"
#include "platform/synth/SoundBank.hpp"

namespace synth {
namespace {

// Lowest byte first, whatever the host's byte order: 44100 in four bytes becomes 44 AC 00 00.
void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

} // namespace

void writeWav(const Pcm& pcm, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    const auto dataBytes = uint32_t(pcm.samples.size() * 2);
    out.write("RIFF", 4);
    // The size after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // header, then the samples.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4); // format chunk size
    put(out, 1, 2);  // integer PCM
    put(out, 1, 2);  // mono
    put(out, uint32_t(pcm.rate), 4);
    put(out, uint32_t(pcm.rate) * 2, 4); // bytes per second
    put(out, 2, 2);                      // bytes per frame
    put(out, 16, 2);                     // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (int16_t s : pcm.samples) put(out, uint16_t(s), 2);
    // Flushed before the check, or a failure on the last buffered bytes would go unnoticed.
    out.flush();
    if (!out)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
}

void exportAll(const std::filesystem::path& soundDir, const std::filesystem::path& outDir,
               int rate) {
    const SoundBank bank = SoundBank::load(soundDir, rate);
    std::filesystem::create_directories(outDir);
    for (const auto& name : effectNames()) writeWav(*bank.effect(name), outDir / (name + ".wav"));
    for (int i = 0; i < kTrackCount; ++i)
        writeWav(oneLoop(*bank.track(i)), outDir / ("music_" + std::to_string(i) + ".wav"));
    writeWav(*bank.jingle(), outDir / "jingle.wav");
}

} // namespace synth
