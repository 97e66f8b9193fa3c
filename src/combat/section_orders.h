// Section orders and the phaze machine.
#pragma once

namespace tarvik {

// The ship can reach the section by radio, or sees it.
int ship_to_air_contact(int ship, int s);
// Gives the air order of signal s to the section in its first unit.
void order_section(int s);
// Marks the section as acting on an order of its own.
void set_section_order(int s);
void reset_section_order(int s);
int on_section_order(int s);
// Signals the section, from ship, to come back to its base ship.
void recall_section(int ship, int s);
// The point option follows the base ship's present sector.
void update_point_option(int s);

}  // namespace tarvik
