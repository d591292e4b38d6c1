"""The benchmark summary table read from JSON files of a finished run."""

import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench-summary.py")


def entry(name, **counters):
    item = {"name": name, "run_name": name, "run_type": "iteration"}
    item.update(counters)
    return item


class BenchSummaryTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.bench = os.path.join(self.tmp.name, "bench")
        self.json = os.path.join(self.tmp.name, "json")
        os.makedirs(self.bench)
        os.makedirs(self.json)

    def tearDown(self):
        self.tmp.cleanup()

    def program(self, name, benchmarks):
        path = os.path.join(self.bench, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        if benchmarks is not None:
            with open(os.path.join(self.json, name + ".json"), "w", encoding="utf-8") as f:
                json.dump({"context": {}, "benchmarks": benchmarks}, f)

    def table(self):
        done = subprocess.run(
            [sys.executable, SCRIPT, "--modules", "zuf_base,zuf_gui,gaugework", "--from", self.json, self.bench],
            capture_output=True, text=True, check=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.splitlines()

    def row(self, lines, benchmark):
        found = [line.split() for line in lines if benchmark in line.split()]
        self.assertEqual(len(found), 1, lines)
        return found[0]

    def test_status_against_goal(self):
        cases = [  # name, counters, ratio shown, goal shown, status
            ("Above", {"ratio": 1.25, "goal": 1.0, "ours_us": 4.0, "qt_us": 5.0}, "1.25", "1.00", "met"),
            ("Equal", {"ratio": 0.5, "goal": 0.5, "ours_us": 2.0, "map_us": 1.0}, "0.50", "0.50", "met"),
            ("Below", {"ratio": 0.79, "goal": 0.8, "ours_us": 1.0, "pixman_us": 0.79}, "0.79", "0.80", "NOT"),
            ("NoGoal", {"ratio": 3.0, "ours_ns": 1.0, "raw_ns": 3.0}, "3.00", "-", "no"),
        ]
        self.program("zuf_gui_CaseBench", [entry(name, **counters) for name, counters, *_ in cases])
        lines = self.table()
        for name, _, ratio, goal, status in cases:
            with self.subTest(name=name):
                row = self.row(lines, name)
                self.assertEqual(row[0], "zuf_gui")
                self.assertEqual(row[3:6], [ratio, goal, status])
        self.assertEqual(lines[-1], "2 of 3 goals met")

    def test_peer_named_by_time_counter_or_label(self):
        self.program("gaugework_PeerBench", [
            entry("ByCounter", ratio=1.0, goal=0.5, manager_us=1.0, map_us=1.0),
            dict(entry("ByLabel", ratio=1.0, goal=0.5), label="vs tar"),
            entry("Timed/3/iterations:3/manual_time", ratio=2.0, goal=0.5, ours_s=1.0, storescp_s=2.0),
            entry("PerItem/min_time:2.000/repeats:3", ratio=2.0, goal=0.5, muparser_ns_per_formula=2.0,
                  ours_ns_per_formula=1.0),
        ])
        lines = self.table()
        self.assertEqual(self.row(lines, "Timed/3")[2], "storescp")
        self.assertEqual(self.row(lines, "PerItem")[2], "muparser")
        self.assertEqual(self.row(lines, "ByCounter")[2], "map")
        self.assertEqual(self.row(lines, "ByLabel")[2:4], ["tar", "1.00"])

    def test_rows_sorted_by_module_and_without_peerless_benchmarks(self):
        self.program("zuf_gui_B", [entry("Gui", ratio=1.0, goal=1.0, ours_us=1.0, qt_us=1.0)])
        self.program("gaugework_A", [entry("Graph", ratio=1.0, goal=1.0, ours_us=1.0, set_us=1.0)])
        self.program("zuf_base_C", [entry("Alone", items_per_second=5.0),
                                    entry("Base", ratio=1.0, goal=1.0, ours_us=1.0, raw_us=1.0)])
        lines = self.table()
        self.assertEqual([line.split()[0] for line in lines[1:-1]], ["gaugework", "zuf_base", "zuf_gui"])
        self.assertFalse(any("Alone" in line for line in lines))
        self.assertEqual(lines[-1], "3 of 3 goals met")

    def test_median_of_repetitions_is_used(self):
        runs = [entry("Rep", ratio=r, goal=1.0, ours_us=1.0, qt_us=r) for r in (0.5, 2.0, 0.6)]
        median = dict(entry("Rep", ratio=0.6, goal=1.0, ours_us=1.0, qt_us=0.6),
                      run_type="aggregate", aggregate_name="median")
        mean = dict(entry("Rep", ratio=1.03, goal=1.0, ours_us=1.0, qt_us=1.03),
                    run_type="aggregate", aggregate_name="mean")
        self.program("zuf_base_RepBench", runs + [mean, median])
        lines = self.table()
        self.assertEqual(self.row(lines, "Rep")[3:6], ["0.60", "1.00", "NOT"])
        self.assertEqual(lines[-1], "0 of 1 goals met")

    def test_failures_are_listed_and_never_counted_as_met(self):
        self.program("zuf_base_Skipped", [dict(entry("Stopped"), error_occurred=True,
                                               error_message="the two sides disagree")])
        self.program("zuf_base_Crashed", None)
        with open(os.path.join(self.json, "zuf_base_Damaged.json"), "w", encoding="utf-8") as f:
            f.write('{"benchmarks": [')
        self.program("zuf_base_Damaged", None)
        lines = self.table()
        self.assertIn("ERROR: the two sides disagree", " ".join(self.row(lines, "Stopped")))
        self.assertIn("ERROR: program no JSON output", " ".join(self.row(lines, "Crashed")))
        self.assertIn("ERROR: program no JSON output", " ".join(self.row(lines, "Damaged")))
        self.assertEqual(lines[-1], "0 of 0 goals met")


if __name__ == "__main__":
    unittest.main()
