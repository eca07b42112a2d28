#!/usr/bin/env python3
"""Checks the include direction of src/ and stops the build on a wrong one.

- An engine folder (src/platform/FOLDER) includes only itself and the folders before it in the
  engine layer order, which docs/ARCHITECTURE.md states on its "Engine layers, lowest first:"
  line.
- No engine file, nor an engine test under tests/platform/, includes a game folder.
- The game folders (every other folder of src/) include each other without a circle.
- A self-contained game folder, named on the "Self-contained game folders:" line of
  docs/ARCHITECTURE.md, includes no other game folder and no other game folder includes it.

Usage: check_layers.py SOURCE_DIR [STAMP]; touches STAMP when everything holds.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ORDER_LINE = "Engine layers, lowest first:"
ALONE_LINE = "Self-contained game folders:"


def layer_order(architecture):
    with open(architecture, encoding="utf-8") as f:
        for line in f:
            if line.startswith(ORDER_LINE):
                names = re.findall(r"`([^`]+)`", line[len(ORDER_LINE):])
                if names:
                    return names
    sys.exit(f"{architecture}: no line starting with \"{ORDER_LINE}\" naming the engine "
             "folders in backticks")


def self_contained(architecture):
    with open(architecture, encoding="utf-8") as f:
        for line in f:
            if line.startswith(ALONE_LINE):
                return set(re.findall(r"`([^`]+)`", line[len(ALONE_LINE):]))
    return set()


def folder_of(path):
    """('engine', 'core') for platform/core/x.h, ('game', 'flow') for flow/x.h, else None."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return ("engine", parts[1]) if len(parts) > 2 else None
    return ("game", parts[0])


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def sources(top):
    for root, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def find_circle(edges):
    """One circle of the folder graph as a list of folders (first repeated last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    source_dir = sys.argv[1]
    src = os.path.join(source_dir, "src")
    architecture = os.path.join(source_dir, "docs", "ARCHITECTURE.md")
    order = layer_order(architecture)
    rank = {name: i for i, name in enumerate(order)}
    alone = self_contained(architecture)
    errors = []
    game_edges = {}  # folder -> included folder -> first include seen, for the message

    for folder in sorted(os.listdir(os.path.join(src, "platform"))):
        if os.path.isdir(os.path.join(src, "platform", folder)) and folder not in rank:
            errors.append(f"src/platform/{folder}/: an engine folder missing from the "
                          f"\"{ORDER_LINE}\" line of docs/ARCHITECTURE.md")

    def check(file, own):
        rel = os.path.relpath(file, source_dir)
        for number, header in includes(file):
            if not os.path.exists(os.path.join(src, header)):
                continue  # not a header of src/ (a test's own helper, a system header)
            target = folder_of(header)
            if target is None or target == own:
                continue
            where = f"{rel}:{number}: includes \"{header}\""
            if own[0] == "engine" and target[0] == "game":
                errors.append(f"{where}: engine code includes no game folder ({target[1]}/)")
            elif own[0] == "engine" and own[1] in rank and target[1] in rank:
                if rank[target[1]] > rank[own[1]]:
                    lower = ", ".join(order[:rank[own[1]]]) or "nothing"
                    errors.append(f"{where}: the engine's {own[1]}/ may include only "
                                  f"lower layers ({lower}); the order is in docs/ARCHITECTURE.md")
            elif own[0] == "game" and target[0] == "game" and (own[1] in alone or
                                                                target[1] in alone):
                lone = own[1] if own[1] in alone else target[1]
                errors.append(f"{where}: {lone}/ is self-contained: it includes no other game "
                              f"folder and none includes it (docs/ARCHITECTURE.md)")
            elif own[0] == "game" and target[0] == "game":
                game_edges.setdefault(own[1], {}).setdefault(target[1], where)

    for file in sources(src):
        own = folder_of(os.path.relpath(file, src).replace(os.sep, "/"))
        if own:
            check(file, own)
    tests = os.path.join(source_dir, "tests", "platform")
    if os.path.isdir(tests):
        for file in sources(tests):
            check(file, ("engine", "tests/platform"))

    circle = find_circle(game_edges)
    if circle:
        steps = [game_edges[a][b] for a, b in zip(circle, circle[1:])]
        errors.append("game folders include each other in a circle " + " -> ".join(circle) +
                      ":\n    " + "\n    ".join(steps))

    if errors:
        print("include direction check failed:", file=sys.stderr)
        for e in errors:
            print("  " + e, file=sys.stderr)
        return 1
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
