#!/usr/bin/env python3
"""Compiles every source of the project on its own, for syntax only, in parallel.

The build proper joins sources into unity sources, which hides a source that leans on another's
includes. This check takes the compile commands of a plain (not unity) configuration and runs
each source alone through clang's syntax check, so a missing include of our own headers fails
here. Parsing the standard library, Qt and GoogleTest in every source would cost several times
the whole build; clang reads a precompiled header of them lazily, taking only the declarations a
source uses, so they come from one header made first. That header means a source that forgets a
standard, Qt or GoogleTest header of its own is not caught here (the plain sanitizer build,
make sanitize, catches those).

A source that opens a unity source of the build proper has nothing before it there but the shared
precompiled header: that build already compiled it on its own. Given that build's folder, the
check leaves those sources out.

usage: check-units.py <plain build folder> [jobs] [unity build folder]
The compiler is clang++ unless CHECK_UNITS_CXX names another clang.
"""
import glob
import json
import os
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

# What the precompiled header holds: what nearly every source takes from outside the project.
SYSTEM_HEADERS = [
    "algorithm", "array", "atomic", "bit", "cassert", "cfloat", "chrono", "climits", "cmath",
    "condition_variable", "cstddef", "cstdint", "cstdlib", "cstring", "deque", "functional",
    "initializer_list", "iomanip", "iterator", "limits", "list", "map", "memory", "mutex",
    "numbers", "numeric", "optional", "ostream", "random", "set", "span", "sstream", "stdexcept",
    "string", "string_view", "thread", "tuple", "type_traits", "unordered_map", "unordered_set",
    "utility", "variant", "vector",
    "QtCore", "QtGui", "QtWidgets", "QtPrintSupport", "QtNetwork", "QtSvg", "QtTest",
    "gtest/gtest.h", "gmock/gmock.h", "benchmark/benchmark.h",
]


def is_dropped(arg):
    """Options that only matter for code generation or warnings: a syntax check needs none."""
    return (arg.startswith("-O") or arg.startswith("-g") or arg.startswith("-W")
            or arg.startswith("-fsanitize") or arg == "-c")


def own_flags(entry):
    """The entry's command without compiler, output, source, shared header and code options."""
    args = shlex.split(entry["command"])[1:]
    result = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-include", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg == entry["file"] or is_dropped(arg) or arg in ("-MD", "-MMD"):
            continue
        result.append(arg)
    return result


def include_dirs(flags):
    """The include options of a flag list, as (option, folder) pairs in order."""
    pairs = []
    for index, arg in enumerate(flags):
        if arg in ("-I", "-isystem") and index + 1 < len(flags):
            pairs.append((arg, flags[index + 1]))
        elif arg.startswith("-I") and len(arg) > 2:
            pairs.append(("-I", arg[2:]))
    return pairs


def make_header(folder, entries, compiler):
    """Writes and compiles the precompiled header; its path, or None when it did not compile."""
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "system.hxx")
    with open(source, "w") as handle:
        handle.write("// The outside headers of the on-its-own check, made by check-units.py.\n")
        for header in SYSTEM_HEADERS:
            handle.write(f"#include <{header}>\n")
    # Every folder any source searches (the tests' are a superset of the libraries'), and only
    # the definitions every source shares: clang accepts further definitions on a source's line.
    seen = []
    for entry in entries:
        for pair in include_dirs(own_flags(entry)):
            if pair not in seen:
                seen.append(pair)
    shared = None
    modules = set()
    for entry in entries:
        defines = {a for a in own_flags(entry) if a.startswith("-D")}
        shared = defines if shared is None else shared & defines
        # Qt's headers declare what needs another module (QTest's widget overloads) only when
        # that module is in use: the header declares it for every source.
        modules |= {a for a in defines if a.startswith("-DQT_") and a.endswith("_LIB")}
    shared = (shared or set()) | modules
    flags = [a for a in own_flags(entries[0])
             if not a.startswith("-D") and not a.startswith("-I") and a != "-isystem"]
    # Folders follow their option in own_flags; drop those left behind by the filter above.
    flags = [a for a in flags if not os.path.isabs(a)]
    # Templates the header uses are instantiated once here, not again in every source.
    command = [compiler, "-x", "c++-header", "-w", "-fpch-instantiate-templates"] + flags
    command += sorted(shared)
    for option, path in seen:
        command += [option, path]
    pch = os.path.join(folder, "system.hxx.pch")
    done = subprocess.run(command + [source, "-o", pch], capture_output=True, text=True)
    if done.returncode != 0:
        sys.stdout.write(done.stdout + done.stderr)
        return None
    return pch


def unity_openers(folder):
    """The sources that come first in the unity sources of a unity build folder."""
    openers = set()
    for unity in glob.glob(os.path.join(folder, "**", "Unity", "unity_*.cxx"), recursive=True):
        with open(unity) as handle:
            found = re.search(r'^#include "([^"]+)"', handle.read(), re.M)
        if found:
            openers.add(os.path.realpath(found.group(1)))
    return openers


def syntax_command(entry, compiler, pch):
    return [compiler, "-fsyntax-only", "-w", "-include-pch", pch] + own_flags(entry) + [entry["file"]]


def main():
    build = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    openers = unity_openers(sys.argv[3]) if len(sys.argv) > 3 else set()
    compiler = os.environ.get("CHECK_UNITS_CXX", "clang++")
    with open(os.path.join(build, "compile_commands.json")) as handle:
        entries = json.load(handle)
    own = [e for e in entries
           if "_autogen" not in e["file"] and not e["file"].endswith("opv_pch.cpp")
           and "cmake_pch" not in e["file"]]
    own = [e for e in own if os.path.realpath(e["file"]) not in openers]
    started = time.monotonic()
    pch = make_header(os.path.join(build, "check-units"), own, compiler)
    if pch is None:
        print("check-units: the precompiled header of the outside headers did not compile")
        return 1

    def check(entry):
        done = subprocess.run(syntax_command(entry, compiler, pch), cwd=entry["directory"],
                              capture_output=True, text=True)
        return entry["file"], done.returncode, done.stdout + done.stderr

    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for file, code, output in pool.map(check, own):
            if code != 0:
                failed.append(file)
                sys.stdout.write(output)
    elapsed = time.monotonic() - started
    print(f"check-units: {len(own)} sources on their own in {elapsed:.0f} s with {jobs} jobs"
          f" ({len(openers)} more compiled on their own by the unity build)")
    if failed:
        print("check-units: these sources do not compile on their own:")
        for file in failed:
            print("    " + os.path.relpath(file))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
