// COMSUBPAC.
#pragma once
#include "core/records.h"

namespace tarvik {

inline constexpr int MAX_SUB_REQUESTS = 10;
inline constexpr int MAX_KNOWN_SUBS = 20;

// A patrol asked for by a task force or the player.
struct SubRequest {
    u8 orders;
    u8 patrol_type;
    u8 x1, x2, y1, y2;  // the two patrol sectors

    bool operator==(const SubRequest&) const = default;
};

// A submarine that has reported to its COMSUBPAC.
struct KnownSub {
    u8 ship;
    u8 available;  // 1 free for an order in this round of orders
    u8 sx, sy;     // sector of its last report

    bool operator==(const KnownSub&) const = default;
};

// One nation's shore command for its submarines.
struct SubmarineCommand {
    u8 n_requests;  // 0..10
    SubRequest requests[MAX_SUB_REQUESTS];
    u8 report_list;  // first sector report from the submarines, 255 empty
    u8 capital_status[11];  // by ship type; 10 added while a change waits
    u8 n_known;  // 0..20
    KnownSub known[MAX_KNOWN_SUBS];

    bool operator==(const SubmarineCommand&) const = default;
};

extern SubmarineCommand comsubpac[2];

void init_comsubpac();
// The hour of the day 04:00 or 21:00, on the hour.
int sub_order_time();
void update_sub_info(int nation, int sub, int sx, int sy);
void comsubpac_decision(int nation);
void send_sub_order(int sub, int orders, int patrol_type, int x1, int y1, int x2, int y2);
void send_status_change(int sub, int ship_type, int status);
void send_sub_search(int flagship, int destroyer, int ship, int direction, int minutes);
// Sends destroyers of the force along the bearings its ships reported.
void direct_asw(int t, int flagship);

void add_sub_bearing(int t, int reporter, int direction);
void comsubpac_request(int s, int nation);
void comsubpac_status(int s, int nation);
void receive_sub_order(int sub, int s);
void receive_sub_status_change(int sub, int s);

}  // namespace tarvik
