#!/usr/bin/env python3
"""Tests of scripts/check_floors on small trees made for each case: the
checker must pass a clean house and name every wrong include it is shown."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_floors")

FLOORS = """\
src/calendar src/platform
src/platform/terminal src/platform/headless
src/ui
src/commands   # not made in most trees: a floor yet to come is no fault
src/testkit
src/main.cc bench
test only: src/testkit
tests may also include: src/testkit src/platform/headless
unlisted folders: error
"""

# A house where every include points down, with the kinds of include the
# checker must pass over: a system header, a library's, one by the name
# within its own folder, a test reaching for the test kit and the in-memory
# platform, a file including one of its own floor.
CLEAN = {
    "src/calendar/dates.h": "#include <cstdint>\n",
    "src/calendar/dates.cc": '#include "calendar/dates.h"\n#include "dates.h"\n',
    "src/platform/key.h": "",
    "src/platform/console.h": '#include "platform/key.h"\n',
    "src/platform/key_test.cc": '#include "gtest/gtest.h"\n'
                                '#include "platform/headless/screen.h"\n'
                                '#include "testkit/run.h"\n',
    "src/platform/terminal/curses.h": '#include "platform/console.h"\n',
    "src/platform/headless/screen.h": '#include "platform/console.h"\n',
    "src/ui/field.h": '#include "calendar/dates.h"\n#include "platform/key.h"\n',
    "src/testkit/run.h": '#include "ui/field.h"\n#include "platform/headless/screen.h"\n',
    "src/main.cc": '#include "ui/field.h"\n#include "platform/terminal/curses.h"\n',
    "bench/bench.cc": '#include "platform/headless/screen.h"\n',
}


def check(files, floors=FLOORS):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {"src/FLOORS": floors, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()


class CheckFloorsTest(unittest.TestCase):
    def test_a_clean_house_passes(self):
        self.assertEqual(check(CLEAN), (0, ["check_floors: every include points down"]))

    def test_each_wrong_include_is_named_with_its_line_and_both_floors(self):
        cases = [
            ("up a floor", {"src/platform/key.h": '// keys\n#include "ui/field.h"\n'},
             'src/platform/key.h:2: includes "ui/field.h": '
             "src/platform may not include src/ui, a floor above it"),
            ("from the ground to a device of its own",
             {"src/platform/key.h": '#include "platform/terminal/curses.h"\n'},
             'src/platform/key.h:1: includes "platform/terminal/curses.h": '
             "src/platform may not include src/platform/terminal, a floor above it"),
            ("sideways on the ground", {"src/calendar/dates.h": '#include "platform/key.h"\n'},
             'src/calendar/dates.h:1: includes "platform/key.h": '
             "src/calendar may not include src/platform: they share a floor"),
            ("between the two platforms",
             {"src/platform/headless/screen.h": '#include "platform/terminal/curses.h"\n'},
             'src/platform/headless/screen.h:1: includes "platform/terminal/curses.h": '
             "src/platform/headless may not include src/platform/terminal: they share a floor"),
            ("the test kit from the program", {"src/main.cc": '#include "testkit/run.h"\n'},
             'src/main.cc:1: includes "testkit/run.h": '
             "src/main.cc may not include src/testkit: only tests include it"),
            ("a test reaching above its floor",
             {"src/calendar/dates_test.cc": '#include "ui/field.h"\n'},
             'src/calendar/dates_test.cc:1: includes "ui/field.h": '
             "src/calendar may not include src/ui, a floor above it"),
            ("a folder on no floor", {"src/extras/more.h": ""},
             "src/extras/more.h: stands on no floor of src/FLOORS"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                self.assertEqual(check({**CLEAN, **change}), (1, [fault]))

    def test_a_folder_on_no_floor_passes_while_the_floors_say_ignore(self):
        floors = FLOORS.replace("unlisted folders: error", "unlisted folders: ignore")
        files = {**CLEAN, "src/old/app.h": '#include "ui/field.h"\n',
                 "src/ui/field.h": '#include "old/app.h"\n'}
        self.assertEqual(check(files, floors)[0], 0)

    def test_a_circle_between_folders_of_one_floor_is_named(self):
        files = {**CLEAN, "src/ui/edit/line.h": '#include "ui/pick/list.h"\n',
                 "src/ui/pick/list.h": "\n#include \"ui/edit/line.h\"\n"}
        code, lines = check(files)
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["include circle between src/ui/edit, src/ui/pick: "
                                 "src/ui/edit/line.h:1 (src/ui/edit -> src/ui/pick); "
                                 "src/ui/pick/list.h:2 (src/ui/pick -> src/ui/edit)"])

    def test_an_include_allowed_for_now_passes_until_it_is_gone(self):
        allowed = FLOORS + "allowed for now: src/platform/key.h -> src/ui/field.h\n"
        wrong = {**CLEAN, "src/platform/key.h": '#include "ui/field.h"\n'}
        self.assertEqual(check(wrong, allowed)[0], 0)
        self.assertEqual(check(CLEAN, allowed),
                         (1, ["src/FLOORS:10: src/platform/key.h no longer includes "
                              "src/ui/field.h; remove the line"]))
        down = FLOORS + "allowed for now: src/ui/field.h -> src/platform/key.h\n"
        self.assertEqual(check(CLEAN, down),
                         (1, ["src/FLOORS:10: src/ui/field.h -> src/platform/key.h is no "
                              "fault; remove the line"]))

    def test_a_line_of_the_floors_it_cannot_read_is_a_fault(self):
        for line in ["unlisted folders: maybe", "tests only: src/testkit",
                     "src/ui"]:
            with self.subTest(line):
                code, lines = check(CLEAN, FLOORS + line + "\n")
                self.assertEqual(code, 1)
                self.assertTrue(lines[0].startswith("src/FLOORS:10: "), lines)


if __name__ == "__main__":
    unittest.main()
