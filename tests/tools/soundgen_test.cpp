// The synthesised sounds as the player hears them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The samples of a VOC file of one sound block, -1..1; empty when missing.
std::vector<double> samples(const char* name) {
    std::ifstream in(std::filesystem::path(TARVIK_GAME_DIR) / name, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    std::vector<double> s;
    if (b.size() < 33) return s;
    for (std::size_t i = 32; i + 1 < b.size(); ++i) s.push_back((b[i] - 128) / 128.0);
    return s;
}

double rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

int crossings(const std::vector<double>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

}  // namespace

// In close fire the splash cuts the whistle off 50 to 85 ms after it starts:
// what plays by then must be loud and already falling.
TEST(SoundEffects, TheWhistleFallsAtOnceAndLoud) {
    const std::vector<double> w = samples("whistle.voc");
    ASSERT_FALSE(w.empty()) << "whistle.voc is not in the game folder the build laid out";
    constexpr std::size_t ms = 8;  // samples a millisecond at 8 kHz
    ASSERT_GT(w.size(), 400 * ms);
    EXPECT_GT(rms(w, 0, 50 * ms), 0.8 * rms(w, 0, w.size())) << "a faint start";
    const int early = crossings(w, 0, 40 * ms), later = crossings(w, 45 * ms, 85 * ms);
    EXPECT_LT(later, 0.85 * early) << "no fall in the first 85 ms: " << early << " then " << later;
}
