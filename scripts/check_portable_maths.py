#!/usr/bin/env python3
"""Checks that the code a seeded run depends on calls no elementary function of the C library.

    scripts/check_portable_maths.py [ROOT]      ROOT: the source folder (default: src/)

The C library's sin, atan2, exp2, pow and the others differ in their last bits between glibc,
musl and the rest, and so do GLM's functions built on them (angleAxis, slerp, rotate,
eulerAngles...): a replay that turns on one such bit goes another way on another build. The
engine's own portable functions (platform/math/portable_math.h, called as math::sin and so on)
give the same bits everywhere. Only the folders in DRAWING_AND_SOUND may use the C library's:
what they compute is seen or heard, never fed back into the game.

Prints one line per call (file:line, the call, what to use instead); exits 1 if there is any,
2 if ROOT is not a folder, 0 otherwise. sqrt, fabs, floor, fmod and the like are exact on every
IEEE build and are not checked.
"""

import os
import re
import sys

# Paths under ROOT (folders end in /) whose results never reach the game's logic.
DRAWING_AND_SOUND = ("render/", "platform/audio/", "app/sound_export.cpp")
# The portable functions themselves call each other unqualified.
PORTABLE_SOURCES = re.compile(r"^platform/math/portable_[a-z_]+\.(cpp|h)$")

LIBM = ("sin cos tan asin acos atan atan2 sinh cosh tanh asinh acosh atanh exp exp2 expm1 log "
        "log2 log10 log1p pow cbrt hypot erf erfc tgamma lgamma").split()
GLM = ("angleAxis slerp rotate eulerAngles roll pitch yaw angle sin cos tan asin acos atan pow exp "
       "exp2 log log2 perspective perspectiveFov").split()
# A call of one of them: its qualifier (if any) and its name, with an f or l suffix for libm's.
CALL = re.compile(r"(?<![\w.>])((?:std|glm)?::)?\s*(" + "|".join(sorted(set(LIBM + GLM))) +
                  r")(f|l)?\s*\(")
MEMBER_OR_OTHER_NAMESPACE = re.compile(r"(\.|->|\w::|\w\s*::)\s*$")
STRINGS_AND_COMMENTS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                                  re.S)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp")
USAGE = "usage: scripts/check_portable_maths.py [ROOT]   (ROOT: the source folder, default src/)"


def blank(match):
    """The match with everything but its line breaks turned to spaces (lines keep their numbers)."""
    return re.sub(r"[^\n]", " ", match.group(0))


def calls_in(text):
    """Yields (line number, call text) for each non-portable elementary function call."""
    code = STRINGS_AND_COMMENTS.sub(blank, text)
    for match in CALL.finditer(code):
        qualifier, name, suffix = match.group(1) or "", match.group(2), match.group(3) or ""
        before = code[:match.start()]
        if qualifier == "" and MEMBER_OR_OTHER_NAMESPACE.search(before):
            continue  # a member or another namespace's function (math::sin, body.rotate)
        if qualifier == "glm::" and (name not in GLM or suffix):
            continue
        if qualifier in ("std::", "::", "") and name not in LIBM:
            continue
        if qualifier == "" and before.rstrip().endswith(("float", "double", "auto", "int")):
            continue  # a declaration, not a call
        yield code.count("\n", 0, match.start()) + 1, f"{qualifier}{name}{suffix}("


def check(root, shown_root):
    problems = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative.startswith(DRAWING_AND_SOUND) or PORTABLE_SOURCES.match(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line, call in calls_in(text):
                problems.append(f"{shown_root}/{relative}:{line}: {call}: differs between builds; "
                                "use platform::math's own (platform/math/portable_math.h)")
    return problems


def main(argv):
    if len(argv) > 1 and argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(argv) > 2:
        print(USAGE, file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) == 2 else os.path.join(here, "..", "src")
    shown_root = argv[1].rstrip("/") if len(argv) == 2 else "src"
    if not os.path.isdir(root):
        print(f"check_portable_maths: {root} is not a folder", file=sys.stderr)
        return 2
    problems = check(root, shown_root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_portable_maths: {len(problems)} call(s) of the C library's elementary "
              "functions in code a replay depends on", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
