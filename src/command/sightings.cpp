#include "command/sightings.h"

namespace tarvik {

void update_tf_sightings(int t, int flagship) { (void)t; (void)flagship; }  // TODO: not built yet
void update_sightings(int t, int ship) { (void)t; (void)ship; }  // TODO: not built yet

}  // namespace tarvik
