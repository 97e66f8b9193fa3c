// Synthesises the game's sound effects as VOC files (8-bit mono, 8 kHz, one
// sound block each, at most the 16,250 bytes the playback buffer holds) and
// writes the two small driver files the game looks for.
//   soundgen OUTDIR
// Everything is made from sine, saw, square and seeded noise, so the build
// gives the same bytes every time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "interface/sound_files.h"

namespace {

constexpr int RATE = 8000;
constexpr double PI = 3.14159265358979323846;
constexpr std::size_t MAX_SAMPLES = tarvik::SOUND_BUFFER_SIZE - 26 - 4 - 2 - 1;

using Wave = std::vector<double>;

std::uint32_t seed = 1;
double noise() {  // -1..1
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<double>(seed) / 2147483648.0 - 1.0;
}

Wave silence(double seconds) {
    return Wave(std::min<std::size_t>(static_cast<std::size_t>(seconds * RATE), MAX_SAMPLES), 0.0);
}
double time_of(std::size_t i) { return static_cast<double>(i) / RATE; }

// Noise through a one-pole low pass; k 0..1 is how much new noise each
// sample lets in (small k: a deep rumble).
struct Rumble {
    double k, y = 0;
    double next() { return y += k * (noise() - y); }
};

double saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }
double square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }

// A burst of blast noise at time at: a crack, then a falling rumble.
void add_blast(Wave& w, double at, double loud, double decay, double depth, double crack) {
    Rumble low{depth};
    for (std::size_t i = static_cast<std::size_t>(at * RATE); i < w.size(); ++i) {
        const double t = time_of(i) - at;
        w[i] += loud * (low.next() * 3.0 * std::exp(-t * decay) + crack * noise() * std::exp(-t * 60));
    }
}

// A piston engine: a saw at the firing rate with its rough edge of noise.
void add_engine(Wave& w, double from_hz, double to_hz, double loud_from, double loud_to) {
    Rumble grit{0.2};
    double phase = 0;
    const double n = static_cast<double>(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double f = from_hz + (to_hz - from_hz) * i / n;
        phase += f / RATE;
        const double loud = loud_from + (loud_to - loud_from) * i / n;
        const double beat = 0.8 + 0.2 * std::sin(2 * PI * 7 * time_of(i));
        w[i] += loud * beat * (0.6 * saw(phase) + 0.3 * saw(2 * phase) + 0.5 * grit.next());
    }
}

// Machine-gun fire: count sharp pops, rate a second, from at.
void add_burst(Wave& w, double at, int count, double rate, double loud) {
    for (int k = 0; k < count; ++k) add_blast(w, at + k / rate, loud * (0.8 + 0.2 * (k % 2)), 45, 0.5, 0.8);
}

void fade(Wave& w, double in, double out) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = time_of(i), left = time_of(w.size() - i);
        double g = 1;
        if (t < in) g *= t / in;
        if (left < out) g *= left / out;
        w[i] *= g;
    }
}

Wave heavy_gun() {
    Wave w = silence(1.5);
    add_blast(w, 0, 1.0, 3.0, 0.06, 0.6);
    for (std::size_t i = 0; i < w.size(); ++i) {  // the thump of the charge
        const double t = time_of(i);
        w[i] += 0.9 * std::sin(2 * PI * 42 * t * (1 - 0.25 * t)) * std::exp(-t * 4);
    }
    return w;
}

Wave small_gun() {
    Wave w = silence(0.6);
    add_blast(w, 0, 1.0, 9.0, 0.2, 1.0);
    return w;
}

Wave small_machine_gun() {
    Wave w = silence(0.8);
    add_burst(w, 0, 7, 11, 0.8);
    return w;
}

// In close fire the splash cuts the whistle off within 50 to 85 ms, so it
// starts loud and does most of its falling at the front: from 1500 Hz to
// about 800 in the first 80 ms, then on down towards 400.
Wave whistle() {
    Wave w = silence(1.6);
    double phase = 0;
    Rumble air{0.5};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = time_of(i);
        phase += (450 + 1050 * std::exp(-t / 0.07) - 50 * t) / RATE;
        w[i] = (0.9 - 0.3 * t / 1.6) * (std::sin(2 * PI * phase) + 0.15 * air.next());
    }
    fade(w, 0.004, 0.1);
    return w;
}

Wave impact() {
    Wave w = silence(1.3);
    add_blast(w, 0, 1.0, 3.2, 0.1, 1.0);
    for (std::size_t i = 0; i < w.size(); ++i) {  // debris crackling down
        const double t = time_of(i);
        if (noise() > 0.985) w[i] += 0.6 * noise() * std::exp(-t * 2);
        w[i] += 0.6 * std::sin(2 * PI * 55 * t) * std::exp(-t * 6);
    }
    return w;
}

Wave splosh() {
    Wave w = silence(1.0);
    Rumble low{0.08}, hiss{0.9};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = time_of(i);
        const double rise = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) * 3.5);
        w[i] = rise * (0.6 * (hiss.next() - 0.5 * low.next()) + 1.5 * low.y);
    }
    return w;
}

Wave torpedo() {
    Wave w = silence(1.4);
    Rumble air{0.3};
    for (std::size_t i = 0; i < w.size(); ++i) {  // the air charge, then the splash
        const double t = time_of(i);
        air.k = 0.35 - 0.25 * std::min(t / 0.6, 1.0);
        w[i] = 1.2 * air.next() * (t < 0.02 ? t / 0.02 : std::exp(-t * 4));
    }
    add_blast(w, 0.55, 0.5, 4.0, 0.15, 0.2);
    return w;
}

Wave engine_start() {
    Wave w = silence(2.0);
    double at = 0, gap = 0.25;
    while (at < 1.3) {  // coughs coming quicker until the engine catches
        add_blast(w, at, 0.5, 25, 0.15, 0.1);
        at += gap;
        gap = std::max(0.04, gap * 0.8);
    }
    Wave drone = silence(2.0);
    add_engine(drone, 60, 85, 0, 0.8);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] += time_of(i) > 1.0 ? drone[i] : drone[i] * 0.2;
    fade(w, 0.0, 0.2);
    return w;
}

// An engine opening up (take-off) or throttling back (landing).
Wave engine_change(double seconds, double from_hz, double to_hz, double loud_from, double loud_to) {
    Wave w = silence(seconds);
    add_engine(w, from_hz, to_hz, loud_from, loud_to);
    fade(w, 0.05, 0.3);
    return w;
}

Wave airborne(double hz_a, double hz_b) {
    Wave w = silence(1.8);
    add_engine(w, hz_a, hz_a, 0.7, 0.7);
    if (hz_b > 0) add_engine(w, hz_b, hz_b, 0.6, 0.6);
    fade(w, 0.2, 0.2);
    return w;
}

Wave runway() {
    Wave w = silence(1.0);
    Rumble wheels{0.05};
    for (std::size_t i = 0; i < w.size(); ++i) {  // tyres screech, then roll
        const double t = time_of(i);
        const double screech = t < 0.3 ? std::sin(2 * PI * (1300 + 80 * noise()) * t) * (1 - t / 0.3) : 0;
        w[i] = 0.6 * screech + 2.0 * wheels.next() * std::exp(-t * 1.5);
    }
    fade(w, 0.01, 0.2);
    return w;
}

Wave klaxon_two_tone() {
    Wave w = silence(1.6);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        phase += (static_cast<int>(time_of(i) / 0.2) % 2 ? 450 : 600) / static_cast<double>(RATE);
        w[i] = 0.6 * square(phase) + 0.3 * saw(phase);
    }
    fade(w, 0.01, 0.05);
    return w;
}

Wave klaxon_horn() {
    Wave w = silence(1.8);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {  // two rising honks
        const double t = std::fmod(time_of(i), 0.9);
        if (t > 0.65) continue;
        phase += (220 + 300 * std::min(t / 0.35, 1.0)) / RATE;
        w[i] = 0.8 * saw(phase) * std::min(1.0, (0.65 - t) / 0.05);
    }
    return w;
}

Wave ship_horn() {
    Wave w = silence(1.6);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        phase += 110.0 / RATE;
        w[i] = 0.6 * saw(phase) + 0.4 * std::sin(2 * PI * 2 * phase);
    }
    fade(w, 0.1, 0.3);
    return w;
}

Wave strafe(double engine_hz, int bursts, int rounds, double rate) {
    Wave w = silence(1.5);
    add_engine(w, engine_hz, engine_hz * 1.15, 0.3, 0.5);
    for (int b = 0; b < bursts; ++b) add_burst(w, 0.15 + b * 0.65, rounds, rate, 0.6);
    fade(w, 0.1, 0.1);
    return w;
}

Wave dive() {
    Wave w = silence(2.0);
    double phase = 0;
    Rumble air{0.4};
    for (std::size_t i = 0; i < w.size(); ++i) {  // the scream of the dive, rising
        const double t = time_of(i);
        phase += (350 + 750 * t / 2.0) / RATE;
        w[i] = (0.3 + 0.6 * t / 2.0) * (0.6 * std::sin(2 * PI * phase) + 0.3 * saw(phase / 4) + 0.3 * air.next());
    }
    fade(w, 0.2, 0.1);
    return w;
}

Wave make(const std::string& file) {
    if (file == "hgun.voc") return heavy_gun();
    if (file == "whistle.voc") return whistle();
    if (file == "impact.voc") return impact();
    if (file == "splosh.voc") return splosh();
    if (file == "sgun.voc") return small_gun();
    if (file == "torp.voc") return torpedo();
    if (file == "startup.voc") return engine_start();
    if (file == "liftoff.voc") return engine_change(2.0, 80, 115, 0.5, 1.0);
    if (file == "airbn1.voc") return airborne(95, 0);
    if (file == "airbn2.voc") return airborne(88, 92);
    if (file == "land.voc") return engine_change(1.6, 100, 55, 0.9, 0.3);
    if (file == "runway.voc") return runway();
    if (file == "klaxon1.voc") return klaxon_two_tone();
    if (file == "klaxon2.voc") return klaxon_horn();
    if (file == "shorn.voc") return ship_horn();
    if (file == "att1.voc") return strafe(110, 1, 12, 15);
    if (file == "att2.voc") return strafe(100, 1, 8, 10);
    if (file == "att3.voc") return strafe(120, 2, 6, 14);
    if (file == "dive1.voc") return dive();
    if (file == "smgun.voc") return small_machine_gun();
    return {};
}

std::vector<std::uint8_t> voc(Wave w) {
    double peak = 1e-9;
    for (double s : w) peak = std::max(peak, std::fabs(s));
    const std::size_t n = w.size(), len = n + 2;
    std::vector<std::uint8_t> out(26);
    std::memcpy(out.data(), "Creative Voice File\x1A", 20);
    out[20] = 26;  // first block
    out[22] = 0x0A;  // version 1.10
    out[23] = 0x01;
    out[24] = 0x29;  // its check: ~version + 0x1234
    out[25] = 0x11;
    out.insert(out.end(), {1, static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                           static_cast<std::uint8_t>(len >> 16), static_cast<std::uint8_t>(256 - 1000000 / RATE), 0});
    for (double s : w) out.push_back(static_cast<std::uint8_t>(std::lround(128 + 120 * s / peak)));
    out.push_back(0);  // end of the sound
    return out;
}

bool write(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    for (const tarvik::SoundEffect& e : tarvik::sound_effect) {
        seed = 0x9E3779B9u ^ e.slot;
        const Wave w = make(e.file);
        if (w.empty()) {
            std::fprintf(stderr, "soundgen: no recipe for %s\n", e.file);
            return 1;
        }
        const auto bytes = voc(w);
        if (bytes.size() > tarvik::SOUND_BUFFER_SIZE || !write(dir + e.file, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", e.file);
            return 1;
        }
    }
    const char* voice = tarvik::VOICE_DRIVER_SIGNATURE;
    const char* mixer = tarvik::MIXER_DRIVER_SIGNATURE;
    if (!write(dir + tarvik::VOICE_DRIVER_FILE, voice, std::strlen(voice)) ||
        !write(dir + tarvik::MIXER_DRIVER_FILE, mixer, std::strlen(mixer))) {
        std::fprintf(stderr, "soundgen: cannot write the driver files\n");
        return 1;
    }
    return 0;
}
