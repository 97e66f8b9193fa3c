#include "combat/section_orders.h"

#include "combat/air_combat.h"
#include "combat/air_sections.h"
#include "command/tf_course.h"

namespace tarvik {

// TODO: not built yet
int ship_to_air_contact(int ship, int s) { return capable_of_communication(ship) || section_visible_from_sea(ship, s); }

void order_section(int s) { (void)s; }  // TODO: not built yet
void set_section_order(int s) { set_order_bit(s, 8); }
void reset_section_order(int s) { clear_order_bit(s, 8); }
int on_section_order(int s) { return test_order_bit(s, 8); }

void recall_section(int ship, int s) { (void)ship; (void)s; }  // TODO: not built yet
void update_point_option(int s) { (void)s; }  // TODO: not built yet

}  // namespace tarvik
