/*
 * Tests the check that a finished order goes through before it is sent, and the player commands
 * carried out on the same path. Each case writes a signal into the slot, directly or by clicks,
 * and hands it to check_human_signal with the answers to its questions queued beforehand. The
 * result is an error number, 0 when no fault is found, and the signal's state tells whether it
 * will be sent: waiting for an accepted order, free for a refused one or a command. Cases share
 * the slot and the game tables, so the loops renew the order and put back what an earlier case
 * changed.
 */
#include "signals/checking.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/air_sections.h"
#include "combat/scoring.h"
#include "core/game.h"
#include "player_signal.h"
#include "signals/delivery.h"
#include "support/combat.h"
#include "view/look_view.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Gives the player's force the units the tests turn on: a section of floatplanes and one of dive
// bombers on the flagship, an island airbase and a ship with depth charges.
class Checking : public PlayerSignal {
protected:
    int floats = 0, bombers = 0;  // sections on Enterprise: floatplanes, dive bombers
    int airbase = 0;

    void SetUp() override {
        PlayerSignal::SetUp();
        set_daylight(2);
        end_of_battle = 20;  // not the end hour: notes only pause
        // The floats mark is the difference between the two classes that the transfer cases depend
        // on: a floatplane may go to the cruiser but not to the fleet carrier, a dive bomber not
        // to the cruiser.
        const int seaplane = add_air_class("Kingfisher", VSO);
        air_class[seaplane].floats = 1;
        const int bomber = add_air_class("Dauntless", VB);
        n_sections = 2;
        floats = 0;
        bombers = 1;
        section[floats].aircraft = static_cast<u8>(seaplane);
        section[bombers].aircraft = static_cast<u8>(bomber);
        for (int k : {floats, bombers}) {
            section[k].planes = 3;
            section[k].base_ship = static_cast<u8>(flag);
            section[k].task_force = static_cast<u8>(us);
        }
        // Only the D_BOMBER and SCOUT airgroups get a section here. T_BOMBER stays empty, and
        // cases use it to reach the empty-airgroup error.
        Airgroup& strike = tf[us].airgroups[D_BOMBER];
        strike.count = 1;
        strike.sections[0] = static_cast<u8>(bombers);
        Airgroup& scouts = tf[us].airgroups[SCOUT];
        scouts.count = 1;
        scouts.sections[0] = static_cast<u8>(floats);
        const int island = add_task_force(0, 'S', 26, 26, 26, 26);
        airbase = ship(c.airbase, 0, island, "Tarvik Field", 1060, 1060);
        // Benham gets depth charges and Astoria does not, so the same hunt order passes for one
        // and fails for the other.
        warship[b].depth_charges = 20;
        tf[us].n_sightings = 1;
    }

    // The orders the cases are written in.
    static void order_to(Signal& g, u8 code, int addressee) {
        g.code = code;
        g.to = static_cast<u8>(addressee);
    }
    static void tf_air_order(Signal& g, u8 air_order, u8 airgroup) {
        g.code = SIGNAL_TF_AIR_ORDER;
        g.air_order = air_order;
        g.airgroup = airgroup;
    }
    static void section_air_order(Signal& g, u8 air_order) {
        g.code = SIGNAL_SECTION_AIR_ORDER;
        g.air_order = air_order;
    }
    // Not static like the helpers above, because it adds the fixture's enemy ship to the signal as
    // the target. The slot is counted from 0, so 2 is the last battery and 3 the first value
    // refused.
    void battery_on_enemy(Signal& g, u8 slot) const {
        g.code = SIGNAL_BATTERY_TARGET;
        g.value = slot;
        add_unit_to_signal(s, enemy);
    }

    // Sends the order through the check with the answers given.
    int send(const std::string& keys = "") {
        press(keys);
        int e = -1;
        last_said = said([&] { e = check_human_signal(s); });
        return e;
    }
    std::string last_said;
};

// By number, so that each text stays with the error it was given for.
TEST_F(Checking, EachErrorShowsItsTextInTheNoteBar) {
    // Numbers without a text of their own, here 0, 19 and 199, still give a line, while -1, 200
    // and 255 print nothing.
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {3, "Incomplete order"},
        {4, "That's one of theirs"},
        {5, "That's one of ours"},
        {9, "Some confusion with ship names"},
        {10, "Must join a squadron"},
        {11, "That ship is a leader"},
        {12, "Position of ship unknown"},
        {13, "That ship has been lost"},
        {14, "Too dangerous to cross"},
        {15, "That ship is disabled"},
        {16, "Our boats are wrecks"},
        {17, "That's a shore battery"},
        {18, "Too many task forces"},
        {20, "No enemy ships located"},
        {21, "Too dark for air operations"},
        {22, "Not a surface force"},
        {23, "That ship has no depth charges"},
        {24, "Not an appropriate carrier"},
        {25, "Airgroup is empty"},
        {0, "I feel seasick"},
        {19, "I feel seasick"},
        {199, "I feel seasick"},
    };
    for (const Case& k : cases) {
        const std::string out = shown([&] { show_error(k.error); });
        // The line, then the cleared bar once the key is pressed.
        EXPECT_EQ(out, "   Error - " + std::string(k.text) + "!  <k>\n\n") << k.error;
    }
    for (int e : {200, -1, 255}) EXPECT_EQ(shown([&] { show_error(e); }), "") << e;
}

TEST_F(Checking, EachTestRefusesItsOrderWithItsError) {
    struct Case {
        const char* what;
        std::function<void(Signal&)> order;
        int error;
    };
    // Each lambda runs in the loop below, after the order has been renewed, so it may change the
    // light or the sightings as well as the signal's own fields.
    const Case cases[] = {
        {"a sub-force taking our flagship",
         [&](Signal& g) {
             order_to(g, SIGNAL_DETACH_KEEP_STATION, a);
             add_unit_to_signal(s, b);
             add_unit_to_signal(s, flag);
         },
         ERR_SHIP_NAMES},
        {"a sub-force led by Astoria that lists Astoria",
         [&](Signal& g) {
             order_to(g, SIGNAL_DETACH_KEEP_STATION, a);
             add_unit_to_signal(s, a);
         },
         ERR_SHIP_NAMES},
        {"an attack with nothing sighted",
         [&](Signal& g) {
             tf[us].n_sightings = 0;
             g.code = SIGNAL_ENGAGE;
             add_unit_to_signal(s, enemy);
         },
         ERR_NO_ENEMY},
        {"CAP at night",
         [&](Signal& g) {
             set_daylight(0);
             g.code = SIGNAL_KEEP_PATROL;
             g.airgroup = CAP;
         },
         ERR_TOO_DARK},
        {"a strike at night by an empty airgroup",
         [&](Signal& g) {
             // Two faults at once, darkness and an empty airgroup; the airgroup test runs later
             // and its error replaces the first.
             set_daylight(0);
             tf_air_order(g, ORDER_STRIKE, T_BOMBER);
         },
         ERR_AIRGROUP_EMPTY},
        {"floatplanes to a fleet carrier",
         [&](Signal& g) {
             section_air_order(g, ORDER_TRANSFER);
             add_unit_to_signal(s, floats);
             g.value = static_cast<u8>(flag);
         },
         ERR_WRONG_CARRIER},
        {"dive bombers of an airgroup to a cruiser",
         [&](Signal& g) {
             tf_air_order(g, ORDER_TRANSFER, D_BOMBER);
             g.value = static_cast<u8>(a);
         },
         ERR_WRONG_CARRIER},
        {"joining the airbase",
         [&](Signal& g) {
             // Sets unit[0] without add_unit_to_signal, so the unit count stays as new_order left
             // it and the check has to read the entry itself.
             g.code = SIGNAL_JOIN_SHIP;
             g.unit[0] = static_cast<u8>(airbase);
         },
         ERR_NOT_SURFACE},
        {"Astoria keeping station on itself",
         [&](Signal& g) {
             order_to(g, SIGNAL_OWN_STATION_ABSOLUTE, a);
             add_unit_to_signal(s, a);
         },
         ERR_SHIP_NAMES},
        {"a submarine hunt by a ship without depth charges",
         [&](Signal& g) {
             order_to(g, SIGNAL_HUNT_SUBMARINE, a);
         },
         ERR_NO_DEPTH_CHARGES},
        {"a battery slot past the three",
         [&](Signal& g) {
             battery_on_enemy(g, 3);
         },
         ERR_INCOMPLETE},
        {"an airgroup past the six",
         [&](Signal& g) {
             g.code = SIGNAL_TF_ARM_AIRGROUP;
             g.airgroup = 6;
         },
         ERR_INCOMPLETE},
        {"an airgroup order to an airgroup byte left from before",
         [&](Signal& g) {
             g.code = SIGNAL_MOVE_SECTIONS;
             g.airgroup = 200;
             add_unit_to_signal(s, bombers);
         },
         ERR_INCOMPLETE},
    };
    for (const Case& k : cases) {
        new_order();
        // The cases at night or with nothing sighted change the game tables, so both are put back
        // before each order.
        set_daylight(2);
        tf[us].n_sightings = 1;
        k.order(cs[s]);
        EXPECT_EQ(send(), k.error) << k.what;
        EXPECT_EQ(order().state, SIGNAL_FREE) << k.what;
    }
}

TEST_F(Checking, SoundOrdersAreMarkedForSending) {
    struct Case {
        const char* what;
        std::function<void(Signal&)> order;
    };
    const Case cases[] = {
        // Only the order to keep station on the parent is checked for sense:
        // the flagship may leave with a destroyer and retire.
        {"the flagship splitting itself off to retire", [&](Signal& g) {
             g.code = SIGNAL_DETACH_RETIRE;
             add_unit_to_signal(s, b);
         }},
        {"a sub-force led by Astoria", [&](Signal& g) {
             order_to(g, SIGNAL_DETACH_RETIRE, a);
             add_unit_to_signal(s, b);
         }},
        {"floatplanes to a cruiser", [&](Signal& g) {
             section_air_order(g, ORDER_TRANSFER);
             add_unit_to_signal(s, floats);
             g.value = static_cast<u8>(a);
         }},
        {"scouts of an airgroup to a cruiser", [&](Signal& g) {
             // The scouts of the airgroup are the same floatplane section, so the transfer passes
             // by the aircraft's class, whichever way the order names them.
             tf_air_order(g, ORDER_TRANSFER, SCOUT);
             g.value = static_cast<u8>(a);
         }},
        {"a strike by day", [&](Signal& g) {
             tf_air_order(g, ORDER_STRIKE, D_BOMBER);
         }},
        {"a submarine hunt by Benham", [&](Signal& g) {
             order_to(g, SIGNAL_HUNT_SUBMARINE, b);
         }},
        {"battery 2 on Kirishima", [&](Signal& g) {
             battery_on_enemy(g, 2);
         }},
        {"course east", [&](Signal& g) {
             g.code = SIGNAL_STEER_HEADING;
             g.direction = 4;
         }},
    };
    for (const Case& k : cases) {
        new_order();
        k.order(cs[s]);
        EXPECT_EQ(send(), 0) << k.what;
        EXPECT_EQ(order().state, SIGNAL_WAITING) << k.what;
        cs[s].state = SIGNAL_FREE;
    }
}

// Every one of these would read a ship or a section past its table. An
// order whose airgroup, battery or addressee byte names nothing is
// incomplete, but any fault the order's tests find is still the one reported.
TEST_F(Checking, BytesThatNameNoUnitSkipTheirTests) {
    struct Case {
        const char* what;
        std::function<void(Signal&)> order;
        int error;
    };
    const Case cases[] = {
        {"a transfer by an empty airgroup", [&](Signal& g) {
             tf_air_order(g, ORDER_TRANSFER, T_BOMBER);
             g.value = static_cast<u8>(a);
         }, ERR_AIRGROUP_EMPTY},
        {"a transfer of no section", [&](Signal& g) {
             section_air_order(g, ORDER_TRANSFER);
             g.value = static_cast<u8>(a);
         }, 0},
        {"a transfer to no ship", [&](Signal& g) {
             section_air_order(g, ORDER_TRANSFER);
             add_unit_to_signal(s, floats);
             // 250 is past the ships, so the landing test is left out and the order is accepted
             // with 0.
             g.value = 250;
         }, 0},
        {"a join of no force", [&](Signal& g) {
             g.code = SIGNAL_JOIN_SHIP;
             g.unit[0] = NONE;
         }, 0},
        {"a submarine hunt by Comsubpac", [&](Signal& g) {
             // Comsubpac is an addressee but no ship, so there are no depth charges to look up and
             // the order passes.
             order_to(g, SIGNAL_HUNT_SUBMARINE, COMSUBPAC);
         }, 0},
        {"a sub-force of Comsubpac", [&](Signal& g) {
             // The unit list is empty, so this refusal cannot come from a listed ship.
             order_to(g, SIGNAL_DETACH_KEEP_STATION, COMSUBPAC);
         }, ERR_SHIP_NAMES},
        {"an addressee that is no ship", [&](Signal& g) {
             order_to(g, SIGNAL_STEER_HEADING, 200);
         }, ERR_INCOMPLETE},
        {"a strike at night by an airgroup past the six", [&](Signal& g) {
             // Darkness wins over the bad airgroup number: the same order by day, in the next
             // case, gives the incomplete error.
             set_daylight(0);
             tf_air_order(g, ORDER_STRIKE, 200);
         }, ERR_TOO_DARK},
        {"a strike by day by an airgroup past the six", [&](Signal& g) {
             tf_air_order(g, ORDER_STRIKE, 200);
         }, ERR_INCOMPLETE},
        {"a battery past the three with nothing sighted", [&](Signal& g) {
             tf[us].n_sightings = 0;
             battery_on_enemy(g, 3);
         }, ERR_NO_ENEMY},
        {"a sub-force for an addressee that is no ship", [&](Signal& g) {
             order_to(g, SIGNAL_DETACH_KEEP_STATION, 200);
             add_unit_to_signal(s, b);
         }, ERR_SHIP_NAMES},
        {"a submarine hunt by an addressee that is no ship", [&](Signal& g) {
             order_to(g, SIGNAL_HUNT_SUBMARINE, 200);
         }, ERR_INCOMPLETE},
    };
    for (const Case& k : cases) {
        new_order();
        set_daylight(2);
        tf[us].n_sightings = 1;
        k.order(cs[s]);
        EXPECT_EQ(send(), k.error) << k.what;
        cs[s].state = SIGNAL_FREE;
    }
}

// Every order that puts aircraft in the air waits for flying time; the
// orders that keep them aboard or bring them home do not.
TEST_F(Checking, FlightOrdersAreRefusedOutsideFlyingTime) {
    // night_error is the answer expected in the dark; by day every order in the table passes,
    // which shows that the light alone decides.
    struct Case {
        int code, air_order, night_error;
    } cases[] = {
        {SIGNAL_KEEP_PATROL, 0, ERR_TOO_DARK},
        {SIGNAL_FAN_SEARCH, 0, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_STRIKE, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_ARMED_SEARCH, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_SCOUT, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_EVADE, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_TRANSFER, ERR_TOO_DARK},
        {SIGNAL_TF_AIR_ORDER, ORDER_STRIKE, ERR_TOO_DARK},
        {SIGNAL_TF_AIR_ORDER, ORDER_ARMED_SEARCH, ERR_TOO_DARK},
        {SIGNAL_TF_AIR_ORDER, ORDER_SCOUT, ERR_TOO_DARK},
        {SIGNAL_TF_AIR_ORDER, ORDER_EVADE, ERR_TOO_DARK},
        {SIGNAL_TF_AIR_ORDER, ORDER_TRANSFER, ERR_TOO_DARK},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_RECALL, 0},
        {SIGNAL_SECTION_AIR_ORDER, ORDER_REBASE, 0},
        {SIGNAL_TF_AIR_ORDER, ORDER_RECALL, 0},
        {SIGNAL_TF_AIR_ORDER, ORDER_REBASE, 0},
        {SIGNAL_PATROL_LEVEL, 0, 0},
        {SIGNAL_STEER_HEADING, 0, 0},
    };
    for (const Case& k : cases) {
        // Light 2 stands for day and 0 for night. Each order is sent in both, with all else equal,
        // so a different answer can only come from the light.
        for (int light : {2, 0}) {
            new_order();
            set_daylight(light);
            cs[s].code = static_cast<u8>(k.code);
            cs[s].air_order = static_cast<u8>(k.air_order);
            // Filled in for every code alike, so that no airgroup order can fail for an empty
            // group and hide the answer about the light.
            cs[s].airgroup = D_BOMBER;
            cs[s].value = static_cast<u8>(flag);  // a deck the dive bombers may land on
            if (k.code == SIGNAL_SECTION_AIR_ORDER) add_unit_to_signal(s, bombers);
            const int want = light == 0 ? k.night_error : 0;
            EXPECT_EQ(send(), want) << k.code << "/" << k.air_order << (light ? " by day" : " at night");
            EXPECT_EQ(order().state, want == 0) << k.code << "/" << k.air_order;
        }
    }
}

// Every attack needs an enemy in the force's picture; other orders do not.
TEST_F(Checking, AttacksAreRefusedWithNothingSighted) {
    // blind_error is the answer with no sighting; with one sighting every code passes.
    struct Case {
        int code, blind_error;
    } cases[] = {
        {SIGNAL_ENGAGE, ERR_NO_ENEMY},       {SIGNAL_BREAK_AWAY, ERR_NO_ENEMY},
        {SIGNAL_BATTERY_TARGET, ERR_NO_ENEMY}, {SIGNAL_BATTLE_EVEN, ERR_NO_ENEMY},
        {SIGNAL_BATTLE_LOSING, ERR_NO_ENEMY}, {SIGNAL_TORPEDO_ATTACK, ERR_NO_ENEMY},
        {86, 0},  // a code that orders nothing
        {SIGNAL_TURN_INTO_WIND, 0},          {SIGNAL_ASK_REPORTS, 0},
        {SIGNAL_STEER_HEADING, 0},
    };
    for (const Case& k : cases) {
        for (int sightings : {1, 0}) {
            new_order();
            tf[us].n_sightings = static_cast<u8>(sightings);
            cs[s].code = static_cast<u8>(k.code);
            cs[s].value = 1;  // a battery for the batteries' order
            add_unit_to_signal(s, enemy);
            const int want = sightings == 0 ? k.blind_error : 0;
            EXPECT_EQ(send(), want) << k.code << " with " << sightings << " sightings";
            EXPECT_EQ(order().state, want == 0) << k.code;
        }
    }
}

TEST_F(Checking, TheLastFailingTestIsReported) {
    // The tests go on after a failure, and a later error replaces an earlier one. T_BOMBER
    // therefore gives the empty-airgroup error, while D_BOMBER, which has a section, leaves the
    // darkness error standing.
    set_daylight(0);
    cs[s].code = SIGNAL_TF_AIR_ORDER;
    cs[s].air_order = ORDER_STRIKE;
    cs[s].airgroup = T_BOMBER;  // empty, and it is night: the airgroup test comes later
    EXPECT_EQ(send(), ERR_AIRGROUP_EMPTY);
    new_order();
    cs[s].code = SIGNAL_TF_AIR_ORDER;
    cs[s].air_order = ORDER_STRIKE;
    cs[s].airgroup = D_BOMBER;
    EXPECT_EQ(send(), ERR_TOO_DARK);
}

TEST_F(Checking, UnderRadioSilenceAnOrderBeyondSignalLampsNeedsLeave) {
    set_radio_silence(us);
    const std::string question = "permission to break radio silence with that signal sir (Y/N):";
    // asked and sent are 0 or 1. At a distance of 50 nothing is asked; at 51 the question comes,
    // and N leaves the order unsent while the check still returns 0, since a withheld order is no
    // error.
    struct Case {
        int range;
        const char* keys;
        int asked, sent;
    } cases[] = {{50, "", 0, 1}, {51, "N", 1, 0}, {51, "Y", 1, 1}};
    for (const Case& k : cases) {
        new_order();
        // The flagship stands at x 400, so Benham is put at 450, the last place within the limit,
        // and at 451, the first beyond it.
        warship[b].x = static_cast<i16>(400 + k.range);
        cs[s].code = SIGNAL_STEER_HEADING;
        cs[s].to = static_cast<u8>(b);
        EXPECT_EQ(send(k.keys), 0) << k.range;
        EXPECT_EQ(last_said.find(question) != std::string::npos, k.asked != 0) << last_said;
        EXPECT_EQ(order().state, k.sent) << k.range << k.keys;
        cs[s].state = SIGNAL_FREE;
    }

    // Comsubpac is reached only by radio, near or far.
    new_order();
    cs[s].code = SIGNAL_COMSUBPAC_STATUS;
    cs[s].to = COMSUBPAC;
    EXPECT_EQ(send("N"), 0);
    EXPECT_NE(last_said.find(question), std::string::npos);
    EXPECT_EQ(order().state, SIGNAL_FREE);

    // The question comes even for an order the checks then refuse.
    new_order();
    // 460 is 60 from the flagship, beyond the 50 that needs no leave, so the question is asked;
    // after the Y the lack of an enemy still refuses the order.
    warship[b].x = 460;
    tf[us].n_sightings = 0;
    cs[s].code = SIGNAL_BREAK_AWAY;
    cs[s].to = static_cast<u8>(b);
    EXPECT_EQ(send("Y"), ERR_NO_ENEMY);
    EXPECT_NE(last_said.find(question), std::string::npos);
    EXPECT_EQ(order().state, SIGNAL_FREE);

    // Without radio silence nothing is asked.
    reset_radio_silence(us);
    new_order();
    cs[s].code = SIGNAL_COMSUBPAC_STATUS;
    cs[s].to = COMSUBPAC;
    EXPECT_EQ(send(), 0);
    EXPECT_EQ(last_said, "");
    EXPECT_EQ(order().state, SIGNAL_WAITING);
}

TEST_F(Checking, TheRadioSilenceCommandIsCarriedOutAndNeverSent) {
    // The click leaves a code and a value in the signal and not a flag, so the check has to take
    // this command from the signal itself and then leave the slot free.
    click({{MC_RADIO_SILENCE, 1}});
    EXPECT_EQ(send(), 0);
    EXPECT_TRUE(test_radio_silence(us));
    EXPECT_EQ(order().state, SIGNAL_FREE);
    EXPECT_EQ(last_said, "");
    new_order();
    click({{MC_RADIO_SILENCE, 0}});
    EXPECT_EQ(send(), 0);
    EXPECT_FALSE(test_radio_silence(us));
    EXPECT_EQ(order().state, SIGNAL_FREE);
    EXPECT_EQ(last_said, "");
}

TEST_F(Checking, AnimationSpeedStaysWithinOneToTen) {
    animation_level = 9;
    // The same value is expected twice: the first click reaches the end of the scale, from 9 to
    // 10, and the second must stay there.
    for (int want : {10, 10}) {
        click({{MC_FASTER, 0}});
        EXPECT_EQ(send(), 0);
        EXPECT_EQ(animation_level, want);
    }
    // Clears the faster flag of the clicks above, so that the slower clicks are judged alone.
    default_flags();
    animation_level = 2;
    for (int want : {1, 1}) {
        click({{MC_SLOWER, 0}});
        EXPECT_EQ(send(), 0);
        EXPECT_EQ(animation_level, want);
    }
    EXPECT_EQ(order().state, SIGNAL_FREE);
}

TEST_F(Checking, TheDecisionCycleIsSetForTheSide) {
    click({{MC_DECISION_CYCLE, 30}});
    EXPECT_EQ(send(), 0);
    EXPECT_EQ(human_cycle[0], 30);
    EXPECT_EQ(human_cycle[1], 6);
    clock_mins = 12;
    // 12 minutes past the hour falls inside a 30 minute cycle, so no turn is due yet.
    EXPECT_EQ(human_turn_due(flag), 0);
    // A cycle of nothing is set too: the player then has a turn every round.
    default_flags();
    click({{MC_DECISION_CYCLE, 0}});
    EXPECT_EQ(send(), 0);
    EXPECT_EQ(human_cycle[0], 0);
    EXPECT_EQ(human_turn_due(flag), 1);
    EXPECT_EQ(order().state, SIGNAL_FREE);
}

TEST_F(Checking, QuitSaysWhetherResultsWillBeGiven) {
    // said is the whole printed text, with the key echoed as a capital. In the last case x is
    // passed over and the question waits for n.
    struct Case {
        int hour;
        const char* keys;
        const char* said;
        int over;
    } cases[] = {
        {ERR_POSITION_UNKNOWN, "Y", "Results will be given. Quit (Y/N): > Y ", 1},
        {ERR_POSITION_UNKNOWN, "N", "Results will be given. Quit (Y/N): > N ", 0},
        {ERR_SHIP_NAMES, "Y", "Illegal end - no results. Quit (Y/N): > Y ", 1},
        {ERR_SHIP_NAMES, "xn", "Illegal end - no results. Quit (Y/N): > N ", 0},
    };
    for (const Case& k : cases) {
        battle_over = 0;
        clock_hours = static_cast<i16>(k.hour);
        // Checks the ground the wording rests on: results are given from hour 10 on and not
        // before.
        ASSERT_EQ(ok_to_end(), k.hour >= 10);
        default_flags();
        click({{MC_QUIT, 0}});
        EXPECT_EQ(send(k.keys), 0);
        EXPECT_EQ(last_said, k.said);
        EXPECT_EQ(battle_over, k.over) << k.hour << k.keys;
    }
}

TEST_F(Checking, SaveIsAskedForTheEndOfTheRound) {
    for (char key : {'N', 'Y'}) {
        default_flags();
        click({{MC_SAVE, 0}});
        EXPECT_EQ(send(std::string(1, key)), 0);
        EXPECT_EQ(last_said, std::string("Save game at end of this round (Y/N): > ") + key + " ");
        // save_data is only the request from the click; save_flag is what the answer decides, and
        // N must leave it 0.
        EXPECT_EQ(save_flag, key == 'Y');
    }
    EXPECT_EQ(order().state, SIGNAL_FREE);
}

TEST_F(Checking, TheFirstCommandSetDecides) {
    // Three flags stand at once and only the quit question appears. Even with N answered the check
    // does not go on to the next command, and the animation level keeps its 1.
    click({{MC_QUIT, 0}, {MC_SAVE, 0}, {MC_FASTER, 0}});
    EXPECT_EQ(send("N"), 0);
    EXPECT_NE(last_said.find("Quit (Y/N):"), std::string::npos);
    EXPECT_EQ(last_said.find("Save game"), std::string::npos);
    EXPECT_EQ(animation_level, 1);
}

TEST_F(Checking, LookingAtAShipOutOfSightDrawsNothing) {
    warship[flag].heading = SE;
    // Set to the enemy beforehand, so the expectation below shows that a refused look goes back to
    // the flagship.
    look_ship = static_cast<i16>(enemy);
    click({{MC_LOOK_AT_SHIP, 0}, {MC_ENEMY_SHIP, enemy}});  // far beyond sight
    EXPECT_EQ(send(), ERR_POSITION_UNKNOWN);
    EXPECT_EQ(look_ship, flag);
    EXPECT_EQ(look_ship_dir, SE);
    EXPECT_EQ(new_look_dir, 255);

    new_order();
    csf_ship = 0;
    click({{MC_LOOK_AT_SHIP, 0}});  // no ship picked at all
    // Set by hand after the click, to a number outside the ships, so the check has to turn it down
    // before reading a ship by it.
    new_look_ship = 300;
    EXPECT_EQ(send(), ERR_POSITION_UNKNOWN);
}

}  // namespace

namespace {

TEST_F(Checking, ALookIsTakenFromTheFlagshipsSquare) {
    test::seed_dice(1);  // the look view's stars, clouds and sea
    warship[flag].heading = S;
    // look_ship_dir takes the heading of the ship looked from, here S, while look_dir takes the
    // direction clicked.
    click({{MC_LOOK_DIRECTION, NE}});
    EXPECT_EQ(send(), 0);
    EXPECT_EQ(look_ship, flag);
    EXPECT_EQ(look_ship_dir, S);
    EXPECT_EQ(look_x, 400);
    EXPECT_EQ(look_y, 400);
    EXPECT_EQ(look_dir, NE);

    // Towards a ship in sight: Astoria lies two squares east.
    new_order();
    click({{MC_LOOK_AT_SHIP, 0}, {MC_OWN_SHIP, a}});
    // A precondition: were Astoria out of sight, the check would answer with an unknown position,
    // as in the test before.
    ASSERT_TRUE(visible(flag, a));
    EXPECT_EQ(send(), 0);
    // No direction was clicked; E is worked out from Astoria's place, east of the flagship.
    EXPECT_EQ(look_dir, E);
    EXPECT_EQ(order().state, SIGNAL_FREE);
}

}  // namespace
