/*
 * Fills the naval_gun and air_class tables from their text files. Each table has a reader that
 * names the file and goes through read_data_file, and an overload that does the work on an open
 * DataFile. The working readers clear table and count, then take the fields strictly in file
 * order. Both files list the American entries first, so an entry's nation follows from its
 * position.
 */
#include "core/gun_file.h"

#include <cstring>

#include "combat/bombs.h"

namespace tarvik {

// Case matters: 'B' or 'a' is an error, although 'b' and 'A' are valid. '9' gives 9 - 1 + 6 = 14.
u8 armour_code(int letter) {
    if (letter == 'A') return 15;
    if (letter >= '1' && letter <= '9') return static_cast<u8>(letter - '1' + 6);
    if (letter >= 'b' && letter <= 'f') return static_cast<u8>('f' - letter + 1);
    data_error(1, static_cast<unsigned char>(letter), 0, 0, "armour piercing code", "");
    return 0;
}

// The same name passed as an argument means the other overload: the parameter type of
// read_data_file selects the one taking a DataFile.
void read_naval_guns() { read_data_file("GUN1942.DAT", read_naval_guns); }

void read_naval_guns(DataFile& fp) {
    std::memset(naval_gun, 0, sizeof naval_gun);
    n_naval_guns = 0;
    // Without the word "Start" the table stays empty and the count 0.
    if (!skip_to_word(fp, "Start")) return;
    int american = read_range(fp, 1, 24, "american");
    while (n_naval_guns < MAX_NAVAL_GUNS) {
        char name[sizeof naval_gun[0].name];
        read_data_word(fp, name, sizeof name - 1);
        // "End" matches in any letter case. The second test stops a file that runs out without it;
        // otherwise empty guns would fill the table.
        if (same_text(name, "End") || (fp.ended && name[0] == '\0')) break;
        NavalGun& g = naval_gun[n_naval_guns];
        std::memcpy(g.name, name, sizeof name);
        g.shell_weight = read_range(fp, 1, 5000, "shell weight");
        g.rate_of_fire = static_cast<u8>(read_range(fp, 1, 6, "rate of fire"));
        char ap[5];
        read_data_word(fp, ap, 4);
        // Only the third character of the word counts.
        g.armour_class = armour_code(static_cast<unsigned char>(ap[2]));
        g.range = read_range(fp, 1000, 50000, "range");
        g.ceiling = read_range(fp, 0, 50000, "ceiling");
        g.aa_rating = static_cast<u8>(read_range(fp, 0, 4, "AA rating"));
        // With 10 American guns, entries 0 to 9 get nation 0 and those from 10 on get 1.
        g.nation = n_naval_guns < american ? 0 : 1;
        ++n_naval_guns;
    }
}

void read_aircraft() { read_data_file("TVKAIR.DAT", read_aircraft); }

void read_aircraft(DataFile& fp) {
    std::memset(air_class, 0, sizeof air_class);
    n_air_classes = 0;
    int count = read_range(fp, 0, MAX_AIR_CLASSES, "num aircraft");
    int american = read_range(fp, 0, MAX_AIR_CLASSES, "US aircraft");
    // Stops at the announced count or when no further mark is found, so n_air_classes holds what
    // was really read.
    while (n_air_classes < count && skip_to_word(fp, "-aircraft-")) {
        AirClass& a = air_class[n_air_classes];
        read_c_word(fp, a.name, sizeof a.name - 1);
        read_c_word(fp, a.ref_text1, sizeof a.ref_text1 - 1);
        // This word follows the previous one directly, with no colon of its own, hence
        // read_data_word.
        read_data_word(fp, a.ref_text2, sizeof a.ref_text2 - 1);
        char word[25];
        read_c_word(fp, word, 24);
        // An unknown role is reported as error 46 and leaves the 0 from the memset.
        set_text_ref(&a.role, word, aircraft_role_words, N_AIRCRAFT_ROLES, 46, a.name);
        a.floats = static_cast<u8>(read_range(fp, 0, 2, "floats"));
        a.crew = static_cast<u8>(read_range(fp, 1, 20, "crew"));
        a.max_speed = read_range(fp, 100, 400, "max speed");
        a.cruising_speed = read_range(fp, 100, 400, "cruising speed");
        a.cruising_range = read_range(fp, 100, 5000, "cruising range");
        a.climbing = read_range(fp, 300, 4000, "climbing");
        a.ceiling = read_range(fp, 10000, 40000, "ceiling");
        for (int k = 0; k < 3; ++k) {
            // The three loads share one colon: the first read skips to it and the other two follow
            // on.
            if (k == 0)
                read_c_word(fp, word, 15);
            else
                read_data_word(fp, word, 15);
            int row = get_bomb_ref(word);
            // An unknown load is reported and its place keeps the 0 set by the memset.
            if (row == NONE)
                data_error(49, 0, 0, 0, word, a.name);
            else
                a.loads[k] = static_cast<u8>(row);
        }
        a.armour = static_cast<u8>(read_range(fp, 0, 5, "armour level"));
        a.attack = static_cast<u8>(read_range(fp, 0, 10, "attack"));
        a.defend = static_cast<u8>(read_range(fp, 0, 10, "defend"));
        a.nation = n_air_classes < american ? 0 : 1;
        ++n_air_classes;
    }
}

}  // namespace tarvik
