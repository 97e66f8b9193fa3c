#!/usr/bin/env python3
"""Writes data/tvk.mnu, the Signal Book's order menus, from the tree below.

    python3 tools/make_menu.py data/tvk.mnu

Menus are named here and numbered by their place in the file, as the game
reads them; a menu of more than 13 lines becomes a run of pages. Each line is
(text, special menu, next menu, menu code, parameter); a special or next menu
is a menu's name, 0 for none, BACK (254: the menu kept on the stack) or DONE
(255: the order is complete).
"""
import sys

BACK, DONE = 254, 255
PAGE = 13

DIRS = ["W", "NW", "N", "NE", "E", "SE", "S", "SW"]
# Bearings relative to the guide's heading: 0 ahead, clockwise.
RELATIVE = ["ahead", "starboard bow", "starboard", "starboard qtr",
            "astern", "port qtr", "port", "port bow"]
# The nine named places, in their fixed order (the island first).
PLACES = ["Tarvik", "Point Able", "Point Baker", "Point Charlie", "Point Dog",
          "Point Easy", "Point Fox", "Point George", "Point How"]
AIRGROUPS = ["CAP", "ASP", "SCOUT", "T_BOMBER", "D_BOMBER", "R_BOMBER"]
SHIP_TYPES = ["carriers", "escort carriers", "seaplane carriers", "battleships",
              "heavy cruisers", "light cruisers", "destroyers", "transports"]

# Run-time and reference menus, built by the game behind the file's menus.
OTHER_TF, SUB_TF, OWN_SHIPS, SECTIONS, ENEMY = 80, 81, 82, 86, 96
REF_US_SHIPS, REF_JP_SHIPS, REF_US_AIR, REF_JP_AIR, REF_US_GUNS, REF_JP_GUNS = 47, 59, 71, 73, 75, 77

menus = []  # (name, title, lines)


def menu(name, title, lines):
    menus.append((name, title, lines))


def directions(routine, nxt, names=DIRS):
    return [(n, 0, nxt, routine, d) for d, n in enumerate(names)]


# --- the root: whom the order goes to, or a command -----------------------
menu("root", "the root menu", [
    ("Task force", 0, "tf", 38, 0),
    ("Other force", OTHER_TF, "tf", 8, 0),
    ("Sub force", SUB_TF, "tf", 15, 0),
    ("Ship", OWN_SHIPS, "ship", 29, 0),
    ("Flagship", 0, "ship", 38, 0),
    ("Air", 0, "air", 38, 0),
    ("Submarines", 0, "subs", 7, 0),
    ("Look", 0, "look", 0, 0),
    ("Game", 0, "game", 0, 0),
    ("[Reference]", 0, "reference", 0, 0),
    ("Abandon ship", 0, DONE, 1, 0),
])

# --- sector chain: a row count then a column count, or a named place -------
# Opened as a special menu; it returns to the menu kept by its opener.
menu("sector", "a sector", [
    ("North", "count", "east_west", 102, 1),
    ("South", "count", "east_west", 102, 0),
] + [(p, 0, BACK, 103, k) for k, p in enumerate(PLACES)])
menu("east_west", "the column of a sector", [
    ("East", "count", BACK, 104, 1),
    ("West", "count", BACK, 104, 0),
])
# Counts up to 25 fill two pages; a count of 26 would only reach the map's
# edge row or column.
menu("count", "a count of sectors", [(str(n), 0, BACK, 105, n) for n in range(26)])

# Directions as the last word of an order, and as a special menu.
menu("dir_done", "a direction ending the order", directions(100, DONE))
menu("dir_back", "a direction", directions(100, BACK))

# --- task-force orders (to the flagship of a force) -------------------------
menu("tf", "task-force orders", [
    ("steer", 0, "steer", 0, 0),
    ("speed", 0, "speed", 28, 0),
    ("formation", 0, "formation", 0, 0),
    ("station", 0, "station", 19, 0),
    ("join", 0, "join", 0, 0),
    ("go to", "sector", DONE, 17, 0),
    ("intercept at", "sector", "dir_done", 18, 0),
    ("attack at", "sector", "dir_done", 14, 0),
    ("retire", 0, "retire", 23, 0),
    ("cancel request", 0, DONE, 39, 0),
    ("air", 0, "air", 0, 0),
    ("report", 0, DONE, 21, 0),
    ("return aircraft", 0, DONE, 16, 0),
])
menu("steer", "steering", [
    ("for", "sector", DONE, 26, 0),
    ("heading", 0, "dir_done", 27, 0),
    ("course", 0, "dir_done", 20, 0),
])
menu("speed", "task-force speed", [
    ("full", 0, DONE, 91, 248),
    ("three quarters", 0, DONE, 91, 247),
] + [("%d knots" % k, 0, DONE, 91, k) for k in (5, 8, 10, 12, 15, 18, 20, 25, 30)])
menu("formation", "formation", [
    ("cruising", 0, DONE, 24, 0),
    ("line of bearing", 0, "dir_done", 25, 0),
])
# A station bearing: the first page absolute, the second relative to the
# guide's heading.
menu("station", "a station bearing", directions(43, "distance") + directions(44, "distance", RELATIVE))
menu("distance", "a station distance", [
    ("at %d on" % d, OWN_SHIPS, DONE, 42, d) for d in (2, 4, 6, 8, 12, 16, 20)])
menu("join", "joining", [
    ("us", 0, DONE, 9, 0),
    ("force", OTHER_TF, DONE, 58, 0),
])
# By a retire point on the map's edge (its row picked here), or at once.
menu("retire", "retiring", [
    ("now", 0, DONE, 22, 0),
    ("by row north", "count", DONE, 102, 1),
    ("by row south", "count", DONE, 102, 0),
])

# --- air orders (to the flagship of a force) --------------------------------
menu("air", "air orders", [
    ("airgroup", 0, "airgroup", 60, 0),
    ("arm airgroup", 0, "arm_airgroup", 62, 0),
    ("section", SECTIONS, "air_order", 61, 0),
    ("arm section", SECTIONS, "load", 63, 0),
    ("stand down", 0, DONE, 70, 0),
    ("patrol", 0, "patrol", 79, 0),
    ("warn of", 0, "warning_kind", 75, 0),
    ("clear warning of", 0, "warning_kind", 76, 0),
    ("attack", 0, "yes_no", 11, 0),
    ("carrier turns", 0, "yes_no", 12, 0),
    ("search to", 0, "dir_done", 10, 0),
    ("fan search", "dir_back", "fan_depth", 13, 0),
    ("move sections", 0, "move_to", 74, 0),
])
menu("airgroup", "the airgroup of an air order", [
    (g, 0, "air_order", 106, k) for k, g in enumerate(AIRGROUPS)])
menu("arm_airgroup", "the airgroup to arm", [
    (g, 0, "load", 106, k) for k, g in enumerate(AIRGROUPS)])
menu("air_order", "an air order", [
    ("strike", 0, "strike", 81, 0),
    ("armed search", "sector", "second", 82, 0),
    ("scout", "sector", "second", 83, 0),
    ("evade", "sector", "minutes", 84, 0),
    ("recall", 0, DONE, 64, 0),
    ("report", 0, DONE, 69, 0),
    ("transfer to", OWN_SHIPS, DONE, 88, 0),
    ("rebase to", OWN_SHIPS, DONE, 89, 0),
    ("transfer to force", OTHER_TF, DONE, 85, 0),
    ("rebase to force", OTHER_TF, DONE, 86, 0),
])
menu("strike", "what a strike attacks", [
    ("ships at", "sector", "second", 87, 0),
    ("submarines at", "sector", "second", 87, 1),
    ("land at", "sector", "second", 87, 2),
    ("the island", 0, DONE, 46, 2),
])
menu("second", "a second sector", [
    ("[one sector]", 0, DONE, 0, 0),
    ("then", "sector", DONE, 0, 0),
])
menu("minutes", "how long", [
    ("for %d minutes" % m, 0, DONE, 30, m) for m in (30, 60, 90)])
menu("load", "what to arm for", [
    ("for ships", 0, DONE, 78, 0),
    ("for submarines", 0, DONE, 78, 1),
    ("for land", 0, DONE, 78, 2),
])
menu("patrol", "the patrol airgroup", [
    ("CAP", 0, "patrol_order", 106, 0),
    ("ASP", 0, "patrol_order", 106, 1),
])
menu("patrol_order", "a patrol order", [
    ("keep up", 0, DONE, 71, 0),
    ("stop", 0, DONE, 73, 0),
    ("level", 0, "level", 72, 0),
])
menu("level", "sections on patrol", [
    ("%d sections" % n if n != 1 else "1 section", 0, DONE, 105, n) for n in range(7)])
menu("warning_kind", "what threatens", [
    ("aircraft at", "sector", DONE, 80, 3),
    ("warships at", "sector", DONE, 80, 0),
])
menu("yes_no", "allowed or not", [
    ("allowed", 0, DONE, 30, 1),
    ("forbidden", 0, DONE, 30, 0),
])
menu("fan_depth", "the depth of a fan search", [
    ("%d miles" % (10 * d), 0, DONE, 42, d) for d in (5, 10, 15, 20, 25)])
menu("move_to", "the airgroup sections move to", [
    (g, SECTIONS, "move_more", 106, k) for k, g in enumerate(AIRGROUPS)])
menu("move_more", "more sections to move", [
    ("[done]", 0, DONE, 0, 0),
    ("and", SECTIONS, "move_more", 0, 0),
])

# --- orders to one ship ---------------------------------------------------
menu("ship", "orders to a ship", [
    ("engage", ENEMY, DONE, 33, 0),
    ("torpedo attack", ENEMY, DONE, 40, 0),
    ("battery", 0, "battery", 35, 0),
    ("break away", 0, DONE, 34, 0),
    ("battle", 0, "battle", 0, 0),
    ("station", 0, "station", 31, 0),
    ("rejoin formation", 0, DONE, 56, 0),
    ("turn into wind", 0, DONE, 96, 0),
    ("hunt submarine", OWN_SHIPS, "hunt", 57, 0),
    ("report", 0, "report", 0, 0),
    ("take the flag", 0, DONE, 93, 0),
    ("give flag to", OWN_SHIPS, DONE, 95, 0),
    ("detach", OWN_SHIPS, "detach", 32, 0),
])
menu("battery", "a battery", [
    ("%d at" % (k + 1), ENEMY, DONE, 30, k) for k in range(3)])
menu("battle", "the run of a surface battle", [
    ("even", 0, DONE, 36, 0),
    ("losing", 0, DONE, 37, 0),
])
menu("hunt", "the bearing of a submarine", [
    ("bearing", "dir_back", "minutes", 0, 0),
])
menu("report", "reports asked for", [
    ("position", 0, DONE, 41, 1),
    ("sightings", 0, DONE, 41, 2),
    ("damage", 0, DONE, 41, 4),
    ("sectors", 0, DONE, 41, 8),
    ("all", 0, DONE, 41, 15),
])
menu("detach", "a sub-task-force", [
    ("[keep station]", 0, DONE, 0, 0),
    ("and", OWN_SHIPS, "detach", 0, 0),
    ("to retire", 0, "detach_retire", 0, 0),
])
menu("detach_retire", "the direction to retire in", directions(44, DONE))

# --- COMSUBPAC ---------------------------------------------------------
menu("subs", "requests to COMSUBPAC", [
    ("patrol", 0, "sub_orders", 50, 0),
    ("targets", 0, "sub_targets", 51, 0),
])
menu("sub_orders", "submarine orders", [
    ("attack any at", "sector", "second", 52, 1),
    ("capital ships at", "sector", "second", 52, 2),
    ("and rescue at", "sector", "second", 52, 3),
])
menu("sub_targets", "a ship type", [
    (t, 0, "yes_no", 101, k) for k, t in enumerate(SHIP_TYPES)])

# --- commands ---------------------------------------------------------
menu("look", "looking out", directions(2, DONE) + [
    ("at own ship", OWN_SHIPS, DONE, 3, 0),
    ("at enemy ship", ENEMY, DONE, 3, 0),
])
menu("game", "game commands", [
    ("save", 0, DONE, 5, 0),
    ("quit", 0, DONE, 4, 0),
    ("faster", 0, DONE, 47, 0),
    ("slower", 0, DONE, 48, 0),
] + [("cycle %d minutes" % m, 0, DONE, 49, m) for m in (6, 12, 30, 60)] + [
    ("radio silence on", 0, DONE, 6, 1),
    ("radio silence off", 0, DONE, 6, 0),
])
menu("reference", "reference lists", [
    ("[US warships]", REF_US_SHIPS, 0, 0, 0),
    ("[IJN warships]", REF_JP_SHIPS, 0, 0, 0),
    ("[US aircraft]", REF_US_AIR, 0, 0, 0),
    ("[IJN aircraft]", REF_JP_AIR, 0, 0, 0),
    ("[US weapons]", REF_US_GUNS, 0, 0, 0),
    ("[IJN weapons]", REF_JP_GUNS, 0, 0, 0),
])


def main(path):
    # Number the pages: a long menu takes consecutive numbers.
    number, pages = {}, []
    for name, title, lines in menus:
        number[name] = len(pages)
        chunks = [lines[i:i + PAGE] for i in range(0, len(lines), PAGE)]
        for k, chunk in enumerate(chunks):
            pages.append((title, chunk, k + 1 < len(chunks), k > 0))

    def ref(m):
        return number[m] if isinstance(m, str) else m

    out = ["Tarvik menu file: the order menus of the Signal Book.",
           "Each menu: its number, its count of lines, whether a next page and a last page",
           "exist, then its lines: the text in double quotes, the special menu, the next menu",
           "(back to the kept menu, or the order is complete), the menu code and its parameter.",
           ""]
    for m, (title, chunk, nxt, last) in enumerate(pages):
        out.append("menu number %d entries %d next page %d last page %d" % (m, len(chunk), nxt, last))
        out.append("  " + title.replace("-", " "))
        for text, special, next_menu, routine, parameter in chunk:
            assert len(text) <= 20 and '"' not in text, text
            out.append('  %-22s %3d %3d %3d %3d' % ('"%s"' % text, ref(special), ref(next_menu),
                                                     routine, parameter))
        out.append("")
    out.append("menu number 255")
    assert len(pages) <= 47, len(pages)
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    total = sum(len(c) for _, c, _, _ in pages)
    print("%d menus, %d lines" % (len(pages), total))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/tvk.mnu")
