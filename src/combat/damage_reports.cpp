#include "combat/damage_reports.h"

#include "core/squares.h"
#include "core/text/message.h"
#include "interface/player_turn.h"

namespace tarvik {

// TODO: not built yet
int capable_of_reading(int ship) {
    if (ship < 0 || ship >= MAX_WARSHIPS) return 0;
    return still_afloat(ship) && warship[ship].crew[0] != 0 &&
           (human_flagship(ship) || view_flagship(static_cast<i16>(ship)));
}

}  // namespace tarvik
