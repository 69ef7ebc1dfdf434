#!/usr/bin/env python3
"""Checks that the fuzz build instruments everything it compiles.

Reads FUZZ_BUILD/compile_commands.json: every file compiled there must have
libFuzzer's coverage (-fsanitize=fuzzer-no-link) and AddressSanitizer, and
every source file of src/ must be compiled there (the game's entry point,
which no target calls, aside). Prints what is missing and exits 1, or prints
how many files were checked.

    fuzz/instrumented.py FUZZ_BUILD
"""
import json
import pathlib
import shlex
import sys

NOT_FUZZED = {"src/flow/main.cpp"}  # the game's main(): the program itself


def flags_of(entry):
    if "arguments" in entry:
        return entry["arguments"]
    return shlex.split(entry["command"])


def sanitizers(flags):
    found = set()
    for flag in flags:
        if flag.startswith("-fsanitize="):
            found.update(flag[len("-fsanitize="):].split(","))
    return found


def source_tree(build):
    """The source tree the build was configured from."""
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            return pathlib.Path(line.split("=", 1)[1]).resolve()
    sys.exit(f"instrumented: {build} is no CMake build tree")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    build = pathlib.Path(sys.argv[1]).resolve()
    root = source_tree(build)
    entries = json.loads((build / "compile_commands.json").read_text())
    compiled = set()
    blind = []
    for entry in entries:
        path = (pathlib.Path(entry["directory"]) / entry["file"]).resolve()
        compiled.add(path)
        missing = {"fuzzer-no-link", "address"} - sanitizers(flags_of(entry))
        if missing:
            shown = path.relative_to(root) if path.is_relative_to(root) else path
            blind.append(f"{shown}: no -fsanitize={','.join(sorted(missing))}")
    sources = {p.resolve() for p in (root / "src").rglob("*.cpp")}
    for path in sorted(sources - compiled):
        if str(path.relative_to(root)) not in NOT_FUZZED:
            blind.append(f"{path.relative_to(root)}: not compiled in the fuzz build")
    for line in blind:
        print(f"instrumented: {line}")
    if blind:
        sys.exit(1)
    fuzzed = len(sources & compiled)
    print(f"instrumented: {len(entries)} files, {fuzzed} of them from src/, all with coverage and AddressSanitizer")


if __name__ == "__main__":
    main()
