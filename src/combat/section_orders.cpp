#include "combat/section_orders.h"

#include "combat/air_combat.h"
#include "command/tf_course.h"

namespace tarvik {

// TODO: not built yet
int ship_to_air_contact(int ship, int s) { return capable_of_communication(ship) || section_visible_from_sea(ship, s); }

void order_section(int s) { (void)s; }  // TODO: not built yet
void set_section_order(int section) { (void)section; }  // TODO: not built yet
int on_section_order(int section) { (void)section; return 0; }  // TODO: not built yet

void recall_section(int ship, int s) { (void)ship; (void)s; }  // TODO: not built yet
void update_point_option(int s) { (void)s; }  // TODO: not built yet

}  // namespace tarvik
