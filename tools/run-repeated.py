#!/usr/bin/env python3
"""Runs every CTest entry of a build whose command is a test program twice in one process
(--gtest_repeat=2), with the entry's environment, folder and twice its time limit, the entries
with the most tests first, JOBS at a time. Prints each entry's result as it ends and keeps its
output in LOGS/<entry>.log; exits 1 when one failed.

    tools/run-repeated.py BUILD [JOBS [REGEX [LOGS]]]

For the sanitizer build, export the variables tools/run-tests.sh sets first. Entries that run a
script (the tools' checks, the desktop and as-nobody wrappers) show as "script" and do not run:
run a wrapper's program through it by hand."""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time


def properties(entry):
    return {item["name"]: item["value"] for item in entry.get("properties", [])}


def run(entry, logs):
    props = properties(entry)
    command = entry["command"]
    if not any(os.path.basename(part).endswith("_tests") for part in command):
        return "script", 0.0
    env = dict(os.environ)
    env.update(item.split("=", 1) for item in props.get("ENVIRONMENT", []))
    started = time.monotonic()
    with open(os.path.join(logs, entry["name"].replace("/", "_") + ".log"), "w") as log:
        try:
            result = subprocess.run(command + ["--gtest_repeat=2"], env=env, stdout=log,
                                    stderr=subprocess.STDOUT, cwd=props.get("WORKING_DIRECTORY"),
                                    timeout=2 * props.get("TIMEOUT", 1500))
            status = "ok" if result.returncode == 0 else f"FAILED ({result.returncode})"
        except subprocess.TimeoutExpired:
            status = "TIMEOUT"
    return status, time.monotonic() - started


def main():
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    pattern = re.compile(sys.argv[3] if len(sys.argv) > 3 else ".")
    logs = sys.argv[4] if len(sys.argv) > 4 else os.path.join(build, "repeated")
    os.makedirs(logs, exist_ok=True)
    listing = json.loads(subprocess.check_output(["ctest", "--test-dir", build, "--show-only=json-v1"]))
    entries = [entry for entry in listing["tests"] if "command" in entry and pattern.search(entry["name"])]
    entries.sort(key=lambda entry: -properties(entry).get("COST", 0))
    failed = False
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        running = {pool.submit(run, entry, logs): entry["name"] for entry in entries}
        for done in concurrent.futures.as_completed(running):
            status, seconds = done.result()
            failed |= status not in ("ok", "script")
            print(f"{running[done]:70} {status} {seconds:.0f} s", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
