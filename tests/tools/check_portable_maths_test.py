#!/usr/bin/env python3
"""The check for the C library's elementary functions, run on small source trees."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_portable_maths.py")

# Code that keeps to the portable functions: qualified calls of the engine's own, members and
# other namespaces of the same names, the exact functions, mentions in comments and strings, a
# declaration, and the drawing and sound code that may use the C library.
PORTABLE = {
    "game/spawn.cpp": ("float x = platform::math::cos(a) * std::sqrt(r);\n"
                       "float y = math::atan2(b, c) + std::floor(d) + std::fmod(e, 1.0f);\n"
                       "body.rotate(q); arm->angle(3); Colour c = glm::mix(a, b, t);\n"
                       "// std::sin(x) would differ\nLog::info(\"pow(2, x)\");\n"),
    "platform/math/portable_trig.cpp": "float sin(float x) { return sin(double(x)); }\n",
    "platform/math/shapes.h": "float sin(float x);\n",
    "render/mesh.cpp": "float s = std::sin(a); glm::mat4 r = glm::rotate(m, a, axis);\n",
    "platform/audio/synth.cpp": "double v = std::pow(2.0, n / 12.0) * std::exp(-t);\n",
    "app/sound_export.cpp": "double db = 20.0 * std::log10(peak);\n",
}

# Each case: the file planted, its text, and the line the check must print for it.
NOT_PORTABLE = [
    ("game/aim.cpp", "float a = std::atan2(y, x);\n", "src/game/aim.cpp:1: std::atan2("),
    ("melee/ring.cpp", "\n\nv.x = sinf(a);\n", "src/melee/ring.cpp:3: sinf("),
    ("platform/tween/ease.cpp", "return ::pow(t, 3.0);\n", "src/platform/tween/ease.cpp:1: ::pow("),
    ("scene/world.cpp", "float h = hypot(a, b);\n", "src/scene/world.cpp:1: hypot("),
    ("platform/math/math.cpp", "q = glm::angleAxis(a, axis);\n",
     "src/platform/math/math.cpp:1: glm::angleAxis("),
    ("arena/turn.cpp", "q = glm::slerp(a, b, t);\n", "src/arena/turn.cpp:1: glm::slerp("),
    ("app/autoplayer.cpp", "d = std::cbrt (v);\n", "src/app/autoplayer.cpp:1: std::cbrt("),
    ("platform/render/camera.cpp", "f = 1.0f / std::tan(fov);\n",
     "src/platform/render/camera.cpp:1: std::tan("),
]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run(root):
    return subprocess.run([sys.executable, SCRIPT, os.path.join(root, "src")], cwd=root,
                          capture_output=True, text=True)


class PortableMathsCheckTest(unittest.TestCase):
    def test_code_that_keeps_to_the_portable_functions_passes(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, PORTABLE)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(result.stdout, "")

    def test_every_c_library_call_fails_naming_file_line_and_call(self):
        for path, text, expected in NOT_PORTABLE:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                plant(root, dict(PORTABLE, **{path: text}))
                result = run(root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertTrue(lines[0].startswith(os.path.join(root, expected)), lines[0])
                self.assertIn("platform/math/portable_math.h", lines[0])

    def test_a_root_that_is_not_a_folder_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "missing")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2)
            self.assertIn("is not a folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
