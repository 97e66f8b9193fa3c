// Plays one battle as the program does (same options, same script) and
// watches the tables between rounds; at the end it writes one line of
// measures to standard error, for tools/battle_survey.py:
//
//   survey still=MINUTES ship=NAME x=X y=Y from=HH:MM loops=ROUNDS
//          lost=A,J destroyed=A,J strikes=A,J drops=A,J loop=H:MM>NAME>NAME
//
// still: the longest time a flagship with somewhere to go (steering for its
// destination, its force under way and more than five squares short of it)
// stood on one square, with that flagship, its square and when it began;
// loops: the rounds in which some ship's guide chain ran in a circle (loop:
// when the first began and its ships, "-" for none); lost:
// the aircraft the result counts as lost, American and Japanese; destroyed:
// the aircraft gone from the sections since the forces were placed; strikes:
// the air strikes the admirals directed; drops: the bombs and torpedoes
// released on ships.
//
// Strikes and drops are counted by wrapping two game functions at link time
// (see CMakeLists.txt), so that the game itself carries nothing for this.
#include <cstdio>

#include "combat/air_sections.h"
#include "combat/rescue.h"
#include "command/submarine.h"
#include "core/game.h"
#include "core/game_clock.h"
#include "core/predicates.h"
#include "core/records.h"
#include "core/squares.h"

using namespace tarvik;

namespace {

int strikes[2], drops[2];

// A flagship being watched for standing still.
struct Watch {
    int ship = NONE;
    int x = 0, y = 0;
    int under_way = 0;  // had somewhere to go last round
    int minutes = 0;    // on this square with somewhere to go
    int from_hours = 0, from_mins = 0;
};
Watch watch[MAX_TASK_FORCES];
Watch longest;
int loop_rounds = 0;
int planes_at_start[2];

int nation_of(int n) { return n & 1; }

// Steering for its destination, its force under way and not yet there: the
// flagship has somewhere to go and the speed to go there.
int somewhere_to_go(int t, int ship) {
    const TaskForce& f = tf[t];
    const Warship& w = warship[ship];
    if (w.action != 1 || f.knots == 0) return 0;
    return diagonal_distance(w.x, w.y, centre_sx(f.dest_sx), centre_sy(f.dest_sy)) > 5;
}

void watch_flagships() {
    for (int t = 0; t < MAX_TASK_FORCES; ++t) {
        Watch& k = watch[t];
        const int ship = active_tf(t) && tf_on_map(t) ? tf_flagship(t) : NONE;
        if (ship >= n_warships || !warship_on_map(ship) || shore_unit(ship) || a_submarine(ship)) {
            k = Watch{};
            continue;
        }
        const Warship& w = warship[ship];
        const int under_way = somewhere_to_go(t, ship);
        if (k.ship == ship && k.under_way && under_way && k.x == w.x && k.y == w.y) {
            k.minutes += 6;
        } else {
            k.minutes = 0;
            k.from_hours = clock_hours;
            k.from_mins = clock_mins;
        }
        k.ship = ship;
        k.x = w.x;
        k.y = w.y;
        k.under_way = under_way;
        if (k.minutes > longest.minutes) longest = k;
    }
}

// The first circle met, as the names of its ships and the time: "-" none.
char first_loop[160] = "-";

// The ships of the circle that s has come round to, in guide order.
void name_loop(int s) {
    int n = std::snprintf(first_loop, sizeof first_loop, "%d:%02d", clock_hours, clock_mins);
    int k = s;
    do {
        n += std::snprintf(first_loop + n, sizeof first_loop - n, ">%s", warship[k].name);
        k = warship[k].guide;
    } while (k != s && n < static_cast<int>(sizeof first_loop) - 1);
}

// A chain longer than the table of warships has come round again.
int guide_chain_loops() {
    for (int ship = 0; ship < n_warships; ++ship) {
        if (!warship_on_map(ship)) continue;
        int s = ship;
        for (int steps = 0; warship[s].guide < n_warships; ++steps) {
            if (steps > n_warships) {
                if (first_loop[0] == '-') name_loop(s);
                return 1;
            }
            s = warship[s].guide;
        }
    }
    return 0;
}

void count_planes(int* planes) {
    planes[0] = planes[1] = 0;
    for (int s = 0; s < n_sections && s < MAX_SECTIONS; ++s)
        planes[nation_of(get_sv_nation(s))] += section[s].planes;
}

void report() {
    int planes[2];
    count_planes(planes);
    const char* name = longest.ship < n_warships ? warship[longest.ship].name : "-";
    std::fprintf(stderr,
                 "survey still=%d ship=%s x=%d y=%d from=%d:%02d loops=%d lost=%d,%d destroyed=%d,%d "
                 "strikes=%d,%d drops=%d,%d loop=%s\n",
                 longest.minutes, name, longest.x, longest.y, longest.from_hours, longest.from_mins,
                 loop_rounds, total_planes_lost[0], total_planes_lost[1], planes_at_start[0] - planes[0],
                 planes_at_start[1] - planes[1], strikes[0], strikes[1], drops[0], drops[1], first_loop);
}

}  // namespace

extern "C" {
void __real__ZN6tarvik10drop_bombsEii(int s, int target);
void __wrap__ZN6tarvik10drop_bombsEii(int s, int target) {
    ++drops[nation_of(get_sv_nation(s))];
    __real__ZN6tarvik10drop_bombsEii(s, target);
}

void __real__ZN6tarvik16direct_airstrikeEiiiiiiiii(int t, int flagship, int airgroup, int sx, int sy,
                                                    int tx, int ty, int kind, int heading);
void __wrap__ZN6tarvik16direct_airstrikeEiiiiiiiii(int t, int flagship, int airgroup, int sx, int sy,
                                                    int tx, int ty, int kind, int heading) {
    if (t >= 0 && t < MAX_TASK_FORCES) ++strikes[nation_of(tf[t].nation)];
    __real__ZN6tarvik16direct_airstrikeEiiiiiiiii(t, flagship, airgroup, sx, sy, tx, ty, kind, heading);
}
}

int main(int argc, char** argv) {
    start_game(argc, argv);
    count_planes(planes_at_start);
    while (!battle_over) {
        play_round(1);
        watch_flagships();
        loop_rounds += guide_chain_loops();
    }
    // Before the result panels, which wait for the script's keys.
    report();
    end_game();
    return 1;
}
