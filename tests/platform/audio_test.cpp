/*
 * Plays VOC sounds built in memory through the platform audio calls, silently against the virtual
 * clock and then through a device where one opens, and checks the bounds of the store's heaps.
 * voc() supplies the sound for both audio tests. The clock mode outlives a test, so each audio
 * test sets the one it needs, and the device test turns the virtual clock back on when it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/store.h"

namespace pf = tarvik::platform;

namespace {

// A VOC file of n 8-bit samples at 10 kHz.
std::vector<std::uint8_t> voc(int n) {
    std::vector<std::uint8_t> v(26, 0);
    v.reserve(26 + 6 + static_cast<std::size_t>(n) + 1);
    std::memcpy(v.data(), "Creative Voice File\x1A", 20);
    v[20] = 26;
    v[22] = 0x0A;
    v[23] = 0x01;
    v[24] = 0x29;
    v[25] = 0x11;
    const int len = n + 2;
    // The block length counts the rate and codec bytes too, so 5000 samples give 5002, stored low
    // byte first as 0x8A, 0x13. The third length byte is fixed at 0, which limits n to 65533. Rate
    // byte 156 means 1000000 / (256 - 156) = 10000 Hz.
    v.insert(v.end(), {1, static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8), 0, 156, 0});
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(128 + (i % 20 < 10 ? 40 : -40)));
    v.push_back(0);
    return v;
}

}  // namespace

TEST(Audio, ASilentVoicePlaysForAsLongAsTheSoundLasts) {
    pf::use_virtual_clock(true);
    const auto sound = voc(5000);  // half a second
    EXPECT_EQ(pf::voc_duration_ms(sound.data(), sound.size()), 500u);
    EXPECT_FALSE(pf::audio_open(false));
    EXPECT_TRUE(pf::audio_silent());
    ASSERT_TRUE(pf::audio_play(sound.data(), sound.size()));
    pf::audio_set_gains(255, 40);
    pf::sleep_ms(499);
    EXPECT_TRUE(pf::audio_playing());
    pf::sleep_ms(1);
    EXPECT_FALSE(pf::audio_playing());
    ASSERT_TRUE(pf::audio_play(sound.data(), sound.size()));
    pf::audio_stop();
    EXPECT_FALSE(pf::audio_playing());
    const std::uint8_t junk[40] = {1, 2, 3};
    EXPECT_FALSE(pf::audio_play(junk, sizeof junk));
    pf::audio_close();
}

TEST(Audio, TheMixerPlaysAVocSoundWhenADeviceOpens) {
    if (!pf::audio_open(true)) GTEST_SKIP() << "no audio device here";
    pf::use_virtual_clock(false);
    const auto sound = voc(1000);
    EXPECT_TRUE(pf::audio_play(sound.data(), sound.size()));
    pf::audio_stop();
    EXPECT_FALSE(pf::audio_playing());
    pf::audio_close();
    pf::use_virtual_clock(true);
}

TEST(Store, HeapsKeepWhatIsPutAndRefuseRangesOutside) {
    const int h = pf::store_new(100);
    ASSERT_GE(h, 0);
    const char text[] = "menu table";
    EXPECT_TRUE(pf::store_put(h, 90, text, 10));
    char back[11] = {};
    EXPECT_TRUE(pf::store_get(h, 90, back, 10));
    EXPECT_STREQ(back, "menu table");
    EXPECT_FALSE(pf::store_put(h, 91, text, 10));
    // The largest offset plus 2 wraps round to 1, so a bounds check on the plain sum would accept
    // this range.
    EXPECT_FALSE(pf::store_get(h, static_cast<std::size_t>(-1), back, 2));
    EXPECT_FALSE(pf::store_get(h + 1, 0, back, 1));
    pf::store_free(h);
    EXPECT_FALSE(pf::store_get(h, 0, back, 1));
}
