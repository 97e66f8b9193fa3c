// Section orders and the phaze machine.
#pragma once

namespace tarvik {

// Air orders a section acts on.
enum : int {
    ORDER_STAND_BY = 3,
    ORDER_RECALL = 5,
    ORDER_REPORT = 9,
    ORDER_STRIKE = 18,
    ORDER_ARMED_SEARCH = 19,
    ORDER_SCOUT = 20,
    ORDER_EVADE = 21,
    ORDER_REBASE = 22,
    ORDER_TRANSFER = 23,
    ORDER_CAP = 24,
    ORDER_ASP = 25,
    ORDER_CAP_STAND_BY = 26,
    ORDER_ASP_STAND_BY = 27,
    ORDER_VECTOR = 34,
};

// The ship can reach the section by radio, or sees it.
int ship_to_air_contact(int ship, int s);
// Carries out the air order of signal s for the section in its first unit;
// 1 when the section took it.
int order_section(int s);
// Stores the order's fields in the section at once, without any test.
void give_section_order(int s);
// Marks the section as acting on an order of its own.
void set_section_order(int s);
void reset_section_order(int s);
int on_section_order(int s);
// Signals the section, from ship, to come back to its base ship.
void recall_section(int ship, int s);
// In the middle of sector (sx, sy): x and y within 18..22 of the sector's 40.
int in_centre_of_sector(int s, int sx, int sy);
// The point option follows the base ship's present sector.
void update_point_option(int s);

int any_cap_order(int order);
// A fighter, or a patrol of a type that can fight; armed: with rounds left and fuel to spare.
int threatening_fighter(int s);
int armed_fighter(int s);
int active_vector(int s);
// The CAP or ASP station direction, 0..7, from the section's place in its airgroup.
int get_start_cap(int s);
// The phaze an order leads to in the air; 255 when it has none.
int get_first_phaze(int s);
// 1 with the new phaze when a new order came since the last decision.
int air_order_changed(int s, int& phaze);
// Vector done: the threat warning at route point 1 is struck off the force's list.
void clear_active_vector(int s, int order);
// The stored target: the airgroup's share of the seen ships, else the nearest visible.
void select_target_ship(int s);
// Once per movement step: runs the section's phazes to one decision.
void section_decision(int s);

}  // namespace tarvik
