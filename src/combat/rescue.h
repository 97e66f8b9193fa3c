// Liferafts and rescue.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_LIFEBOATS = 20;

// Men afloat on one square until a ship picks them up.
struct Liferaft {
    u8 nation;  // nation + 10 of the men's side; 0 the raft is free
    u16 men[5];  // by crew category
    i16 x, y;
    u8 source_kind;  // 0 a warship, 3 an air section
    u8 source;
    u8 next_in_row;  // row chain y_lifeboats

    bool operator==(const Liferaft&) const = default;
};

extern Liferaft lifeboat[MAX_LIFEBOATS];
// Men killed, by the nation where they were counted and crew category.
extern i16 total_casualties[2][5];
extern i16 total_planes_lost[2];

// Crew categories: crew, survivors, prisoners, aircrew survivors, aircrew
// prisoners. Prisoners are men of the other side.
extern const char* const crew_name[5];
// The category a man of each raft category joins aboard a rescuer of the
// raft's own side (column 0) or of the other side (column 1).
extern const u8 rescue_table[5][2];

// Frees every raft and zeroes the casualty and loss totals.
void init_lifeboats();
// Counts men killed; the total stops at the top of its field.
void add_casualties(int nation, int category, i32 men);
int get_free_lifeboat();
// A raft for the people of a warship (kind 0) or an air section (kind 3)
// on (x, y); 0 when none was free.
int man_the_lifeboats(int kind, int source, int x, int y);
// Moves as many men as room allows; with all set the rest are killed.
void transfer_men(u16& from, u16& to, i32& room, int all, i16& killed);
int total_in_lifeboat(int raft);
void remove_lifeboat(int raft, int x, int y);
int visible_lifeboat(int ship, int raft);
int first_visible_liferaft(int ship);
// Plans the ship toward the first raft it sees; 0 when it sees none.
int head_for_liferafts(int ship, int x, int y, int heading);
int any_lifeboats(int x, int y);
i32 get_max_on_board(int ship);
int capable_of_rescue(int ship);
void rescue_lifeboats(int ship, int x, int y);
void all_rescues();
// Destroys the planes of up to n air sections on or below the ship's deck;
// with aboard set their crews stay with the ship.
void destroy_carrier_planes(int ship, int n, int aboard);
void abandon_report(int ship, int raft, int launched);
void rescue_report(int ship, int raft);

}  // namespace tarvik
