#include "command/tf_course.h"

namespace tarvik {

void init_task_forces() { }  // TODO: not built yet
void special_tasks() { }  // TODO: not built yet
int capable_of_decision(int ship) {
    return warship[ship].status < SINKING && warship[ship].crew[0] != 0;
}  // TODO: not built yet
void ship_action(int t, int index, int ship) { (void)t; (void)index; (void)ship; }  // TODO: not built yet

}  // namespace tarvik
