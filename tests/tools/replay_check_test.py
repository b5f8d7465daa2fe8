#!/usr/bin/env python3
"""The native-against-node replay check, run on stand-in programs that write given event logs."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "replay_check.sh")

LOG = [
    '{"t": 0.0, "type": "run", "action": "start", "seed": 1}',
    '{"t": 0.5, "type": "sound", "name": "click"}',
    '{"t": 9.0, "type": "autoplay", "fight": 1, "win": true, "objects": 253, "menu_objects": 251}',
    '{"t": 9.0, "type": "run", "action": "end", "wall_seconds": 1.2, "rss_kb": 20000}',
]

# Each case: what the node program's log is (the native one writes LOG), the exit code the check
# must give, and a text its message must hold.
CASES = [
    ("the_same_log_in_another_key_order_with_other_machine_figures_passes",
     [LOG[0].replace('"t": 0.0, "type": "run"', '"type": "run", "t": 0.0'), LOG[1],
      LOG[2].replace("253", "260").replace("251", "250"),
      LOG[3].replace("1.2", "13.5").replace("20000", "41000")], 0, "the same 4 events"),
    ("a_sound_that_differs_fails_naming_the_line_and_both_sides",
     [LOG[0], LOG[1].replace("click", "coin"), LOG[2], LOG[3]], 1,
     'from line 2:\n  native: {"name": "click"'),
    ("a_game_time_that_differs_in_its_last_digit_fails",
     [LOG[0], LOG[1].replace("0.5", "0.5000000000000001"), LOG[2], LOG[3]], 1, "from line 2"),
    ("a_log_that_stops_early_fails_naming_what_the_other_goes_on_with",
     LOG[:3], 1, "the node log ends after line 3"),
]


def write_program(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class ReplayCheckTest(unittest.TestCase):
    def setUp(self):
        if shutil.which("node") is None:
            self.skipTest("node is not installed")
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        self.native = os.path.join(self.work, "native")
        self.node = os.path.join(self.work, "node")
        os.makedirs(self.native)
        os.makedirs(self.node)
        # Both stand-ins write their log to the file after --events.
        with open(os.path.join(self.work, "native.jsonl"), "w", encoding="utf-8") as f:
            f.write("\n".join(LOG) + "\n")
        write_program(os.path.join(self.native, "dojorush"),
                      '#!/bin/sh\nwhile [ "$1" != --events ]; do shift; done\n'
                      f'cp "{self.work}/native.jsonl" "$2"\n')

    def node_writes(self, lines):
        with open(os.path.join(self.work, "node.jsonl"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        write_program(os.path.join(self.node, "dojorush_node.js"),
                      "const fs = require('fs');\n"
                      "const args = process.argv;\n"
                      "fs.copyFileSync(" + repr(os.path.join(self.work, "node.jsonl")) +
                      ", args[args.indexOf('--events') + 1]);\n")

    def check(self, *extra):
        return subprocess.run([SCRIPT, self.native, self.node, *extra], capture_output=True,
                              text=True, check=False)

    def test_each_pair_of_logs_gets_its_verdict(self):
        for name, node_log, code, message in CASES:
            with self.subTest(name):
                self.node_writes(node_log)
                result = self.check()
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(message, result.stdout + result.stderr)

    def test_a_missing_program_is_named(self):
        self.node_writes(LOG)
        os.remove(os.path.join(self.node, "dojorush_node.js"))
        result = self.check()
        self.assertEqual(result.returncode, 2)
        self.assertIn("no node program at", result.stderr)

    def test_arguments_after_a_double_dash_replace_the_run(self):
        self.node_writes(LOG)
        self.assertEqual(self.check("--", "--headless", "--seconds", "1").returncode, 0)
        result = self.check("--headless")
        self.assertEqual(result.returncode, 2)
        self.assertIn("usage:", result.stderr)


if __name__ == "__main__":
    unittest.main()
