#!/usr/bin/env python3
"""The shape of the code, checked from its #include lines.

Every folder of engine/, platform/ and game/ (and app/ as a whole) is one library. A folder's detail/
headers are its own: no other folder includes them. The folders include each other one way only: the graph
of "folder A includes a header of folder B" has no circle. Prints each fault on a line of its own and exits
with 1 when there is one; tests/ and bench/ are not held to it (a test may look inside its library).
"""

import re
import sys
from pathlib import Path

ROOTS = ("engine", "platform", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path: str) -> str:
    """The library folder of a file or header: app/ as a whole, else the first two levels."""
    parts = path.split("/")
    if parts[0] == "app":
        return "app"
    return "/".join(parts[:2])


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    faults = []
    graph = {}
    for top in ROOTS:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            rel = file.relative_to(root).as_posix()
            mine = folder_of(rel)
            graph.setdefault(mine, set())
            for included in INCLUDE.findall(file.read_text(encoding="utf-8")):
                if included.split("/")[0] not in ROOTS:
                    continue  # generated headers, third-party ones in quotes
                theirs = folder_of(included)
                if "/detail/" in included and theirs != mine:
                    faults.append(f"{rel}: includes {included}, a detail header of {theirs}")
                if theirs != mine:
                    graph[mine].add(theirs)
                    graph.setdefault(theirs, set())

    # A circle: a folder reached again while it is still on the path of a depth-first walk.
    state = {}
    path = []

    def walk(folder):
        state[folder] = "open"
        path.append(folder)
        for nxt in sorted(graph[folder]):
            if state.get(nxt) == "open":
                circle = path[path.index(nxt):] + [nxt]
                faults.append("folders include each other: " + " -> ".join(circle))
            elif nxt not in state:
                walk(nxt)
        path.pop()
        state[folder] = "done"

    for folder in sorted(graph):
        if folder not in state:
            walk(folder)

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
