#!/usr/bin/env python3
"""Checks the includes of the program's sources against its rooms (build/rooms.json).

A file includes a header of its own folder by its name, and any other folder's by the
folder's path ("design/Document.h"). Refused: a relative include that climbs out of its
folder ("../"), an include of a room the file's room does not use, and an include of a
header that its room keeps to itself. Tests, benchmarks and fuzz targets may use any room;
the tests may include any header (they look inside what they test), the others only the
public ones. Exits 1 with every refusal listed.

usage: check_includes.py SOURCE_DIR ROOMS_JSON
"""
import json
import os
import re
import sys

USERS = {"tests": "any header", "bench": "public headers", "fuzz": "public headers", "tools": "public headers"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(source_dir, rooms_json):
    with open(rooms_json, encoding="utf-8") as f:
        rooms = json.load(f)["rooms"]
    folder_of = {room: info["folder"] for room, info in rooms.items()}
    # A folder may hold several rooms (the program and its window's library): it may use
    # what any of them uses, and shows what any of them shows.
    uses, public = {}, {}
    for room, info in rooms.items():
        folder = info["folder"]
        uses.setdefault(folder, set()).update(folder_of[used] for used in info["uses"] if used in folder_of)
        public.setdefault(folder, set()).update(info["headers"])
    room_folders = set(public)
    problems = []
    for top in sorted(room_folders | set(USERS)):
        for root, folders, names in os.walk(os.path.join(source_dir, top)):
            if "rooms.json" in names:
                folders[:] = []  # a tree of rooms of its own: the check's own test
                continue
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                where = os.path.relpath(path, source_dir).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for include in INCLUDE.findall(text):
                    problem = judge(where, top, include, room_folders, uses, public)
                    if problem:
                        problems.append(f"{where}: #include \"{include}\": {problem}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) refused" if problems else "every include keeps to its rooms")
    return 1 if problems else 0


def judge(where, top, include, room_folders, uses, public):
    if include.startswith("../") or "/../" in include:
        return "a relative include: name the header by its room's folder"
    if "/" not in include:
        return None  # beside the file, or the compiler says so
    folder = next((f for f in room_folders if include.startswith(f + "/")), None)
    if folder is None or folder == top:
        return None  # not a room's header, or the file's own room's
    header = include[len(folder) + 1:]  # its path in its room's folder: "window/Unit1.h" in ui/
    if top in USERS:
        if USERS[top] == "any header" or header in public[folder]:
            return None
        return f"{header} is kept to {folder}/ (not among its public headers)"
    if folder not in uses.get(top, set()):
        return f"the room in {top}/ does not use {folder}/"
    if header not in public[folder]:
        return f"{header} is kept to {folder}/ (not among its public headers)"
    return None


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
