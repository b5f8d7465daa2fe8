#!/usr/bin/env python3
"""Checks that the quoted #include lines under src/ keep the layers of the code base.

    scripts/check_layers.py [ROOT]      ROOT: the source folder (default: this repository's src/)

Each folder directly under ROOT belongs to one layer of LAYERS below, and its files may include
only headers of the layers that row allows. Prints one line per wrong include (file:line, the
include, the rule it breaks) and one line per folder no layer holds; exits 1 if there is any,
2 if ROOT is not a folder, 0 otherwise. Angle-bracket includes (system and library headers) and
quoted includes that name no file or folder under ROOT are outside the layering.
"""

import os
import re
import sys

# The layering. A new folder under src/ goes into the row of its layer; a layer may include its
# own folders and those of the layers it lists.
LAYERS = """
layer     | folders under src/                                | may include
----------+---------------------------------------------------+----------------------------------
engine    | platform                                          | engine
game      | ads arena camera enemies game hero inventory      | engine game
          | melee missions progress rewards                   |
scene     | scene                                             | engine game scene
renderer  | render                                            | engine renderer
app       | app                                               | engine game scene renderer app
"""

USAGE = "usage: scripts/check_layers.py [ROOT]   (ROOT: the source folder, default src/)"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp")


def read_layers(table):
    """Returns ({folder: layer}, {layer: [layers it may include]}) from the table text.

    A row with an empty layer cell carries on the row above it."""
    folder_layer, allowed = {}, {}
    layer = None
    for line in table.strip().splitlines()[2:]:
        cells = [cell.strip() for cell in line.split("|")]
        if len(cells) != 3:
            raise ValueError(f"layer table row is not 'layer | folders | may include': {line!r}")
        name, folders, may_include = cells
        if name:
            layer = name
            allowed[layer] = []
        if layer is None:
            raise ValueError(f"layer table row carries on no layer: {line!r}")
        for folder in folders.split():
            folder_layer[folder] = layer
        allowed[layer] += may_include.split()
    for layer, targets in allowed.items():
        unknown = set(targets) - allowed.keys()
        if unknown:
            raise ValueError(f"layer {layer} may include unknown layers: "
                             f"{' '.join(sorted(unknown))}")
    return folder_layer, allowed


def include_target(root, source, included):
    """The path (relative to root) the include resolves to, or None when it lies outside root.

    Like the compiler, a quoted include is looked up beside the including file first."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), included))
    if os.path.exists(os.path.join(root, beside)) and not beside.startswith(".."):
        return beside
    from_root = os.path.normpath(included)
    if from_root.startswith("..") or os.path.isabs(from_root):
        return None
    return from_root


def top_folder(path):
    parts = path.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def check(root, shown_root):
    """Returns the lines describing every break of the layering under root."""
    folder_layer, allowed = read_layers(LAYERS)
    problems = []
    for entry in sorted(os.listdir(root)):
        full = os.path.join(root, entry)
        if os.path.isdir(full) and entry not in folder_layer:
            problems.append(f"{os.path.join(shown_root, entry)}: folder is in no layer; "
                            f"add it to the layer table of scripts/check_layers.py")
        elif os.path.isfile(full) and entry.endswith(SOURCE_SUFFIXES):
            problems.append(f"{os.path.join(shown_root, entry)}: file lies in no layer; "
                            f"move it into the folder of its subsystem")

    for folder in sorted(f for f in os.listdir(root) if f in folder_layer):
        layer = folder_layer[folder]
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(dirpath, name), root)
                try:
                    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                        lines = f.readlines()
                except OSError as error:
                    problems.append(f"{os.path.join(shown_root, source)}: cannot be read "
                                    f"({error.strerror})")
                    continue
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = include_target(root, source, match.group(1))
                    target_folder = top_folder(target) if target else None
                    if target_folder is None or target_folder not in folder_layer:
                        continue  # outside the tree, or in a folder already reported above
                    target_layer = folder_layer[target_folder]
                    if target_layer in allowed[layer]:
                        continue
                    problems.append(
                        f"{os.path.join(shown_root, source)}:{number}: "
                        f"#include \"{match.group(1)}\": "
                        f"{layer} ({os.path.join(shown_root, folder)}) "
                        f"may include only {', '.join(allowed[layer])}, "
                        f"not {target_layer} ({os.path.join(shown_root, target_folder)})")
    return problems


def main(argv):
    if argv[1:] in (["-h"], ["--help"]):
        print(__doc__.strip())
        return 0
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(USAGE, file=sys.stderr)
        return 2
    if len(argv) == 2:
        root = argv[1]
        shown_root = root
    else:
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
        shown = os.path.relpath(root)
        shown_root = shown if not shown.startswith("..") else os.path.abspath(root)
    if not os.path.isdir(root):
        print(f"check_layers: {root} is not a folder", file=sys.stderr)
        return 2
    problems = check(root, os.path.normpath(shown_root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} break(s) of the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
