#!/usr/bin/env python3
"""Runs clang-tidy over the given sources, with a build folder's compile_commands.json.

A file that passed is remembered in ~/.cache/tarvelina/clang-tidy under a hash of all
that clang-tidy reads of it: its translation unit preprocessed with its comments (so a
NOLINT counts), its compile command, every .clang-tidy of the tree, clang-tidy's version
and these options. While that hash stays the same the file is not checked again; any
change to it, its headers, the flags or the checks checks it afresh. Failures are never
remembered. Paths under the clone are hashed relative to it, so clones share the cache.

usage: scripts/tidy.py BUILD_DIR FILE...
"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys

OPTIONS = ["--quiet", "--warnings-as-errors=*"]


def without_precompiled_header(entry):
    """The entry with its arguments listed, less CMake's precompiled-header flags."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, i = [], 0
    while i < len(args):
        if args[i] == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            i += 2
            continue
        if args[i] != "-Winvalid-pch":
            kept.append(args[i])
        i += 1
    entry = {key: value for key, value in entry.items() if key != "command"}
    entry["arguments"] = kept
    return entry


def main():
    build, files = sys.argv[1], sys.argv[2:]
    root = pathlib.Path(__file__).resolve().parent.parent
    cache = pathlib.Path.home() / ".cache" / "tarvelina" / "clang-tidy"
    cache.mkdir(parents=True, exist_ok=True)
    # The units as written: without the precompiled headers the build includes before them,
    # which are GCC's and which clang cannot read.
    entries = [without_precompiled_header(entry) for entry in
               json.loads((pathlib.Path(build) / "compile_commands.json").read_text())]
    commands = {os.path.realpath(os.path.join(entry["directory"], entry["file"])): entry for entry in entries}
    tidy_build = pathlib.Path(build) / "tidy"
    tidy_build.mkdir(exist_ok=True)
    (tidy_build / "compile_commands.json").write_text(json.dumps(entries))
    build = str(tidy_build)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout
    configs = sorted(str(p) for p in root.rglob(".clang-tidy") if ".git" not in p.parts)
    common = hashlib.sha256()
    common.update(version.encode())
    common.update(" ".join(OPTIONS).encode())
    for config in configs:
        common.update(os.path.relpath(config, root).encode())
        common.update(pathlib.Path(config).read_bytes())

    def key(path):
        entry = commands[os.path.realpath(path)]
        args = list(entry["arguments"])
        while args and os.path.basename(args[0]) == "ccache":  # the launcher
            args.pop(0)
        # The unit as clang sees it, with comments; the build's own outputs left out.
        pre, skip = ["clang++"], False
        for arg in args[1:]:
            if skip:
                skip = False
            elif arg == "-o":
                skip = True
            elif arg != "-c" and not arg.startswith(("-MD", "-MF", "-MT", "-MQ")):
                pre.append(arg)
        text = subprocess.run(pre + ["-E", "-C", "-w"], cwd=entry["directory"], capture_output=True, check=True).stdout
        digest = common.copy()
        for part in (" ".join(args).encode(), text):
            digest.update(part.replace(str(root).encode(), b"<root>"))
        return digest.hexdigest()

    def check(path):
        try:
            mark = cache / key(path)
        except (KeyError, subprocess.CalledProcessError):
            mark = None  # not in the database, or clang does not preprocess it: check it anyway
        if mark is not None and mark.exists():
            return path, 0, "", True
        run = subprocess.run(["clang-tidy", "-p", build, *OPTIONS, path], capture_output=True, text=True)
        if run.returncode == 0 and mark is not None:
            mark.touch()
        return path, run.returncode, run.stdout + run.stderr, False

    failed, remembered = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0)) or 2) as pool:
        for path, status, output, cached in pool.map(check, files):
            remembered += cached
            if status != 0:
                sys.stdout.write(output)
                failed.append(path)
    print(f"clang-tidy: {len(files)} files, {remembered} unchanged since they passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
