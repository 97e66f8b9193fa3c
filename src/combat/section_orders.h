// Section orders and the phaze machine.
#pragma once

namespace tarvik {

// The ship can reach the section by radio, or sees it.
int ship_to_air_contact(int ship, int s);
// Gives the air order of signal s to the section in its first unit.
void order_section(int s);
// Marks the section as acting on an order of its own.
void set_section_order(int section);
int on_section_order(int section);

}  // namespace tarvik
