// Sound effects: VOC files kept in storage heaps and played one at a time
// through the platform's voice, with left and right gains on the Pro.
//
// The playback buffer is the storage of the menu line table (menu_system):
// outside the player's turn the table is parked in a heap of its own and the
// buffer belongs to the sounds; for the turn it is fetched back once the
// sound playing has ended, and no sound plays until it is parked again.
#pragma once
#include "core/records.h"
#include "interface/sound_files.h"

namespace tarvik {

// The sound card: none, the Sound Blaster, or the Pro with its mixer.
enum : i16 { NO_SOUND_CARD = 0, SOUND_BLASTER = 1, SOUND_BLASTER_PRO = 2 };
extern i16 sound_flag;
inline constexpr int MENU_HEAP = 6;
extern int pwrD[N_SOUND_SLOTS];  // storage-heap handles, -1 when none
// Loudness by distance 0..50 in map units.
extern const u8 sound_falloff[51];

int initSTOR();
int save_menu();
void restore_menu();
void wait_for_no_sound();

void init_sound();
// The whole driver file, or nullptr. The path comes from "SOUND" only when
// that names a folder inside the game folder.
const u8* LoadDriver(const char* name);
// "SOUND" + "/DRV/" + name into out; 0 when the value is unusable (unset,
// absolute, with a drive, climbing out with "..", too long).
int sound_driver_path(const char* sound, const char* name, char* out, int size);
// The card settings in "BLASTER": 0 when usable (unset or empty means our
// device's own), else 2 base I/O, 3 interrupt or 4 DMA channel missing.
int GetEnvSetting();
void store_a_sound(int slot, const char* file);

void play_sound(int effect, int x, int distance, int strength, int size, int pan_start);
// Tests listen here: called with every sound asked for while a card is set.
extern void (*sound_hook)(int effect, int x, int distance, int strength, int size, int pan_start);
int active_sound();
// The gains the Pro's mixer gets for a sound at screen column x.
void sound_gains(int x, int distance, int strength, int size, int& left, int& right);
void set_gun_volume(int x, int distance, int strength, int size);
void pan_whistle(int x, int distance, int strength, int size, int pan_start);
int OutVoice(int slot);
void sps();
void ShowError();
void close_sounds();

}  // namespace tarvik
