#!/usr/bin/env python3
"""Checks that every mutable global of the game is in its module's state list.

    state_census.py BUILD_DIR SOURCE_DIR

Reads the symbol tables of the game's objects (BUILD_DIR/CMakeFiles/
tarvik_game.dir) and finds the variables that live in writable data, then
compares them with the names each module lists with TARVIK_STATE(...) and
with the lists named in src/core/state_list.cpp. A function's own statics
are its scratch and are not asked for. (The other way round the compiler
checks: a constant cannot be listed, and an optimised build may drop a
listed variable it finds no use for.) Exit 0 when all agree; otherwise the
differences are printed and the exit code is 1.
"""
import pathlib
import re
import subprocess
import sys

WRITABLE = re.compile(r"^\.(bss|data)(\.|$)")
READ_ONLY = re.compile(r"\.rel\.ro")
TOOL_SYMBOL = re.compile(r"^(__asan|__odr_asan|__ubsan|\.L|_GLOBAL__|DW\.ref|guard variable|typeinfo|vtable)")


def writable_variables(obj):
    out = subprocess.run(["objdump", "-t", "-C", str(obj)], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        # address, flags, section, size, name
        m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(.*)$", line)
        if not m:
            continue
        flags, section, name = m.groups()
        if "O" not in flags or not WRITABLE.match(section) or READ_ONLY.search(section):
            continue
        name = name.replace("(anonymous namespace)::", "")
        if TOOL_SYMBOL.match(name) or "(" in name:
            continue
        if not name.startswith("tarvik::") or name.startswith("tarvik::platform::"):
            continue
        names.add(name[len("tarvik::"):])
    return names


def main():
    build, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    objects = build / "CMakeFiles" / "tarvik_game.dir"
    registered = set(re.findall(r"&(\w+_state)\b", (source / "src/core/state_list.cpp").read_text()))
    faults = []
    found_any = False
    for obj in sorted(objects.rglob("*.cpp.o")):
        found_any = True
        rel = obj.relative_to(objects).as_posix()[: -len(".o")]
        cpp = source / rel
        if not cpp.exists():
            continue
        text = cpp.read_text()
        listed = set(re.findall(r"TARVIK_STATE\((\w+)\)", text))
        lists = re.findall(r"const StateList (\w+_state) = state_list", text)
        have = writable_variables(obj) - {f"{n}" for n in lists}
        for name in sorted(have - listed):
            faults.append(f"{rel}: {name} is mutable but not in the module's state list")
        if (have or listed) and not lists:
            faults.append(f"{rel}: holds state but defines no state list")
        for name in lists:
            if name not in registered:
                faults.append(f"{rel}: {name} is not in the table of src/core/state_list.cpp")
    if not found_any:
        faults.append(f"no objects under {objects}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
