#!/usr/bin/env python3
"""Tests of scripts/trace_compare on small traces: a run missing from one
side, a run that differs and the date reads it may drop must each fail the
comparison unless the command line names that run."""

import os
import subprocess
import sys
import tempfile
import unittest

COMPARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "trace_compare")

BASE = """\
a.one 0.000000 cells 4 5 0 7  01-01-93
a.one 1.000000 wait 1.000000
b.two 0.000000 date 01-01-1993
b.two 0.000000 poll 0.502000 none
c.three 0.000000 sound 0 175.000000 4.000000 0.000000 0.000000 at 0.0
"""


class TraceCompareTest(unittest.TestCase):
    def compare(self, base, new, *options):
        with tempfile.TemporaryDirectory() as d:
            paths = []
            for name, text in (("base", base), ("new", new)):
                paths.append(os.path.join(d, name))
                with open(paths[-1], "w") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, COMPARE, *paths, *options],
                                 capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_identical_traces_pass(self):
        self.assertEqual(self.compare(BASE, BASE)[0], 0)

    def test_a_run_on_one_side_only_fails_unless_allowed(self):
        without = "".join(l + "\n" for l in BASE.splitlines() if not l.startswith("c.three"))
        for base, new, side in ((BASE, without, "BASELINE"), (without, BASE, "NEW")):
            status, out = self.compare(base, new)
            self.assertEqual(status, 1)
            self.assertIn(f"ONLY IN {side} c.three", out)
            self.assertEqual(self.compare(base, new, "--allow-only-in=x.y,c.three")[0], 0)
            self.assertEqual(self.compare(base, new, "--allow-only-in=a.one")[0], 1)

    def test_differences_fail_unless_the_run_is_allowed(self):
        new = BASE.replace("wait 1.000000", "wait 2.000000")
        status, out = self.compare(BASE, new)
        self.assertEqual(status, 1)
        self.assertIn("DIFFERS a.one", out)
        self.assertEqual(self.compare(BASE, new, "--allow-differ=a.one")[0], 0)
        self.assertEqual(self.compare(BASE, new, "--allow-differ=b.two")[0], 1)

    def test_date_reads_are_dropped_only_where_named(self):
        new = BASE.replace("b.two 0.000000 date 01-01-1993\n", "")
        new += "a.one 1.000000 date 01-02-1993\n"
        self.assertEqual(self.compare(BASE, new)[0], 1)
        self.assertEqual(self.compare(BASE, new, "--drop-date-reads")[0], 0)
        self.assertEqual(self.compare(BASE, new, "--drop-date-reads=a.one,b.two")[0], 0)
        status, out = self.compare(BASE, new, "--drop-date-reads=b.two")
        self.assertEqual(status, 1)
        self.assertIn("DIFFERS a.one", out)
        self.assertNotIn("DIFFERS b.two", out)
        with tempfile.NamedTemporaryFile("w", suffix=".list") as names:
            names.write("# the runs allowed their date reads\na.one\nb.two\n")
            names.flush()
            self.assertEqual(self.compare(BASE, new, f"--drop-date-reads=@{names.name}")[0], 0)

    def test_a_bad_command_line_is_status_2(self):
        self.assertEqual(self.compare(BASE, BASE, "--bogus")[0], 2)
        self.assertEqual(self.compare(BASE, BASE, "--allow-only-in")[0], 2)


if __name__ == "__main__":
    unittest.main()
