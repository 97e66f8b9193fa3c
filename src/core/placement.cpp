/*
 * Puts task forces and submarines on the map, at the start and as they arrive later. A force first
 * gets a sector from its entry box, then its flagship the centre square, then each other member a
 * station measured from a guide already on the map. Submarines get a start sector, a patrol sector
 * and a free square near the centre of the first. Searches roll at random and then walk the
 * candidates in order, and a unit that finds no room is marked 'X'. Members depend on list order,
 * because earlier ships set the anchors and serve as guides to later ones.
 */
#include "core/placement.h"

#include "command/admiral.h"
#include "command/air_plans.h"
#include "command/captain.h"
#include "command/submarine.h"
#include "command/tf_course.h"
#include "core/game_clock.h"
#include "core/land.h"
#include "core/lexer.h"
#include "core/manoeuvre.h"
#include "core/predicates.h"
#include "core/screen/timer.h"
#include "core/squares.h"
#include "interface/human_placement.h"
#include "signals/delivery.h"
#include "signals/reports.h"

namespace tarvik {

// The three tables are read together by place in the screen less one: distance, bearing and the
// anchor slot to measure from. The second screen ship stands 3 squares off at bearing 4 from
// anchor[3].
const u8 screen_dist[N_SCREEN_STATIONS] = {4, 3, 4, 4, 3, 3, 4, 4, 4, 3, 3};
const u8 screen_dir[N_SCREEN_STATIONS] = {0, 4, 6, 2, 3, 5, 1, 7, 0, 2, 6};
const u8 screen_ship[N_SCREEN_STATIONS] = {0, 3, 1, 0, 3, 2, 0, 1, 1, 3, 2};

// No station guide, and the data error raised when a unit cannot be placed.
static constexpr int DE_NO_PLACE = 45;

// Random tries before the searches fall back to walking every candidate in
// order, so that a crowded box or a start sector without sea cannot hang them.
static constexpr int RANDOM_TRIES = 200;
// After this many clashes the last sectors rolled are kept, clash or not.
static constexpr int PATROL_TRIES = 10;
static constexpr int SEA_SPREAD = 20;  // d20 choices of square offset

// An entry box as read may reach sector 53 or run backwards: keep it on the
// map and in order before rolling inside it.
struct Box {
    int x1, y1, x2, y2;
};

static int clamp_sector(int s) { return s < 0 ? 0 : s >= N_SECTORS ? N_SECTORS - 1 : s; }

static Box make_box(int x1, int y1, int x2, int y2) {
    Box b{clamp_sector(x1), clamp_sector(y1), clamp_sector(x2), clamp_sector(y2)};
    // Clamping alone does not order the corners, and roll_in needs lo <= hi to roll a die with at
    // least one side.
    if (b.x2 < b.x1) {
        int t = b.x1;
        b.x1 = b.x2;
        b.x2 = t;
    }
    if (b.y2 < b.y1) {
        int t = b.y1;
        b.y1 = b.y2;
        b.y2 = t;
    }
    return b;
}

// Both ends can come up: for 3 to 6 a four-sided die gives 1 to 4, so 3 to 6.
static int roll_in(int lo, int hi) { return lo + die_roll(hi - lo + 1) - 1; }

// Looks at the whole tf array, active or not, so a force's own present sector counts as taken too.
int sector_taken(int sx, int sy) {
    for (const TaskForce& f : tf)
        if (f.sx == sx && f.sy == sy) return 1;
    return 0;
}

static int heading_to_centre(int x, int y) { return get_facing(x, y, MAP_CENTRE, MAP_CENTRE); }

// A force may take a sector no other force holds, free of land, whose centre
// square its flagship may enter.
static int sector_fits(int t, int sx, int sy) {
    // The sector must be legal before it is turned into squares and its land is looked up.
    if (!legal_sector(sx, sy) || sector_taken(sx, sy) || land_sector(sx, sy)) return 0;
    int x = centre_sx(sx), y = centre_sy(sy), flagship = tf_flagship(t);
    // A shore unit passes before the square is tested, so ok_to_move is not asked for it.
    return shore_unit(flagship) || ok_to_move(flagship, x, y, heading_to_centre(x, y));
}

// Settles the sector alone; the ships follow in place_members. Returns 1 with f.sx and f.sy set,
// or 0 after the force has been sent away and the error shown.
int place_task_force(int t) {
    TaskForce& f = tf[t];
    Box b = make_box(f.entry_x1, f.entry_y1, f.entry_x2, f.entry_y2);
    for (int i = 0; i < RANDOM_TRIES; i++) {
        int sx = roll_in(b.x1, b.x2), sy = roll_in(b.y1, b.y2);
        if (sector_fits(t, sx, sy)) {
            f.sx = static_cast<u8>(sx);
            f.sy = static_cast<u8>(sy);
            return 1;
        }
    }
    // The random tries may have missed a free sector, so each one in the box is tested before the
    // force is given up.
    for (int sy = b.y1; sy <= b.y2; sy++)
        for (int sx = b.x1; sx <= b.x2; sx++)
            if (sector_fits(t, sx, sy)) {
                f.sx = static_cast<u8>(sx);
                f.sy = static_cast<u8>(sy);
                return 1;
            }
    distant_task_force(t);
    data_error(DE_NO_PLACE, 0, 0, 0, warship[tf_flagship(t)].name, "");
    return 0;
}

int get_role_from_tf(int t, int k) { return warship[tf[t].ships[k]].role; }

int get_role_position(int t, int role) {
    switch (role) {
    case CTF:
    case Inv:
    case EsC:
    case Trn:
        return MAIN_LINE;
    case Bat:
        // The one role whose line depends on the formation: in the main line when cruising,
        // otherwise with the heavy ships.
        return tf[t].formation == FORMATION_CRUISING ? MAIN_LINE : HEAVY_LINE;
    case HvE:
        return HEAVY_LINE;
    case AtD:
        return ATTACHED_LINE;
    case Scn:
        return SCREEN_LINE;
    default:
        return NO_LINE;
    }
}

// Counts from 1 the members of the same line listed before this ship, leaving out crippled ships
// and those off the map. With three before it and one of them crippled, the ship is third. While a
// force is being placed, a member still off the map therefore leaves no gap.
int get_line_psn(int t, int ship) {
    const TaskForce& f = tf[t];
    int role = warship[ship].role;
    if (role == AtD) return 1;
    int line = get_role_position(t, role);
    int n = 1;
    for (int i = 0; i < f.n_ships && i < MAX_TF_SHIPS && f.ships[i] != ship; i++) {
        int other = f.ships[i];
        if (get_role_position(t, warship[other].role) != line) continue;
        if (ship_crippled(other) || !warship_on_map(other)) continue;
        // In a line of bearing a ship out on its own holds no place in the line, so those behind
        // it close up.
        if (f.formation == FORMATION_LINE_OF_BEARING && out_on_own(other)) continue;
        n++;
    }
    return n;
}

// Walks back from place k to the n-th earlier ship of the same line. With line members at places
// 0, 2 and 3, k = 5 and n = 2 gives place 2. Crippled ships count here, unlike in get_line_psn;
// NONE means the list ran out.
int ship_in_front(int t, int k, int role, int n) {
    int line = get_role_position(t, role);
    int met = 0;
    for (int i = k - 1; i >= 0; i--) {
        if (i >= MAX_TF_SHIPS) continue;
        if (get_role_position(t, get_role_from_tf(t, i)) != line) continue;
        if (++met == n) return tf[t].ships[i];
    }
    return NONE;
}

// Where a ship belongs: squares from the guide and a direction of 0 to 7. A guide of NONE is
// allowed here and becomes the flagship in get_formation_psn.
struct Station {
    int guide, distance, bearing, order;
};

// Besides giving the station it records main line ships in f.anchor, which the heavy ships and the
// screen measure from. Calling it out of list order would hang them on older anchors.
static Station cruising_station(int t, int k, int ship, int role, int n) {
    TaskForce& f = tf[t];
    int flagship = tf_flagship(t);
    switch (get_role_position(t, role)) {
    case MAIN_LINE:
        if (n == 2) {
            // The second ship opens a second column 4 squares from the flagship. It fills two
            // slots, so slot 2 is right even when no fourth ship comes.
            f.anchor[1] = f.anchor[2] = static_cast<u8>(ship);
            return {flagship, 4, 6, SHIP_STATION};
        }
        // Later ships follow the one two places ahead, 3 squares astern, which makes two columns:
        // the third behind the first, the fourth behind the second. Slots 2 and 3 end up with the
        // last ship of each column.
        f.anchor[even(n) ? 2 : 3] = static_cast<u8>(ship);
        return {ship_in_front(t, k, role, 2), 3, 4, SHIP_STATION};
    case ATTACHED_LINE:
        // Measured from the ship just before it in the list, whatever its line; even and odd
        // places go to opposite quarters.
        return {k > 0 ? f.ships[k - 1] : NONE, 1, even(k) ? 5 : 3, SHIP_STATION};
    case HEAVY_LINE:
        // The first four heavy ships stand round the anchors: the third is 2 squares from
        // anchor[2] at bearing 5. Further ones fall in behind, two places back.
        if (n >= 1 && n <= 4) {
            static const u8 distance[4] = {3, 3, 2, 2}, bearing[4] = {1, 7, 5, 3};
            return {f.anchor[n - 1], distance[n - 1], bearing[n - 1], SHIP_STATION};
        }
        return {ship_in_front(t, k, role, 2), 3, 4, SHIP_STATION};
    case SCREEN_LINE:
        if (n >= 1 && n <= N_SCREEN_STATIONS)
            return {f.anchor[screen_ship[n - 1]], screen_dist[n - 1], screen_dir[n - 1], SHIP_STATION};
        return {ship_in_front(t, k, role, 2), 2, 4, SHIP_STATION};
    default:
        // Ships outside every line keep station astern of the one before
        // them outside the lines, the first of them astern of the flagship.
        return {ship_in_front(t, k, role, 1), 2, 4, SHIP_STATION};
    }
}

static Station line_of_bearing_station(int t, int k, int role, int n) {
    const TaskForce& f = tf[t];
    int flagship = tf_flagship(t);
    // d is the formation's direction and o the opposite one. With formation_dir 6, o is (6 + 4) %
    // 8 = 2.
    int d = f.formation_dir % 8, o = (d + 4) % 8;
    switch (role) {
    case CTF:
    case Inv:
    case EsC:
    case Trn:
        // The first of these stands 10 squares from the flagship on the side away from d, while
        // the first HvE takes the same distance towards d.
        if (n == 1) return {flagship, 10, o, SHIP_STATION_ABSOLUTE};
        if (n == 2) return {ship_in_front(t, k, role, 1), 3, 6, SHIP_STATION};
        return {ship_in_front(t, k, role, 2), 2, 4, SHIP_STATION};
    case Bat:
        return {ship_in_front(t, k, role, 1), 2, 4, SHIP_STATION};
    case AtD:
        return {k > 0 ? f.ships[k - 1] : NONE, 1, 3, SHIP_STATION};
    case HvE:
        if (n == 1) return {flagship, 10, d, SHIP_STATION_ABSOLUTE};
        return {ship_in_front(t, k, role, 1), 2, 4, SHIP_STATION};
    case Scn:
        // Later screen ships trail the one before. The first looks for a Bat ship in a battle
        // force, otherwise for a heavy ship listed earlier, and goes 10 squares out from the
        // flagship if there is none.
        if (n >= 2) return {ship_in_front(t, k, role, 1), 1, 4, SHIP_STATION};
        if (battle_force(t)) return {ship_in_front(t, k, Bat, 1), 2, o, SHIP_STATION_ABSOLUTE};
        {
            int heavy = ship_in_front(t, k, HvE, 1);
            if (heavy != NONE) return {heavy, 1, 4, SHIP_STATION};
        }
        return {flagship, 10, d, SHIP_STATION_ABSOLUTE};
    default:
        return {ship_in_front(t, k, role, 1), 2, 4, SHIP_STATION};
    }
}

// Combines the ship's place in its line with the rules of the formation in mode. It also writes
// the order into the ship, so a call changes state even when the caller just wants the numbers.
int get_formation_psn(int t, int k, int ship, int mode, int& guide, int& distance, int& bearing) {
    int role = warship[ship].role;
    int n = get_line_psn(t, ship);
    Station s = mode == FORMATION_CRUISING ? cruising_station(t, k, ship, role, n) : line_of_bearing_station(t, k, role, n);
    // Covers the first ships of a line, which have nobody of their own line ahead of them.
    guide = s.guide == NONE ? tf_flagship(t) : s.guide;
    distance = s.distance;
    bearing = s.bearing;
    warship[ship].order = static_cast<u8>(s.order);
    return s.order;
}

void place_warship(int t, int k, int pass) {
    TaskForce& f = tf[t];
    int ship = f.ships[k];
    int x, y;
    if (k == 0) {
        x = centre_sx(f.sx);
        y = centre_sy(f.sy);
        // All slots start at the flagship, so a station measured from an anchor has a ship even in
        // a force without a second main line ship.
        for (u8& a : f.anchor) a = static_cast<u8>(ship);
    } else {
        int guide, distance, bearing;
        get_formation_psn(t, k, ship, FORMATION_CRUISING, guide, distance, bearing);
        if (guide >= MAX_WARSHIPS || !warship_on_map(guide)) {
            // On the first pass a missing guide is no error, as it may be placed by the second.
            // What fails then is reported.
            if (pass == 2)
                data_error(DE_NO_PLACE, 0, 0, 0, guide < MAX_WARSHIPS ? warship[guide].name : "",
                           warship[ship].name);
            return;
        }
        Warship& w = warship[ship];
        w.guide = static_cast<u8>(guide);
        w.guide_distance = static_cast<u8>(distance);
        w.guide_bearing = static_cast<u8>(bearing);
        // The bearing counts from the guide's heading: heading 6 and bearing 4 give direction 2,
        // and the station lies distance steps that way.
        int dir = (warship[guide].heading + bearing) % 8;
        x = warship[guide].x + distance * adj_tab[dir][0];
        y = warship[guide].y + distance * adj_tab[dir][1];
    }
    // A station beyond the map's edge is refused like a crowded square.
    if (!legal(x, y)) return;
    place_ship(ship, x, y, heading_to_centre(x, y));
    // place_ship may leave the ship off the map, so the wake is set up after checking that it
    // stands there. The wake needs the heading just given.
    if (warship_on_map(ship)) init_wake(ship);
}

// Every member in list order, then again those a missing guide or a crowded
// square kept off the map.
static void place_members(int t) {
    int n = tf[t].n_ships < MAX_TF_SHIPS ? tf[t].n_ships : MAX_TF_SHIPS;
    for (int k = 0; k < n; k++) place_warship(t, k, 1);
    for (int k = 0; k < n; k++)
        if (!warship_on_map(tf[t].ships[k])) place_warship(t, k, 2);
}

// Needs the sector to be settled, as the phase is chosen from it.
static void first_orders(int t) {
    tf[t].phase = static_cast<u8>(get_first_tf_phaze(t, tf[t].sx, tf[t].sy));
    tf[t].search_dir = static_cast<u8>(get_air_search_dir(t));
}

void place_forces() {
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        TaskForce& f = tf[t];
        if (!active_tf(t)) continue;
        int placed = 0;
        switch (f.entry_status) {
        case 'H':
            // A human side clicks its sector on the Tactical Map; a box
            // without a free sea sector is refused as the computer's is.
            if (human[f.nation] != NONE && free_sea_in_box(t)) {
                place_human_force(t, tf_flagship(t));
                placed = 1;
            } else {
                // Also taken when the human's box has no free sea sector, so that the refusal, its
                // error and the 'X' come from one place.
                placed = place_task_force(t);
            }
            if (placed && human[f.nation] != NONE) set_radio_silence(t);
            break;
        case 'P':
            placed = place_task_force(t);
            break;
        case 'S':
            // Takes the first corner of the box without looking for land or other forces. placed
            // stays 0, so no member is put on the map here.
            f.sx = static_cast<u8>(clamp_sector(f.entry_x1));
            f.sy = static_cast<u8>(clamp_sector(f.entry_y1));
            break;
        default:
            break;
        }
        if ((f.entry_status == 'H' || f.entry_status == 'P') && !placed) f.entry_status = 'X';
        // Forces that never reached the map get no phase or search.
        if (f.entry_status != 'A' && tf_on_map(t)) first_orders(t);
        // The flagship's square comes from f.sx and f.sy, so members wait for a successful search.
        if (placed) place_members(t);
    }
}

// The sector a submarine starts in and the patrol sector it is given.
static void choose_sub_sectors(int boat, int from_file, int& sx, int& sy, int& px, int& py) {
    const SubmarineState& s = sub[boat];
    // Boats read from the file are compared with those before them in the list, later arrivals
    // with the whole list.
    int last = from_file ? boat : n_submarines;
    // A boat from the file has only a start sector; the second corner is unused.
    Box b = make_box(s.entry_x1, s.entry_y1, from_file ? s.entry_x1 : s.entry_x2,
                     from_file ? s.entry_y1 : s.entry_y2);
    for (int i = 0; i < PATROL_TRIES; i++) {
        if (from_file) {
            // The roll shifts the start by -1 to 2 sectors, which can leave the map, hence the
            // clamp.
            sx = clamp_sector(b.x1 + die_roll(4) - 2);
            sy = clamp_sector(b.y1 + die_roll(4) - 2);
            px = sx;
            py = sy;
        } else {
            sx = roll_in(b.x1, b.x2);
            sy = roll_in(b.y1, b.y2);
            // Patrol sectors for arrivals run from 17 to 36 each way, whatever the entry box.
            px = die_roll(20) + 16;
            py = die_roll(20) + 16;
        }
        int clash = 0;
        // Two boats clash when they are of one nation, both on the map, with the same patrol
        // sector. A boat that was never placed does not keep its sector from others.
        for (int j = 0; j < last && j < MAX_SUBMARINES && !clash; j++)
            clash = j != boat && warship[j].nation == warship[boat].nation && warship_on_map(j) &&
                    sub[j].patrol_x1 == px && sub[j].patrol_y1 == py;
        if (!clash) return;
    }
}

static int boat_heading(int boat, int x, int y) {
    return warship[boat].nation == 0 ? DIR_W : heading_to_centre(x, y);
}

// Rolls of 1 to 20 become even offsets from -18 to 20, so the square tested lies within 20 of the
// centre each way.
static int sea_offset(int roll) { return 2 * (roll - SEA_SPREAD / 2); }

// Gives no result: the caller asks warship_on_map afterwards. On failure the boat is already
// marked 'X'.
void place_submarine(int boat, int from_file) {
    if (boat < 0 || boat >= MAX_SUBMARINES) return;
    int sx, sy, px, py;
    choose_sub_sectors(boat, from_file, sx, sy, px, py);
    int cx = centre_sx(sx), cy = centre_sy(sy);
    // A square of sea near the sector's centre where the boat may stand.
    int x = 0, y = 0, found = 0;
    for (int i = 0; i < RANDOM_TRIES && !found; i++) {
        x = cx + sea_offset(die_roll(SEA_SPREAD));
        y = cy + sea_offset(die_roll(SEA_SPREAD));
        found = ok_to_move(boat, x, y, boat_heading(boat, x, y));
    }
    // Goes through all 400 offsets the dice could give, so a boat is refused only when none of
    // them will do.
    for (int i = 1; i <= SEA_SPREAD && !found; i++)
        for (int j = 1; j <= SEA_SPREAD && !found; j++) {
            x = cx + sea_offset(i);
            y = cy + sea_offset(j);
            found = ok_to_move(boat, x, y, boat_heading(boat, x, y));
        }
    if (!found) {
        // No room near its sector: the boat will not come at all.
        distant_warship(boat);
        sub[boat].entry_status = 'X';
        data_error(DE_NO_PLACE, 0, 0, 0, warship[boat].name, "");
        return;
    }
    place_ship(boat, x, y, boat_heading(boat, x, y));
    // Comes after place_ship, when the boat has its square and heading, and hands over the patrol
    // sector chosen above.
    init_submarine(boat, px, py);
}

void new_arrivals() {
    // Arrivals are rolled once an hour, on the hour; a call at any other minute does nothing.
    if (clock_mins != 0) return;
    for (int boat = 0; boat < n_submarines && boat < MAX_SUBMARINES; boat++) {
        SubmarineState& s = sub[boat];
        if (s.entry_status != 'A' || s.entry_hour > clock_hours) continue;
        // With entry_chance 5 a boat comes on 1 to 5 of 20, a quarter of the time. Of the rest a
        // third are called off for good, and the others keep 'A' and roll again at a later hour.
        if (die_roll(20) <= s.entry_chance) {
            place_submarine(boat, 0);
            // A failed placement has already set 'X', which must stand, so 'P' depends on the boat
            // being on the map.
            if (warship_on_map(boat)) s.entry_status = 'P';
        } else if (die_roll(6) <= 2) {
            s.entry_status = 'X';
        }
    }
    for (int t = 0; t < MAX_TASK_FORCES; t++) {
        TaskForce& f = tf[t];
        if (!active_tf(t) || f.entry_status != 'A' || f.entry_hour > clock_hours) continue;
        if (die_roll(20) <= f.entry_chance) {
            if (place_task_force(t)) {
                // The same order as at the start: sector, then phase and search direction, then
                // ships. 'P' then keeps the force from being rolled for again.
                first_orders(t);
                place_members(t);
                f.entry_status = 'P';
                Cincpac_informs(t, 1);
            } else {
                f.entry_status = 'X';  // no room in its box: it will not come
                Cincpac_informs(t, 0);
            }
        } else if (die_roll(6) <= 2) {
            // Calling the force off is reported like a lack of room, with 0; either way 'X' ends
            // its rolls.
            f.entry_status = 'X';
            Cincpac_informs(t, 0);
        }
    }
}

}  // namespace tarvik
