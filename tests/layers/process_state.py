#!/usr/bin/env python3
"""No mutable state that outlives an engine, checked from the declarations.

In engine/, platform/ and game/, a variable that lives as long as the process (a static or thread_local
one, a non-const inline one at namespace scope, a once_flag) is shared by every engine of that process, so
two engines in one test would meet through it. Such state belongs to an engine (its extensions) or to the
program's main, which hands it in. Prints each such declaration on a line of its own and exits with 1 when
there is one. The few that stand on purpose are listed in ALLOWED with their reason.
"""

import re
import sys
from pathlib import Path

ROOTS = ("engine", "platform", "game")
# file: why its process-wide state is right there.
ALLOWED: dict[str, str] = {}
STATIC = re.compile(r"^\s*(?:inline\s+)?(?:static|thread_local)\s+(?!constexpr\b|const\b|inline\b)")
INLINE_VARIABLE = re.compile(r"^inline\s+(?!constexpr\b|const\b|namespace\b)")
ONCE = re.compile(r"\bstd::once_flag\b")
# Namespaces are not indented here, so a declaration at the start of a line stands at namespace scope.
NAMESPACE_VARIABLE = re.compile(
    r"^(?!(?:using|namespace|class|struct|enum|union|template|typedef|extern|friend|return|constexpr|const|"
    r"static_assert|inline|static|thread_local)\b)[A-Za-z_][\w:<>,\s*&]*[\s*&]\w+(?:\[[^\]]*\])?\s*(?:=[^;]*|\{[^;]*\})?;\s*$")


def is_variable(line: str) -> bool:
    """A declaration is a variable when no parameter list comes before its initialiser or its end."""
    head = re.split(r"[={;]", line, maxsplit=1)[0]
    return "(" not in head


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    faults = []
    for top in ROOTS:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            rel = file.relative_to(root).as_posix()
            if rel in ALLOWED:
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                code = line.split("//", 1)[0]
                declares = STATIC.match(code) or INLINE_VARIABLE.match(code) or NAMESPACE_VARIABLE.match(code)
                if ONCE.search(code) or (declares and is_variable(code)):
                    faults.append(f"{rel}:{number}: state shared by every engine of the process: {line.strip()}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
