#include "combat/air_combat.h"

namespace tarvik {

void send_air_loss_reports() {}  // TODO: not built yet

}  // namespace tarvik
