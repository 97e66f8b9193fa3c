// Permissions, flag transfer and capture reports.
#pragma once
#include "core/records.h"

namespace tarvik {

extern i16 transfer_flagship[2];  // flag transfer asked for, by nation; 255 none
// Battery slots by name, for the questions.
extern const char* const battery_type[3];
// Role of an ordinary member by force kind (carrier, battle, invasion) and
// ship type 0..7.
extern const i16 standard_role[3][8];

// What a captain asks the human admiral's permission for.
enum PermissionKind : u8 {
    PERMIT_BREAK_SILENCE = 1,  // break radio silence with a signal
    PERMIT_TORPEDOES = 2,
    PERMIT_TRAIN_SIGHTS = 3,
    PERMIT_OPEN_FIRE = 4,
    PERMIT_UNNAMED = 5,  // the question names nothing
    PERMIT_TAKE_FLAG = 6,
};

// Asks the human admiral of the ship's side; 1 for yes.
int ask_permission(int ship, int target, int kind, int slot);
void transfer_flags();
int ok_to_convey(int flagship, int ship);
// The nearest operational warship of the nation on the map, strictly
// nearer than distance (which starts at 50 and comes back as its range);
// 255 when none.
int nearest_ship(int ship, int& distance, int nation);
void new_flagship(int t, int ship);
// 255 for a force of no standard kind: the caller picks a role.
int get_standard_role(int t, int ship);
void report_rescue_admiral(int ship, int nation, int resume);
void report_capture(int ship, int nation);

}  // namespace tarvik
