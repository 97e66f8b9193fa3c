/*
 * Decides when the battle may stop, and turns its losses into points and a verdict. ok_to_end
 * gives the first answer; assess_result shows the panels, has show_points fill tot_points and puts
 * the margin into words. show_points first settles what is still open, sinking ships and drifting
 * rafts, because the later panels read the statuses and totals this leaves. Points pass through
 * score, which adds them by side. Settling changes ships, rafts and casualty totals, so a second
 * run would not start from the same state.
 */
#include "combat/scoring.h"

#include "combat/air_sections.h"
#include "combat/damage.h"
#include "combat/gunnery.h"
#include "combat/rescue.h"
#include "command/captain.h"
#include "command/reorganise.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/scenario.h"
#include "core/screen/screen.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "core/state_list.h"
#include "core/text/message.h"
#include "core/text/questions.h"
#include "interface/tactical_map.h"
#include "signals/show_reports.h"

namespace tarvik {

i16 tot_points[2];

constexpr StateItem state_items[] = {TARVIK_STATE(tot_points)};
extern constinit const StateList scoring_state = state_list("scoring", state_items);

// Indexed by ship type. The zeros at the front are not prices: get_sunk_points values types up to
// Seaplane_Carrier by their aircraft.
const u8 sunk_points[11] = {0, 0, 0, 60, 48, 40, 24, 20, 60, 100, 10};

int get_sunk_points(int ship) {
    const ShipClass& k = class_[warship[ship].ship_class];
    // A carrier with 80 aircraft is worth 240 points.
    if (k.type <= Seaplane_Carrier) return 3 * k.aircraft;
    return k.type < 11 ? sunk_points[k.type] : 0;
}

int assess_damage(int ship) {
    const Warship& w = warship[ship];
    const ShipClass& k = class_[w.ship_class];
    // Each division drops its own remainder: fire 5 and flooding 8 give 2 + 2 = 4.
    int d = total_fire(ship) / 2 + get_pflood(ship) / 3;
    // Adding 2 rounds to the nearest quarter, halves upward: deck damage 1 adds nothing, 2 adds
    // one point.
    if (decked_carrier(ship)) d += (w.deck_damage + 2) / 4;
    if (w.rudder_state == 1) d += 1;
    if (w.rudder_state == 2) d += 4;
    // Each pair is a bit of system_damage and the points it adds when set.
    static const u8 system_points[5][2] = {{2, 1}, {4, 1}, {1, 2}, {8, 1}, {16, 1}};
    for (const auto& s : system_points)
        if (w.system_damage & s[0]) d += s[1];
    d += 2 * w.engine_level;
    for (int g = 0; g < 2; ++g) {
        // A mount's worth grows with its shell factor; the + 1 makes a mount of factor 0 count
        // too. State 1, damaged, costs this once and state 2, destroyed, twice, while empty and
        // loaded mounts cost nothing.
        const int worth = get_shell_factor(ship, g) + 1;
        const int n = armament[ship].n_turrets[g] < 10 ? armament[ship].n_turrets[g] : 10;
        for (int t = 0; t < n; ++t) {
            const int state = get_turret_state(ship, g, t);
            if (state == 1) d += worth;
            if (state == 2) d += 2 * worth;
        }
    }
    const int lifts = k.lifts < 4 ? k.lifts : 4;
    for (int i = 0; i < lifts; ++i)
        if (w.lift_damage[i] == 1 || w.lift_damage[i] == 2) d += w.lift_damage[i];
    const int sunk = get_sunk_points(ship);
    // Damage to a ship earns at most a quarter of her sinking value, rounded up: 60 gives 63 / 4 =
    // 15. A shore unit can lose its full value through damage, since last_losses does not mark it
    // SUNK.
    const int cap = shore_unit(ship) ? sunk : (sunk + 3) / 4;
    if (d > cap) d = cap;
    // Applied after the cap, so the result is never exactly 1.
    return d == 1 ? 2 : d;
}

// Every panel of the score is a report of the reader; a battle with no
// ship left to read them still shows them.
static void start_panel(int reader) {
    if (reader >= 0 && reader < MAX_WARSHIPS)
        start_report(reader);
    else
        start_overlay();
}

static void score(int nation, i32 points) {
    // Added in 32 bits, so a total past 32767 stops there instead of turning negative.
    const i32 sum = tot_points[nation & 1] + points;
    tot_points[nation & 1] = static_cast<i16>(sum > 32767 ? 32767 : sum);
}

static void last_losses() {
    for (int s = 0; s < n_warships; ++s) {
        Warship& w = warship[s];
        if (w.status == SINKING || ship_crippled(s)) {
            if (shore_unit(s)) {
                kill_crew(s, 1, 4);
            } else {
                // ship_scores pays the full sinking value only for status SUNK, so a ship still
                // going down must be marked before it runs.
                w.status = SUNK;
                destroy_carrier_planes(s, 50, 0);
                kill_crew(s, 1, 2);
            }
        } else if (w.status == AFLOAT) {
            const int d = assess_damage(s);
            const int sunk = get_sunk_points(s);
            // The test on sunk keeps a zero value from reaching kill_crew as its last argument.
            if (d > 0 && sunk > 0) kill_crew(s, d, sunk);
        }
    }
}

static void lost_liferafts() {
    for (int r = 0; r < MAX_LIFEBOATS; ++r) {
        Liferaft& raft = lifeboat[r];
        if (raft.nation == 0) continue;
        // A raft is lost on a roll of 1 or 2; on a higher roll its men are left out of the
        // casualties.
        if (die_roll(6) > 2) continue;
        const int nation = (raft.nation - 10) & 1;
        for (int c = 0; c < 5; ++c) {
            // Column 0 files the dead under the raft's own side, with its crew (0) counted as
            // survivors (1). Prisoners stay in their category under their captor's nation, as
            // show_points expects.
            add_casualties(nation, rescue_table[c][0], raft.men[c]);
            raft.men[c] = 0;
        }
        remove_lifeboat(r, raft.x, raft.y);
    }
}

static void p_attacker(const Warship& w) {
    // The index is checked against the ships or sections in play, and one out of range is reported
    // as unknown causes.
    if (w.attacker_kind == BY_SHIP && w.attacker < n_warships) {
        p_ship_type(w.attacker);
        p_ship_name(w.attacker);
    } else if (w.attacker_kind == BY_SECTION && w.attacker < n_sections) {
        char call_sign[20];
        get_section_name(call_sign, w.attacker);
        up_in_text(call_sign);
    } else {
        up_in_text("unknown causes");
    }
}

static void ship_scores(int reader) {
    for (int s = 0; s < n_warships; ++s) {
        const Warship& w = warship[s];
        const int other = 1 - (w.nation & 1);
        if (w.status == SUNK) {
            const int points = get_sunk_points(s);
            start_panel(reader);
            p_ship_type(static_cast<i16>(s));
            p_ship_name(static_cast<i16>(s));
            up_in_text(shore_unit(s) ? "was destroyed by" : "was sunk by");
            p_attacker(w);
            comma();
            out_number(static_cast<i16>(points));
            up_in_text("points.");
            show_overlay("Score ");
            score(other, points);
            // A sunk ship is finished here: no damage points are added to her sinking value, and
            // prisoners recorded aboard her earn nothing.
            continue;
        }
        const int d = assess_damage(s);
        if (d > 0) {
            start_panel(reader);
            p_ship_type(static_cast<i16>(s));
            p_ship_name(static_cast<i16>(s));
            up_in_text("has suffered");
            out_number(static_cast<i16>(d));
            up_in_text("points worth of damage.");
            show_overlay("Score ");
            score(other, d);
        }
        // Prisoners count for the side that holds them. 25 sailors and 3 airmen give 2 + 1 = 3
        // points; 9 sailors alone give 0 and no panel.
        const int points = w.crew[2] / 10 + w.crew[4] / 2;
        if (points > 0) {
            start_panel(reader);
            p_ship_name(static_cast<i16>(s));
            up_in_text("is holding");
            if (w.crew[2] > 0) {
                out_long_number(w.crew[2]);
                up_in_text("ships crew");
            }
            if (w.crew[2] > 0 && w.crew[4] > 0) up_in_text("and");
            if (w.crew[4] > 0) {
                out_long_number(w.crew[4]);
                up_in_text("aircrew");
            }
            up_in_text("as prisoners.");
            out_number(static_cast<i16>(points));
            up_in_text("points.");
            show_overlay("Score ");
            score(w.nation, points);
        }
    }
}

void show_points(int reader) {
    tot_points[0] = tot_points[1] = 0;
    last_losses();
    lost_liferafts();

    // The first index is the nation where the men were counted, and prisoners (2 and 4) belong to
    // the other side. Side 0 therefore scores for k[1][0], k[1][1] and k[1][3], but for k[0][2]
    // and k[0][4]. Each term is rounded down by itself, so 19 and 19 sailors give 1 + 1, not 3.
    const auto& k = total_casualties;
    // A tenth of a point per sailor and half a point per airman of the other
    // side killed, wherever he died.
    score(0, k[1][0] / 10 + k[1][1] / 10 + k[0][2] / 10 + k[1][3] / 2 + k[0][4] / 2);
    score(1, k[0][0] / 10 + k[0][1] / 10 + k[1][2] / 10 + k[0][3] / 2 + k[1][4] / 2);

    start_panel(reader);
    up_in_text("A total of");
    out_number(total_planes_lost[0]);
    p_nation(0);
    up_in_text("aircraft");
    up_in_text("and");
    out_number(total_planes_lost[1]);
    p_nation(1);
    up_in_text("aircraft");
    up_in_text("were lost in the battle.");
    show_overlay("Air losses: ");
    // One point for each aircraft the other side lost.
    score(0, total_planes_lost[1]);
    score(1, total_planes_lost[0]);

    ship_scores(reader);

    start_panel(reader);
    up_in_text("A total of");
    for (int n = 0; n < 2; ++n) {
        const int o = 1 - n;
        if (n == 1) comma();
        // The same crossing as in the score: a nation's dead include those who died as prisoners,
        // filed under the other side.
        out_long_number(static_cast<i32>(k[n][0]) + k[n][1] + k[o][2]);
        p_nation(static_cast<i16>(n));
        up_in_text("ships crew,");
        if (n == 1) up_in_text("and");
        out_long_number(static_cast<i32>(k[n][3]) + k[o][4]);
        p_nation(static_cast<i16>(n));
        up_in_text("aircrew");
    }
    up_in_text("were killed in the fighting.");
    show_overlay("Casualties: ");

    if (t_flag(tf[0].flags, TF_ISLAND_CAPTURED)) {
        // The points go to the side opposite this value: 0 names the Japanese as captors and
        // credits nation 1.
        const int holder = Tarvik_nation() & 1;
        start_panel(reader);
        up_in_text("Tarvik island has been captured by the");
        up_in_text(holder == 0 ? "Japanese" : "Americans");
        back_space();
        up_in_text(": 100 points.");
        show_overlay("");
        score(1 - holder, 100);
    }

    start_panel(reader);
    up_in_text("The American fleet has scored");
    out_number(tot_points[0]);
    up_in_text("points. The Japanese fleet has scored");
    out_number(tot_points[1]);
    up_in_text("points.");
    show_overlay("Total Score ");
}

static const char* victory_level(int margin) {
    // Each bound belongs to the level above it: 199 is insignificant, 200 marginal. assess_result
    // calls a margin under 50 a draw and does not ask here.
    if (margin < 200) return "an insignificant";
    if (margin < 400) return "a marginal";
    if (margin < 700) return "a significant";
    if (margin < 900) return "a decisive";
    if (margin < 1200) return "a complete";
    return "an incredible";
}

void assess_result() {
    wipe_screen();
    draw_title("end16.pcx", "end256.pcx");
    set_question("The carrier battle is over. Ready for the results (Y):", 1, 1, 'Y');
    // The player's ship of side 0 comes first, then that of side 1, then the watched ship.
    int reader = human[0] != NONE ? human[0] : (human[1] != NONE ? human[1] : viewpoint);
    if (reader < 0 || reader >= MAX_WARSHIPS) reader = NONE;
    show_points(reader);
    // Equal totals name side 1, but the margin is then 0 and the result is a draw.
    const int winner = tot_points[1] < tot_points[0] ? 0 : 1;
    const int margin = winner == 0 ? tot_points[0] - tot_points[1] : tot_points[1] - tot_points[0];
    start_panel(reader);
    up_in_text("This battle should be considered");
    if (margin < 50) {
        up_in_text("a draw.");
    } else {
        up_in_text(victory_level(margin));
        up_in_text("victory for");
        p_admiral(static_cast<i16>(winner));
        up_in_text("and the");
        p_nation(static_cast<i16>(winner));
        up_in_text("Fleet.");
    }
    show_overlay("Result: ");
}

int get_closest_nme_tf(int nation, int sx, int sy) {
    // Also the answer when no enemy force qualifies, so callers get a distance in either case.
    int best = N_SECTORS;
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        if (!active_tf(t) || !tf_on_map(t)) continue;
        const int f = tf_flagship(t);
        if (f >= n_warships || (warship[f].nation & 1) == (nation & 1) || !warship_on_map(f))
            continue;
        const int d = diagonal_distance(sx, sy, get_sx(warship[f].x), get_sy(warship[f].y));
        if (d < best) best = d;
    }
    return best;
}

int ok_to_end() {
    if (clock_hours < 10) return 0;
    int has[2] = {0, 0};
    int nearest = N_SECTORS;
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        if (!active_tf(t) || !tf_on_map(t)) continue;
        const int f = tf_flagship(t);
        if (f >= n_warships || !warship_on_map(f)) continue;
        const int nation = warship[f].nation & 1;
        has[nation] = 1;
        const int d = get_closest_nme_tf(nation, get_sx(warship[f].x), get_sy(warship[f].y));
        if (d < nearest) nearest = d;
    }
    // With no active force on the map for one side there is nobody left to fight, whatever the
    // distance.
    if (!has[0] || !has[1]) return 1;
    // Forces 6 sectors apart can break off only at night, those 10 or more apart at any hour, and
    // those closer than 4 not at all.
    if (nearest >= 10) return 1;
    return night_time() && nearest >= 4;
}

}  // namespace tarvik
