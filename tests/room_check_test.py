#!/usr/bin/env python3
"""The room check's own cases: the configuration stops where a target links a room it may
not, and the include check refuses what it is to refuse (tests/rooms/).

usage: room_check_test.py CMAKE SCRATCH_DIR
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOMS = os.path.join(HERE, "rooms")
CHECK = os.path.join(HERE, "..", "cmake", "check_includes.py")
CMAKE, SCRATCH = sys.argv[1], sys.argv[2]


def configure(case):
    build = os.path.join(SCRATCH, case)
    return subprocess.run([CMAKE, "-S", ROOMS, "-B", build, f"-DCASE={case}"], capture_output=True, text=True)


class Configuration(unittest.TestCase):
    def test_stops_where_a_room_is_used_unannounced(self):
        cases = {
            "undeclared-user": r"stray \(in .*\) links the room above but is neither a room nor declared",
            "unnamed-room": "the room side may not use above: it does not name it",
        }
        for case, message in cases.items():
            with self.subTest(case=case):
                run = configure(case)
                self.assertNotEqual(run.returncode, 0)
                self.assertRegex(" ".join((run.stdout + run.stderr).split()), message)

    def test_goes_on_where_every_user_is_declared(self):
        run = configure("sound")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


class Includes(unittest.TestCase):
    def test_refuses_climbing_unused_rooms_and_kept_headers(self):
        # A header is public by its path in its room's folder, not by its name alone.
        tree = os.path.join(ROOMS, "includes")
        run = subprocess.run([sys.executable, CHECK, tree, os.path.join(tree, "rooms.json")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.splitlines(), [
            'high/Faulty.cpp: #include "../low/Shown.h": a relative include: name the header by its room\'s folder',
            'high/Faulty.cpp: #include "low/Kept.h": Kept.h is kept to low/ (not among its public headers)',
            'high/Faulty.cpp: #include "low/other/Shown.h": other/Shown.h is kept to low/ (not among its public headers)',
            'high/Faulty.cpp: #include "low/part/Kept.h": part/Kept.h is kept to low/ (not among its public headers)',
            'lone/Faulty.cpp: #include "low/Shown.h": the room in lone/ does not use low/',
            "5 include(s) refused",
        ])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
