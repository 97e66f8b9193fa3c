#include "command/comsubpac.h"

#include <algorithm>

namespace tarvik {

SubmarineCommand comsubpac[2];

// Carriers, escort carriers, battleships and heavy cruisers are worth a
// submarine's torpedoes.
static constexpr u8 default_capital[11] = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};

void init_comsubpac() {
    for (SubmarineCommand& c : comsubpac) {
        c.n_requests = 0;
        c.report_list = NONE;
        std::copy(default_capital, default_capital + 11, c.capital_status);
        c.n_known = 0;
    }
}

void comsubpac_decision(int nation) { (void)nation; }  // TODO: not built yet

void add_sub_bearing(int t, int reporter, int direction) { (void)t; (void)reporter; (void)direction; }  // TODO: not built yet
void comsubpac_request(int s, int nation) { (void)s; (void)nation; }  // TODO: not built yet
void comsubpac_status(int s, int nation) { (void)s; (void)nation; }  // TODO: not built yet
void receive_sub_order(int sub, int s) { (void)sub; (void)s; }  // TODO: not built yet
void receive_sub_status_change(int sub, int s) { (void)sub; (void)s; }  // TODO: not built yet

}  // namespace tarvik
