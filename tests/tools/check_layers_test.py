#!/usr/bin/env python3
"""The layer check, run on small source trees built in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_layers.py")

# A tree in which every layer includes what it may: the engine itself, the subsystems the engine
# and each other, the scene the subsystems, the renderer the engine, the app everything. Beside
# them: a header found beside its includer, a system header, a commented-out include and a quoted
# header that lives outside the tree.
KEEPS_THE_LAYERS = {
    "platform/core/scene.h": '#include "platform/math/vec.h"\n',
    "platform/math/vec.h": "#include <cmath>\n",
    "platform/math/vec.cpp": '#include "vec.h"\n#include "stb_image.h"\n',
    "melee/attack.h": '#include "platform/core/scene.h"\n#include "inventory/item.h"\n',
    "inventory/item.h": '#include "melee/attack.h"\n',
    "game/controller.cpp": '#include "melee/attack.h"\n// #include "app/main_menu.h"\n',
    "scene/fight.cpp": '#include "game/controller.h"\n#include "platform/core/scene.h"\n',
    "render/ui/painter.cpp": ('#include "render/ui/batch.h"\n'
                              '  #  include "platform/math/vec.h"\n'),
    "render/ui/batch.h": "#pragma once\n",
    "app/main.cpp": ('#include "platform/core/scene.h"\n#include "melee/attack.h"\n'
                     '#include "scene/fight.h"\n#include "render/ui/batch.h"\n'),
}

# Each case: the file planted, its text, and the start of the line the check must print for it.
WRONG_INCLUDES = [
    ("render/ui/hud.cpp", '#pragma once\n#include "melee/attack.h"\n',
     'src/render/ui/hud.cpp:2: #include "melee/attack.h": renderer (src/render) may include '
     'only engine, renderer, not game (src/melee)'),
    ("render/sword.cpp", '#include "../inventory/item.h"\n',
     'src/render/sword.cpp:1: #include "../inventory/item.h": renderer (src/render)'),
    ("render/world.cpp", '#include "scene/fight.h"\n',
     'src/render/world.cpp:1: #include "scene/fight.h": renderer (src/render)'),
    ("render/window.cpp", '#include "app/main.h"\n',
     'src/render/window.cpp:1: #include "app/main.h": renderer (src/render)'),
    ("platform/core/loop.cpp", '\n\n#include "game/controller.h"\n',
     'src/platform/core/loop.cpp:3: #include "game/controller.h": engine (src/platform) may '
     'include only engine, not game (src/game)'),
    ("platform/core/draw.cpp", '#include "render/ui/batch.h"\n',
     'src/platform/core/draw.cpp:1: #include "render/ui/batch.h": engine (src/platform)'),
    ("hero/hero.cpp", '#include "scene/fight.h"\n',
     'src/hero/hero.cpp:1: #include "scene/fight.h": game (src/hero)'),
    ("missions/list.cpp", '#include "app/main.h"\n',
     'src/missions/list.cpp:1: #include "app/main.h": game (src/missions)'),
    ("ads/banner.cpp", '#include "render/ui/batch.h"\n',
     'src/ads/banner.cpp:1: #include "render/ui/batch.h": game (src/ads)'),
    ("scene/menu.cpp", '#include "app/main.h"\n',
     'src/scene/menu.cpp:1: #include "app/main.h": scene (src/scene)'),
    ("scene/look.cpp", '#include "render/ui/batch.h"\n',
     'src/scene/look.cpp:1: #include "render/ui/batch.h": scene (src/scene)'),
]


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="layers_")
        self.plant(KEEPS_THE_LAYERS)

    def tearDown(self):
        self.folder.cleanup()

    def plant(self, files):
        for path, text in files.items():
            full = os.path.join(self.folder.name, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)

    def check(self, root="src"):
        return subprocess.run([sys.executable, SCRIPT, root], cwd=self.folder.name,
                              capture_output=True, text=True, check=False)

    def test_a_tree_that_keeps_the_layers_passes(self):
        run = self.check()
        self.assertEqual((run.returncode, run.stdout), (0, ""), run.stderr)

    def test_every_include_against_the_layers_fails_naming_file_line_include_and_rule(self):
        self.plant({path: text for path, text, _ in WRONG_INCLUDES})
        run = self.check()
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        lines = run.stdout.splitlines()
        self.assertEqual(len(lines), len(WRONG_INCLUDES), run.stdout)
        for path, _, expected in WRONG_INCLUDES:
            with self.subTest(path=path):
                self.assertEqual(sum(line.startswith(expected) for line in lines), 1, run.stdout)

    def test_a_folder_the_table_does_not_place_fails(self):
        self.plant({"audio/mixer.cpp": '#include "platform/math/vec.h"\n',
                    "loose.h": "#pragma once\n"})
        run = self.check()
        self.assertEqual(run.returncode, 1)
        self.assertEqual(sorted(line.split(":")[0] for line in run.stdout.splitlines()),
                         ["src/audio", "src/loose.h"], run.stdout)

    def test_a_root_that_is_not_a_folder_is_an_error(self):
        run = self.check("no_such_src")
        self.assertEqual((run.returncode, run.stdout), (2, ""))
        self.assertIn("no_such_src is not a folder", run.stderr)


if __name__ == "__main__":
    unittest.main()
