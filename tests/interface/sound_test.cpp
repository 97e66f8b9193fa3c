/*
 * Checks which effect plays, how loud it is on each side, how the driver set-up ends and how
 * sounds share memory with the menu table. The buffer that sounds load into is menu_system itself,
 * so the order of calls matters: save_menu puts the table aside before a sound may play, and
 * restore_menu brings it back. The fixture's start() runs that order for one card, and playing()
 * names the effect by comparing the buffer with the files in the test's folder. Time is virtual,
 * so sleep_ms moves the clock on and lengths can be checked to the millisecond.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/text/message.h"
#include "interface/menu_file.h"
#include "interface/sound.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/options.h"
#include "platform/store.h"
#include "support/folder.h"

using namespace tarvik;
namespace fs = std::filesystem;
namespace pf = tarvik::platform;

namespace {

// A file that cannot be opened gives an empty vector, which playing() relies on for effects a test
// has removed.
std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed by the time this returns. Earlier
// contents are replaced.
void write_file(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

const u8* buffer() { return reinterpret_cast<const u8*>(menu_system); }

// A menu table with a pattern that no sound has.
void fill_menus() {
    // The routine is cut to a byte, so an entry 37 would hold 259 - 256 = 3. menus_intact() makes
    // the same cut when it compares.
    for (int i = 0; i < MAX_MENU_ENTRIES; ++i) {
        std::snprintf(menu_system[i].text, sizeof menu_system[i].text, "line %d", i);
        menu_system[i].next_menu = static_cast<u8>(i);
        menu_system[i].routine = static_cast<u8>(i * 7);
    }
}

bool menus_intact() {
    for (int i = 0; i < MAX_MENU_ENTRIES; ++i) {
        char text[21];
        std::snprintf(text, sizeof text, "line %d", i);
        if (std::strcmp(menu_system[i].text, text) != 0 || menu_system[i].next_menu != static_cast<u8>(i) ||
            menu_system[i].routine != static_cast<u8>(i * 7))
            return false;
    }
    return true;
}

// Unset and set to nothing both save as an empty string, so was_set is what tells TearDown whether
// there is a value to put back.
void keep_env(const char* name, std::string& saved, bool& was_set) {
    const char* v = std::getenv(name);
    was_set = v != nullptr;
    saved = v ? v : "";
    unsetenv(name);
}

// Runs each test in a folder of its own holding the built game's sounds and
// drivers, headless (the silent voice, virtual clock), with the menu table
// filled and no card settings in the environment.
struct SoundTest : testing::Test {
    // The process number keeps test programs running side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tarvik_sound_" + std::to_string(::getpid()));
    std::unique_ptr<test::InFolder> in;
    bool sound_set = false, blaster_set = false;
    std::string sound_env, blaster_env;

    // SOUND and BLASTER steer the driver search and the set-up, so both are cleared before a test
    // can start the sounds. Whatever an earlier process of the same number left in the folder is
    // removed before the copy.
    void SetUp() override {
        pf::options.headless = true;
        pf::use_virtual_clock(true);
        keep_env("SOUND", sound_env, sound_set);
        keep_env("BLASTER", blaster_env, blaster_set);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(TARVIK_GAME_DIR)) {
            // The comparison heeds case: effects end in small letters, drivers in capitals.
            const auto ext = e.path().extension();
            if (ext == ".voc" || ext == ".DRV") fs::copy_file(e.path(), dir / e.path().filename());
        }
        in = std::make_unique<test::InFolder>(dir);
        fill_menus();
    }
    // The sounds are closed and the hold on the folder given up before the folder is deleted. A
    // variable that was unset at the start is not touched here, so a test that sets one must unset
    // it itself.
    void TearDown() override {
        close_sounds();
        in.reset();
        fs::remove_all(dir);
        if (sound_set) setenv("SOUND", sound_env.c_str(), 1);
        if (blaster_set) setenv("BLASTER", blaster_env.c_str(), 1);
    }

    // As the start-up does it, for a card of this kind.
    void start(int flag) {
        // The table must be put aside before init_sound, whose test klaxon is loaded over it. A
        // failed ASSERT leaves only this function, and the calling test runs on. Flag 1 is the
        // plain card, 2 the Pro.
        ASSERT_EQ(initSTOR(), 1);
        ASSERT_EQ(save_menu(), 1);
        sound_flag = static_cast<i16>(flag);
        init_sound();
    }

    // The effect whose file is in the buffer and playing, or "" for none.
    std::string playing() const {
        if (!pf::audio_playing()) return "";
        for (const SoundEffect& e : sound_effect) {
            const auto file = bytes_of(dir / e.file);
            // Comparing zero bytes succeeds, so without the check for an empty file a missing
            // effect would match whatever is in the buffer.
            if (!file.empty() && std::memcmp(buffer(), file.data(), file.size()) == 0) return e.file;
        }
        // Something sounds that matches no effect file; the odd answer makes a comparison with a
        // file name or with "" fail.
        return "?";
    }
};

}  // namespace

// ---- which voice plays ----

struct SlotCase {
    int flag, effect, distance, size;
    const char* file;
};

// A gun (effect 0) changes voice between sizes 119 and 120. On the plain card a 120 gun also drops
// to the small voice between distances 5 and 6, while the Pro keeps the heavy one even at 30. The
// other rows show effects whose voice stays the same whatever the size and distance given.
const SlotCase slot_cases[] = {
    {2, 0, 0, 119, "sgun.voc"},    {2, 0, 0, 120, "hgun.voc"},
    {2, 0, 30, 120, "hgun.voc"},   // the Pro heeds only the shell
    {1, 0, 5, 120, "hgun.voc"},    {1, 0, 6, 120, "sgun.voc"},  // the plain card a distant gun too
    {1, 0, 0, 119, "sgun.voc"},    {2, 1, 0, 0, "whistle.voc"},
    {1, 8, 0, 500, "torp.voc"},    {2, 15, 3, 0, "klaxon1.voc"},
    {2, 22, 3, 2, "smgun.voc"},    {1, 21, 3, 0, "dive1.voc"},
};

TEST_F(SoundTest, EachEffectPlaysItsVoiceAndGunsChooseByShellAndCard) {
    for (int flag : {1, 2}) {
        start(flag);
        for (const SlotCase& c : slot_cases) {
            // The table mixes both cards, and each start serves just the rows of its own card.
            if (c.flag != flag) continue;
            play_sound(c.effect, 320, c.distance, 4, c.size, 0);
            EXPECT_EQ(playing(), c.file) << "card " << flag << " effect " << c.effect << " size " << c.size;
        }
        // TearDown closes the sounds again after the last round, so closing twice must do no harm.
        close_sounds();
    }
}

TEST_F(SoundTest, EachPlayCutsOffTheVoiceBefore) {
    start(2);
    play_sound(21, 320, 0, 8, 0, 0);
    // The first voice lasts two seconds, so after 300 ms it is still sounding when the next one is
    // asked for.
    pf::sleep_ms(300);
    play_sound(15, 320, 0, 8, 0, 0);
    EXPECT_EQ(playing(), "klaxon1.voc");
    EXPECT_EQ(active_sound(), 1);
}

TEST_F(SoundTest, NothingPlaysWithoutACard) {
    start(2);
    // The flag is cleared after a full set-up, so drivers and storage are ready and the flag alone
    // must keep play_sound quiet.
    sound_flag = NO_SOUND_CARD;
    play_sound(15, 320, 0, 8, 0, 0);
    EXPECT_EQ(playing(), "");
}

// ---- gains by place on the screen and distance ----

struct GainCase {
    int x, distance, strength, size, left, right;
};

// The loudness v is 5 * strength + 4 * fall-off plus a share for size, which is 11 at size 500.
// With p as x in percent of 640, the left gets (100 - p) * v / 100 and the right p * v / 100, and
// both gain the smaller of p and 100 - p. For x 160, v 147: the left is 110 + 25 = 135, the right
// 36 + 25 = 61.
const GainCase gain_cases[] = {
    {320, 0, 8, 0, 150, 150},    // the middle: v/2 + 50 each side (v 200)
    {0, 0, 8, 0, 200, 0},        // the left edge: all of v left
    {640, 0, 8, 0, 0, 200},      // the right edge
    {700, 0, 8, 0, 0, 200},      // beyond the edge counts as the edge
    {-20, 0, 8, 0, 200, 0},
    {0, 0, 20, 0, 200, 0},       // strength above 8 counts as 8
    {0, 60, 8, 0, 64, 0},        // beyond 50 units the fall-off of 50 (6)
    {0, -3, 0, 0, 160, 0},       // no nearer than 0 (40)
    {160, 3, 8, 500, 135, 61},   // v 40 + 96 + 11 = 147, p 25
    {319, 1, 2, 0, 123, 120},    // p 49: 51 * 146 / 100 + 49 and 49 * 146 / 100 + 49
    {320, 0, 8, 10000, 255, 255} // at most 255
};

TEST(SoundGains, ByScreenPlaceDistanceStrengthAndSize) {
    for (const GainCase& c : gain_cases) {
        // No gain can be -1, so a result that is left unwritten shows up as a failure.
        int left = -1, right = -1;
        sound_gains(c.x, c.distance, c.strength, c.size, left, right);
        EXPECT_EQ(left, c.left) << "x " << c.x << " distance " << c.distance;
        EXPECT_EQ(right, c.right) << "x " << c.x << " distance " << c.distance;
    }
}

TEST(SoundGains, FallOffByDistance) {
    // One entry for each distance from 0 to 50; greater distances use the last one.
    const u8 expected[51] = {40, 34, 28, 24, 21, 20, 18, 17, 16, 15, 14, 14, 13, 13, 12, 12, 11,
                             11, 11, 10, 10, 10, 10, 10, 9,  9,  9,  9,  9,  8,  8,  8,  8,  8,
                             8,  8,  8,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  6,  6,  6};
    for (int d = 0; d <= 50; ++d) EXPECT_EQ(sound_falloff[d], expected[d]) << d;
}

TEST_F(SoundTest, TheProSetsTheGainsAndDoublesAGunsStrength) {
    start(2);
    int left = 0, right = 0;
    play_sound(0, 0, 0, 4, 500, 0);  // strength 8 after doubling: v 40 + 160 + 11
    pf::audio_gains(left, right);
    EXPECT_EQ(left, 211);
    EXPECT_EQ(right, 0);
    // Doubling 3 gives 6, so this play tells real doubling from a strength simply raised to the
    // limit of 8, which the play before cannot.
    play_sound(0, 0, 0, 3, 500, 0);  // 6 is under the limit: v 30 + 160 + 11
    pf::audio_gains(left, right);
    EXPECT_EQ(left, 201);
    // Strength 3 undoubled gives 15 + 160 = 175, all of it on the right because x is at that edge.
    play_sound(15, 640, 0, 3, 0, 0);  // other effects keep their strength
    pf::audio_gains(left, right);
    EXPECT_EQ(right, 175);
}

TEST_F(SoundTest, ThePlainCardSetsNoGains) {
    start(1);
    // Two unlike marker values, so that a write to either side or a swap would be seen. The plays
    // include a whistle with a pan from 40 to 600.
    pf::audio_set_gains(90, 91);
    play_sound(0, 0, 0, 8, 500, 0);
    play_sound(1, 600, 0, 8, 500, 40);
    int left = 0, right = 0;
    pf::audio_gains(left, right);
    EXPECT_EQ(left, 90);
    EXPECT_EQ(right, 91);
}

TEST_F(SoundTest, TheWhistlePansFromItsStartToTheTargetOver850ms) {
    start(2);
    int from_left, from_right, to_left, to_right, left, right;
    // The expected ends of the pan come from sound_gains with the same distance, strength and size
    // as the play. Strength 4 is passed as it is, since only guns are doubled.
    sound_gains(40, 2, 4, 100, from_left, from_right);
    sound_gains(600, 2, 4, 100, to_left, to_right);
    play_sound(1, 600, 2, 4, 100, 40);
    pf::audio_gains(left, right);
    EXPECT_EQ(left, from_left);
    EXPECT_EQ(right, from_right);
    // Half of the 850 ms: the left gain must lie strictly between its two ends, which a jump at
    // either end of the pan would fail.
    pf::sleep_ms(425);
    pf::audio_gains(left, right);
    EXPECT_LT(left, from_left);
    EXPECT_GT(left, to_left);
    pf::sleep_ms(425);
    pf::audio_gains(left, right);
    EXPECT_EQ(left, to_left);
    EXPECT_EQ(right, to_right);
}

// ---- the menu table and the sound buffer ----

TEST_F(SoundTest, TheMenusComeBackOnlyAfterTheSoundEndsAndNothingPlaysOverThem) {
    start(2);
    play_sound(10, 320, 0, 8, 0, 0);  // liftoff: two seconds
    ASSERT_EQ(playing(), "liftoff.voc");
    EXPECT_FALSE(menus_intact());
    const std::uint32_t before = pf::clock_ms();
    // The table and the sound share one buffer, so the table can come back only when the voice has
    // ended. The wait shows as time passed on the virtual clock.
    restore_menu();
    EXPECT_FALSE(pf::audio_playing());
    EXPECT_GE(pf::clock_ms() - before, 1500u);  // it waited for the sound
    EXPECT_TRUE(menus_intact());

    // The player's turn: the table is in the buffer and no effect plays.
    play_sound(0, 320, 0, 8, 500, 0);
    play_sound(1, 320, 0, 8, 500, 10);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(active_sound(), 0);
    EXPECT_TRUE(menus_intact());
    restore_menu();  // twice: the turn's table is kept
    EXPECT_TRUE(menus_intact());

    // The change is made in the live table, so the save that follows has to take this version and
    // not the one put aside at the start.
    menu_system[3].routine = 99;  // built during the turn
    ASSERT_EQ(save_menu(), 1);
    ASSERT_EQ(save_menu(), 1);  // twice: no sound is parked as the table
    play_sound(16, 320, 0, 8, 500, 0);
    EXPECT_EQ(playing(), "klaxon2.voc");
    restore_menu();
    EXPECT_EQ(menu_system[3].routine, 99);
    // Puts back 3 * 7, the pattern's value for this entry, so that menus_intact() can judge the
    // rest of the table.
    menu_system[3].routine = 21;
    EXPECT_TRUE(menus_intact());
}

TEST_F(SoundTest, WithoutStorageTheSoundsLeaveTheMenusAlone) {
    std::vector<int> taken;
    // Takes store blocks until none is left, so that initSTOR and save_menu must fail.
    for (int h; (h = pf::store_new(16)) >= 0;) taken.push_back(h);
    EXPECT_EQ(initSTOR(), 0);
    EXPECT_EQ(save_menu(), 0);
    // start() asserts that storage is there, so the flag is set and the set-up run by hand.
    sound_flag = SOUND_BLASTER_PRO;
    init_sound();
    // With no copy of the table put aside, loading a voice would destroy the menus for good; the
    // play must therefore do nothing.
    play_sound(16, 320, 0, 8, 500, 0);
    EXPECT_EQ(playing(), "");
    restore_menu();
    EXPECT_TRUE(menus_intact());
    for (int h : taken) pf::store_free(h);
}

// ---- set-up ----

struct SetupCase {
    const char* what;
    int asked;
    const char* blaster;        // nullptr: not set
    const char* remove;         // a file taken from the folder
    // Written as a C string, so the bytes end at the first zero.
    const char* replace;        // CT-VOICE.DRV replaced by these bytes
    int kind;
    const char* notice;         // shown on the way
};

// Must stand before setup_cases, which keeps a pointer into it: objects in one source file are
// built in the order they are written.
const std::string big_driver(5000, 'x');

// A missing mixer driver only lowers the Pro to the plain card, while a fault in the voice driver
// or in BLASTER leaves no card at all. Small letters in BLASTER are read too: "a220 i7" gets as
// far as the missing DMA channel.
const SetupCase setup_cases[] = {
    {"Pro", SOUND_BLASTER_PRO, nullptr, nullptr, nullptr, SOUND_BLASTER_PRO, "Sound card:  SoundBlaster Pro"},
    {"plain", SOUND_BLASTER, nullptr, nullptr, nullptr, SOUND_BLASTER, "Sound card:  SoundBlaster"},
    {"Pro without mixer", SOUND_BLASTER_PRO, nullptr, "AUXDRV.DRV", nullptr, SOUND_BLASTER,
     "SoundBlaster Error: no auxiliary driver"},
    {"plain needs no mixer", SOUND_BLASTER, nullptr, "AUXDRV.DRV", nullptr, SOUND_BLASTER,
     "Sound card:  SoundBlaster"},
    {"no voice driver", SOUND_BLASTER_PRO, nullptr, "CT-VOICE.DRV", nullptr, NO_SOUND_CARD,
     "SoundBlaster Error: no CT-VOICE driver"},
    {"foreign voice driver", SOUND_BLASTER, nullptr, nullptr, "MZ\x90", NO_SOUND_CARD,
     "SoundBlaster Error: incorrect driver version"},
    {"driver too big", SOUND_BLASTER, nullptr, nullptr, big_driver.c_str(), NO_SOUND_CARD,
     "SoundBlaster Error: no room for driver"},
    {"settings given", SOUND_BLASTER_PRO, "A220 I5 D1 T6", nullptr, nullptr, SOUND_BLASTER_PRO,
     "Sound card:  SoundBlaster Pro"},
    {"no interrupt", SOUND_BLASTER_PRO, "A220 D1", nullptr, nullptr, NO_SOUND_CARD,
     "SoundBlaster Error: interrupt number not set"},
    {"no DMA", SOUND_BLASTER_PRO, "a220 i7", nullptr, nullptr, NO_SOUND_CARD,
     "SoundBlaster Error: DMA channel not set"},
    {"no base", SOUND_BLASTER, "rubbish", nullptr, nullptr, NO_SOUND_CARD,
     "SoundBlaster Error: base I/O address not set"},
    {"set to nothing, as unset", SOUND_BLASTER_PRO, "", nullptr, nullptr, SOUND_BLASTER_PRO,
     "Sound card:  SoundBlaster Pro"},
};

TEST_F(SoundTest, SetUpReportsTheCardOrWhatFailedAndGoesOnWithWhatItCould) {
    for (const SetupCase& c : setup_cases) {
        SCOPED_TRACE(c.what);
        fill_menus();
        // The row before may have removed or replaced a driver, so both are copied afresh.
        for (const char* f : {VOICE_DRIVER_FILE, MIXER_DRIVER_FILE})
            fs::copy_file(fs::path(TARVIK_GAME_DIR) / f, dir / f, fs::copy_options::overwrite_existing);
        if (c.remove) fs::remove(dir / c.remove);
        if (c.replace) write_file(dir / VOICE_DRIVER_FILE, c.replace);
        if (c.blaster) setenv("BLASTER", c.blaster, 1);
        testing::internal::CaptureStdout();
        start(c.asked);
        const std::string shown = testing::internal::GetCapturedStdout();
        // Cleared at once, or the next row with no setting would inherit this one.
        unsetenv("BLASTER");
        EXPECT_EQ(sound_flag, c.kind);
        // The plain card's notice is also the beginning of the Pro's, so the text alone cannot
        // tell them apart; the check of sound_flag does.
        EXPECT_NE(shown.find(c.notice), std::string::npos) << shown;
        EXPECT_EQ(std::string(in_text, in_length).find("Sound card:"), 3u);  // the card is named last
        // With a card the test klaxon has sounded; without, nothing plays.
        play_sound(15, 320, 0, 8, 0, 0);
        EXPECT_EQ(playing(), c.kind ? "klaxon1.voc" : "");
        close_sounds();
    }
}

TEST_F(SoundTest, SettingUpAgainFindsRoomForTheDrivers) {
    // The second start comes without closing the first, so the drivers already loaded must not use
    // up the room for the new ones.
    start(2);
    start(2);
    EXPECT_EQ(sound_flag, SOUND_BLASTER_PRO);
}

TEST_F(SoundTest, TheStartUpTestSoundsTheKlaxonThreeTimesTwoSecondsApart) {
    const std::uint32_t before = pf::clock_ms();
    start(2);
    EXPECT_GE(pf::clock_ms() - before, 6000u);
    EXPECT_EQ(std::memcmp(buffer(), bytes_of(dir / "klaxon2.voc").data(), 26), 0);
}

struct PathCase {
    const char* sound;
    const char* path;  // nullptr: not used
};

// Backslashes become slashes and a separator at the end is dropped. "..." is an ordinary folder
// name and passes, while ".." is refused even after a real folder, as are drive letters, leading
// separators and control characters.
const PathCase path_cases[] = {
    {"SB", "SB/DRV/CT-VOICE.DRV"},
    {"SB\\", "SB/DRV/CT-VOICE.DRV"},
    {"cards\\sb16", "cards/sb16/DRV/CT-VOICE.DRV"},
    {"...", ".../DRV/CT-VOICE.DRV"},
    {"C:\\SB", nullptr},
    {"/etc", nullptr},
    {"\\SB", nullptr},
    {"..", nullptr},
    {"sb/../..", nullptr},
    {"sb\\..\\..\\x", nullptr},
    {"sb\x01", nullptr},
    {"", nullptr},
    {"/", nullptr},
    {nullptr, nullptr},
};

TEST(SoundDriverPath, TheSoundFolderMustLieInsideTheGameFolder) {
    for (const PathCase& c : path_cases) {
        char out[160] = "";
        const int ok = sound_driver_path(c.sound, VOICE_DRIVER_FILE, out, sizeof out);
        EXPECT_EQ(ok, c.path ? 1 : 0) << (c.sound ? c.sound : "(unset)");
        // The path is compared only after success, as out holds nothing useful otherwise.
        if (c.path && ok) {
            EXPECT_STREQ(out, c.path);
        }
    }
    char out[160];
    EXPECT_EQ(sound_driver_path(std::string(65, 'a').c_str(), VOICE_DRIVER_FILE, out, sizeof out), 0);
    EXPECT_EQ(sound_driver_path("SB", VOICE_DRIVER_FILE, out, 8), 0);  // no room: not cut short
}

TEST_F(SoundTest, TheDriverIsSoughtInTheSoundFolderFirstAndOnlyInsideTheGame) {
    fs::create_directories(dir / "SB" / "DRV");
    // The driver is moved, not copied, so the game folder itself no longer holds one and a start
    // that succeeds must have gone through SOUND.
    fs::rename(dir / VOICE_DRIVER_FILE, dir / "SB" / "DRV" / VOICE_DRIVER_FILE);
    setenv("SOUND", "SB", 1);
    start(1);
    EXPECT_EQ(sound_flag, SOUND_BLASTER);
    close_sounds();

    // The same folder named from outside is not used.
    setenv("SOUND", (dir / "SB").c_str(), 1);
    testing::internal::CaptureStdout();
    start(1);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sound_flag, NO_SOUND_CARD);
    EXPECT_NE(shown.find("no CT-VOICE driver"), std::string::npos) << shown;
    unsetenv("SOUND");
}

// ---- effect files ----

TEST_F(SoundTest, AMissingOversizedOrBrokenEffectIsSkipped) {
    fs::remove(dir / "sgun.voc");
    // One byte more than the buffer holds, the smallest size that must be refused.
    write_file(dir / "impact.voc", std::string(SOUND_BUFFER_SIZE + 1, '\x1A'));
    auto broken = bytes_of(dir / "splosh.voc");
    // Bytes 20 and 21 hold the offset of the first block, low byte first, so this makes it 65535.
    broken[20] = 0xFF;  // the first block far past the end
    broken[21] = 0xFF;
    write_file(dir / "splosh.voc", std::string(broken.begin(), broken.end()));
    testing::internal::CaptureStdout();
    start(2);
    // Size 20 is under 120, so the gun asks for the removed sgun.voc.
    play_sound(0, 320, 0, 4, 20, 0);
    EXPECT_EQ(playing(), "");
    play_sound(2, 320, 0, 4, 20, 0);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Driver error"), std::string::npos);
    testing::internal::CaptureStdout();
    play_sound(3, 320, 0, 4, 20, 0);
    EXPECT_EQ(playing(), "");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Driver error =  4\n"), std::string::npos);
    // A heavy gun still plays, so the failures before it have not put the sounds out of action.
    play_sound(0, 320, 0, 4, 500, 0);
    EXPECT_EQ(playing(), "hgun.voc");
}

TEST_F(SoundTest, ActiveForTheFirstSecondOfASound) {
    start(2);
    play_sound(21, 320, 0, 8, 0, 0);  // two seconds long
    EXPECT_EQ(active_sound(), 1);
    // 999 ms is still within the first second and 1001 ms is past it, though the voice itself goes
    // on.
    pf::sleep_ms(999);
    EXPECT_EQ(active_sound(), 1);
    pf::sleep_ms(2);
    EXPECT_EQ(active_sound(), 0);
    EXPECT_TRUE(pf::audio_playing());
    // The new voice is stopped by sps() straight away, so active_sound() must drop to 0 before its
    // second is over.
    play_sound(4, 320, 0, 8, 0, 0);
    sps();
    EXPECT_EQ(active_sound(), 0);
}

TEST(SoundFiles, TheGeneratedEffectsAreVoiceFilesThatFitTheBufferAndPlay) {
    // This test has no fixture, so it sets the clock and opens the audio itself and undoes both at
    // the end.
    pf::use_virtual_clock(true);
    pf::audio_open(false);
    for (const SoundEffect& e : sound_effect) {
        SCOPED_TRACE(e.file);
        const auto voc = bytes_of(fs::path(TARVIK_GAME_DIR) / e.file);
        // Stops here on a short file, since the checks below read fixed places up to byte 25.
        ASSERT_GE(voc.size(), 32u);
        EXPECT_LE(voc.size(), static_cast<std::size_t>(SOUND_BUFFER_SIZE));
        EXPECT_EQ(std::memcmp(voc.data(), "Creative Voice File\x1A", 20), 0);
        EXPECT_EQ(voc[20] | voc[21] << 8, 26);
        // A version word of 0x010A gives 0xFEF5 + 0x1234 = 0x11129, cut to 0x1129. The mask is
        // needed because the sum is worked out in int.
        EXPECT_EQ(voc[24] | voc[25] << 8, (~(voc[22] | voc[23] << 8) + 0x1234) & 0xFFFF);  // the version's check
        EXPECT_EQ(voc.back(), 0);  // the end block
        const std::uint32_t ms = pf::voc_duration_ms(voc.data(), voc.size());
        EXPECT_GE(ms, 300u);
        EXPECT_LE(ms, 2100u);
        ASSERT_TRUE(pf::audio_play(voc.data(), voc.size()));
        // One millisecond before the computed length the voice still sounds, and at the length it
        // has ended, so the player and voc_duration_ms must agree exactly.
        pf::sleep_ms(ms - 1);
        EXPECT_TRUE(pf::audio_playing());
        pf::sleep_ms(1);
        EXPECT_FALSE(pf::audio_playing());
    }
    pf::audio_close();
    pf::use_virtual_clock(false);
}
