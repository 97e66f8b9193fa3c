/*
 * Moves men from an abandoned ship or a lost aircraft into a raft, and from the raft aboard a ship
 * that can take them. man_the_lifeboats claims a free slot in lifeboat, fills it and links it into
 * the row chain y_lifeboats. Later all_rescues goes through the ships, and rescue_lifeboats
 * follows the chain of the ship's row, empties the rafts on its square and frees them.
 * transfer_men does the moving both ways. A slot is in use exactly while its nation is not 0, so
 * claiming and freeing must keep nation and the chain in step.
 */
#include "combat/rescue.h"

#include "combat/air_sections.h"
#include "combat/damage_reports.h"
#include "combat/gunnery.h"
#include "combat/permissions.h"
#include "command/captain.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/chains.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/route.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/weather.h"
#include "interface/player_turn.h"
#include "interface/tactical_map.h"
#include "signals/show_reports.h"

namespace tarvik {

Liferaft lifeboat[MAX_LIFEBOATS];
i16 total_casualties[2][5];
i16 total_planes_lost[2];

constexpr StateItem state_items[] = {TARVIK_STATE(lifeboat), TARVIK_STATE(total_casualties),
                                     TARVIK_STATE(total_planes_lost)};
extern constinit const StateList rescue_state = state_list("rescue", state_items);

const char* const crew_name[5] = {"crew", "survivors", "prisoners", "aircrew survivors",
                                  "aircrew prisoners"};
// In column 1 free men and captives change places: a raft's crew (0) become prisoners (2) of an
// enemy rescuer, while the prisoners in that raft are the rescuer's own people and become
// survivors (1). No entry is 0, so rescued men never join the rescuer's own crew category.
const u8 rescue_table[5][2] = {{1, 2}, {1, 2}, {2, 1}, {3, 4}, {4, 3}};

void init_lifeboats() {
    // Clearing nation is enough to free a raft; man_the_lifeboats resets the other fields when it
    // claims the slot.
    for (Liferaft& r : lifeboat) r.nation = 0;
    for (auto& row : total_casualties)
        for (i16& n : row) n = 0;
    total_planes_lost[0] = total_planes_lost[1] = 0;
}

static i16 add_saturated(i16 total, i32 n) {
    // The sum is made in 32 bits and then held to 0..32767, so 32000 + 1000 gives 32767 instead of
    // wrapping to a negative total.
    const i32 sum = static_cast<i32>(total) + n;
    return static_cast<i16>(sum > 32767 ? 32767 : (sum < 0 ? 0 : sum));
}

void add_casualties(int nation, int category, i32 men) {
    if (category < 0 || category > 4) return;
    i16& t = total_casualties[nation & 1][category];
    t = add_saturated(t, men);
}

static int in_use(int raft) {
    return raft >= 0 && raft < MAX_LIFEBOATS && lifeboat[raft].nation != 0;
}

// Undoes the + 10 that keeps nation 0 apart from a free raft: 10 gives 0, 11 gives 1.
static int raft_nation(const Liferaft& r) { return (r.nation - 10) & 1; }

int get_free_lifeboat() {
    for (int r = 0; r < MAX_LIFEBOATS; ++r)
        if (lifeboat[r].nation == 0) return r;
    return NONE;
}

// With from 100, room 60 and all set, 60 men move, room drops to 0 and the other 40 are added to
// killed; without all those 40 stay in from. Because room is a reference, successive calls share
// one limit and the earlier calls have first claim on it.
void transfer_men(u16& from, u16& to, i32& room, int all, i16& killed) {
    i32 n = from < room ? from : room;
    if (n < 0) n = 0;
    // A count aboard cannot go past its field.
    if (to + n > 65535) n = 65535 - to;
    from = static_cast<u16>(from - n);
    to = static_cast<u16>(to + n);
    room -= n;
    if (all) {
        killed = add_saturated(killed, from);
        from = 0;
    }
}

int man_the_lifeboats(int kind, int source, int x, int y) {
    if (source < 0 || source >= (kind == 0 ? MAX_WARSHIPS : MAX_SECTIONS)) return 0;
    // The raft is found before anything is changed, so when none is free the men stay aboard and
    // the flooding is left as it was.
    const int r = get_free_lifeboat();
    if (r == NONE) {
        if (kind == 0) abandon_report(source, NONE, 0);
        return 0;
    }
    Liferaft& raft = lifeboat[r];
    raft = Liferaft{};
    raft.x = static_cast<i16>(x);
    raft.y = static_cast<i16>(y);
    raft.source_kind = static_cast<u8>(kind);
    raft.source = static_cast<u8>(source);
    raft.next_in_row = NONE;
    if (kind == 0) {
        Warship& w = warship[source];
        destroy_carrier_planes(source, 50, 1);
        raft.nation = static_cast<u8>(w.nation + 10);
        const i32 men = class_[w.ship_class].crew;
        // The places depend on the class's full crew, not on the men aboard: a surface ship of
        // crew 800 has 400, so 300 remaining men all fit.
        i32 room = submerged_sub(source) ? men / 10 : men / 2;
        // Category 0, the ship's own crew, goes last and gets what room is left. With 500 places
        // and 50 survivors aboard, 450 of the crew fit and the rest are counted as killed under
        // the ship's nation.
        for (int c = 4; c >= 0; --c)
            transfer_men(w.crew[c], raft.men[c], room, 1, total_casualties[w.nation & 1][c]);
        abandon_report(source, r, 1);
        // Nobody is left to fight the water: the ship floods until she goes.
        w.uncontrolled_flood += w.controlled_flood;
        w.controlled_flood = 0;
        const i32 tons = get_displacement(source);
        if (w.uncontrolled_flood < tons) w.uncontrolled_flood = tons;
    } else {
        raft.nation = static_cast<u8>(get_sv_nation(source) + 10);
        raft.men[3] = air_class[section[source].aircraft % MAX_AIR_CLASSES].crew;
    }
    // A raft outside the map's rows joins no chain, so rescue_lifeboats, which works by row,
    // cannot reach it.
    if (y >= 0 && y < MAP_SIZE) {
        raft.next_in_row = y_lifeboats[y];
        y_lifeboats[y] = static_cast<u8>(r);
    }
    return 1;
}

int total_in_lifeboat(int raft) {
    int n = 0;
    for (u16 m : lifeboat[raft].men) n += m;
    return n;
}

void remove_lifeboat(int raft, int /*x*/, int y) {
    if (raft < 0 || raft >= MAX_LIFEBOATS) return;
    lifeboat[raft].nation = 0;
    if (y < 0 || y >= MAP_SIZE) return;
    // Only the chain of row y is searched, so y must be the row in which the raft was linked.
    if (u8* link = link_to(y_lifeboats[y], MAX_LIFEBOATS, raft, lifeboat_row_link))
        *link = lifeboat[raft].next_in_row;
    lifeboat[raft].next_in_row = NONE;
}

int visible_lifeboat(int ship, int raft) {
    if (!in_use(raft) || !warship_on_map(ship)) return 0;
    const Warship& w = warship[ship];
    const int d = diagonal_distance(w.x, w.y, lifeboat[raft].x, lifeboat[raft].y);
    // The test is strict: a raft is seen at 3 squares at most by night, 5 in twilight and 7 by
    // day, or less when visible_range is shorter.
    const int limit = night_time() ? 4 : (twilight() ? 6 : 8);
    return d < limit && d < visible_range();
}

int first_visible_liferaft(int ship) {
    // Takes the lowest slot number, not the nearest raft.
    for (int r = 0; r < MAX_LIFEBOATS; ++r)
        if (visible_lifeboat(ship, r)) return r;
    return NONE;
}

int head_for_liferafts(int ship, int x, int y, int heading) {
    const int r = first_visible_liferaft(ship);
    if (r == NONE) return 0;
    // Any heading: the raft's square is the whole goal.
    best_action(warship[ship].task_force, ship, x, y, heading, SHIP_COURSE, lifeboat[r].x, lifeboat[r].y,
                NONE, 0, 1);
    return 1;
}

int any_lifeboats(int x, int y) {
    for (const Liferaft& r : lifeboat)
        if (r.nation != 0 && r.x == x && r.y == y) return 1;
    return 0;
}

i32 get_max_on_board(int ship) { return 8 * static_cast<i32>(class_[warship[ship].ship_class].crew); }

int capable_of_rescue(int ship) {
    const Warship& w = warship[ship];
    // An abandoned hull has nobody left to haul men aboard; without this it
    // would pick its own people out of their raft again.
    if (w.status != AFLOAT && w.status != AGROUND) return 0;
    if (w.crew[0] == 0) return 0;
    return warship_on_map(ship) && w.points_used <= 7 && !ship_damaged(ship);
}

static void admiral_picked_up(int ship, const Liferaft& raft) {
    if (raft.source_kind != 0 || raft.source >= MAX_WARSHIPS) return;
    const int lost = raft.source;
    if (!human_flagship(lost)) return;
    const int nation = warship[lost].nation & 1;
    Warship& w = warship[ship];
    if ((w.nation & 1) == nation) {
        // The admiral resumes only aboard a ship of the lost flagship's own force. The NONE test
        // keeps two ships without a force from passing as members of the same one.
        const int resume = w.task_force != NONE && w.task_force == warship[lost].task_force;
        report_rescue_admiral(ship, nation, resume);
        if (resume) {
            w.special_task = TASK_TAKE_FLAG;
            // The wreck has left its force's list, so the flag change alone
            // would leave the player's bridge on her: it comes with him.
            human[nation] = static_cast<u16>(ship);
        }
    } else {
        report_capture(ship, nation);
    }
}

void rescue_lifeboats(int ship, int x, int y) {
    if (y < 0 || y >= MAP_SIZE) return;
    Warship& w = warship[ship];
    i32 room = get_max_on_board(ship);
    // The chain holds the whole row, so rafts at another x are passed over. Rafts on the square
    // share one room count; men who find no place stay in their raft for another ship.
    for_each_lifeboat_in_row(y, [&](int r) {
        Liferaft& raft = lifeboat[r];
        if (raft.nation == 0 || raft.x != x) return;
        const int column = raft_nation(raft) == (w.nation & 1) ? 0 : 1;
        i16 unused = 0;
        for (int c = 0; c < 5; ++c)
            transfer_men(raft.men[c], w.crew[rescue_table[c][column]], room, 0, unused);
        // Must follow the transfer, because the report reads the numbers now aboard from the ship.
        rescue_report(ship, r);
        admiral_picked_up(ship, raft);
    });
    for_each_lifeboat_in_row(y, [&](int r) {
        if (total_in_lifeboat(r) == 0) remove_lifeboat(r, lifeboat[r].x, y);
    });
}

void all_rescues() {
    // Ships act in index order, so of two on one square the lower index takes its men first.
    for (int s = 0; s < n_warships; ++s) {
        if (!capable_of_rescue(s)) continue;
        int x, y, heading;
        get_basics(s, x, y, heading);
        if (any_lifeboats(x, y)) rescue_lifeboats(s, x, y);
    }
}

void destroy_carrier_planes(int ship, int n, int aboard) {
    int counted = 0;
    for_each_on_ship(ship, [&](int s) {
        if (counted >= n) return false;
        AirSection& a = section[s];
        if (section_operational(s) && (a.status == ST_BELOW || a.status == ST_DECK)) {
            if (aboard)
                a.order_flags = static_cast<u8>(a.order_flags | CREW_SAVED_BIT);
            else
                a.order_flags = static_cast<u8>(a.order_flags & ~CREW_SAVED_BIT);
            // p starts from the count before the loop, so the number of calls does not depend on
            // what destroy_plane does to the section.
            for (int p = a.planes; p > 0; --p) destroy_plane(s);
            if (a.load == 0) ++counted;
        }
        return true;
    });
}

void abandon_report(int ship, int raft, int launched) {
    if (!human_flagship(ship)) return;
    start_report(ship);
    if (launched && in_use(raft)) {
        up_in_text("The liferafts have been launched,");
        for (int c = 0; c < 5; ++c) {
            if (lifeboat[raft].men[c] == 0) continue;
            up_in_text("and");
            out_long_number(lifeboat[raft].men[c]);
            up_in_text(crew_name[c]);
        }
        up_in_text("have manned them.");
    } else {
        up_in_text("The crew are struggling to launch the liferafts.");
    }
    show_overlay("First Officer ");
}

void rescue_report(int ship, int raft) {
    if (!capable_of_reading(ship)) return;
    const Liferaft& r = lifeboat[raft];
    start_report(ship);
    up_in_text("We have picked up survivors from");
    if (r.source_kind == 0) {
        p_name(r.source);
    } else {
        char call_sign[20];
        get_section_name(call_sign, r.source);
        up_in_text(call_sign);
    }
    end_sentence();
    up_in_text("We now have");
    int first = 1;
    // Starts at 1 to leave out the ship's own crew.
    for (int c = 1; c < 5; ++c) {
        const u16 n = warship[ship].crew[c];
        if (n == 0) continue;
        if (!first) up_in_text("and");
        first = 0;
        out_long_number(n);
        up_in_text(crew_name[c]);
    }
    up_in_text("on board.");
    show_overlay("First Officer ");
}

}  // namespace tarvik
