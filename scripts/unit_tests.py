#!/usr/bin/env python3
"""Runs the tests CTest knows of a build tree, one process per test program.

CTest starts one process per GoogleTest case (several thousand of them). Under
the sanitizers each start and each exit leak check costs most of a CPU second,
so CI runs every test program whole instead: the programs are split into
shards (GoogleTest's GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX) that run in
parallel, each in the working folder CTest would use. Tests that are not
GoogleTest programs run as CTest would run them.

    scripts/unit_tests.py --test-dir out/asan [-R REGEX] [-j JOBS]

-R selects tests by name, as `ctest -R` does. A shard passes when its program
exits with 0 and reports every selected test of the shard as passed or
skipped. The output of a failing shard is printed; all logs are kept in
<test-dir>/unit-logs/.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

TESTS_PER_SHARD = 60
SHARD_TIMEOUT_S = 1800
GTEST_FILTER = "--gtest_filter="


def ctest_tests(test_dir, regex):
    cmd = ["ctest", "--test-dir", test_dir, "--show-only=json-v1"]
    if regex:
        cmd += ["-R", regex]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return json.loads(out).get("tests", [])


def property_of(test, name):
    for prop in test.get("properties", []):
        if prop["name"] == name:
            return prop["value"]
    return None


class Job:
    def __init__(self, label, command, cwd, env=None, expected=None):
        self.label = label
        self.command = command
        self.cwd = cwd
        self.env = env or {}
        self.expected = expected  # test count a GoogleTest shard must report
        self.weight = expected or 1


def plan(tests, jobs):
    """Groups GoogleTest cases by program and folder; the rest run alone."""
    groups = {}
    order = []
    singles = []
    for test in tests:
        command = test.get("command")
        if not command:
            continue  # a test CTest reports as not built
        cwd = property_of(test, "WORKING_DIRECTORY") or os.getcwd()
        filters = [a for a in command[1:] if a.startswith(GTEST_FILTER)]
        if len(filters) != 1:
            singles.append(Job(test["name"], command, cwd))
            continue
        key = (command[0], cwd)
        if key not in groups:
            groups[key] = []
            order.append(key)
        groups[key].append(filters[0][len(GTEST_FILTER):])

    planned = []
    for program, cwd in order:
        names = groups[(program, cwd)]
        shards = max(1, min(jobs, len(names) // TESTS_PER_SHARD))
        base = [program, "--gtest_also_run_disabled_tests"]
        if not all_tests_selected(program, cwd, names):
            base.append(GTEST_FILTER + ":".join(names))
        for index in range(shards):
            env = {}
            if shards > 1:
                env = {"GTEST_TOTAL_SHARDS": str(shards), "GTEST_SHARD_INDEX": str(index)}
            label = f"{os.path.basename(program)} {index + 1}/{shards}"
            expected = len(names[index::shards]) if shards > 1 else len(names)
            planned.append(Job(label, base, cwd, env, expected))
    planned.sort(key=lambda j: -j.weight)
    return planned + singles


def all_tests_selected(program, cwd, names):
    listed = subprocess.run([program, "--gtest_list_tests", "--gtest_also_run_disabled_tests"],
                            cwd=cwd, capture_output=True, text=True)
    count = 0
    for line in listed.stdout.splitlines():
        if line.startswith(" ") and line.strip():
            count += 1
    return listed.returncode == 0 and count == len(names)


# The line GoogleTest prints when a test ends (the summary repeats skipped
# names without a time).
RESULT = re.compile(r"\[\s+(OK|SKIPPED)\s+\] \S+ \(\d+ ms\)")


def run(job, log_dir):
    safe = re.sub(r"[^A-Za-z0-9_.-]+", "_", job.label)
    log_path = os.path.join(log_dir, safe + ".log")
    env = dict(os.environ)
    env.update(job.env)
    start = time.monotonic()
    with open(log_path, "w") as log:
        try:
            proc = subprocess.run(job.command, cwd=job.cwd, env=env, stdout=log,
                                  stderr=subprocess.STDOUT, timeout=SHARD_TIMEOUT_S)
            status = proc.returncode
        except subprocess.TimeoutExpired:
            status = "timed out"
    seconds = time.monotonic() - start
    with open(log_path, errors="replace") as log:
        text = log.read()
    problem = None
    if status != 0:
        problem = f"exit {status}"
    elif job.expected is not None:
        # GoogleTest deals the selected tests out to the shards in turn, in
        # the order it lists them, which is the order CTest has them in.
        ran = len(RESULT.findall(text))
        if ran != job.expected:
            problem = f"{ran} of {job.expected} tests reported passed"
    return job, problem, seconds, text, log_path


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--test-dir", required=True)
    parser.add_argument("-R", dest="regex")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    tests = ctest_tests(args.test_dir, args.regex)
    jobs = plan(tests, max(1, args.jobs))
    log_dir = os.path.join(args.test_dir, "unit-logs")
    os.makedirs(log_dir, exist_ok=True)
    for old in os.listdir(log_dir):
        os.remove(os.path.join(log_dir, old))

    print(f"{len(tests)} tests in {len(jobs)} processes, {args.jobs} at a time", flush=True)
    failed = []
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run, job, log_dir) for job in jobs]
        for future in as_completed(futures):
            job, problem, seconds, text, log_path = future.result()
            if problem:
                failed.append(job.label)
                print(f"FAILED {job.label} ({problem}, {seconds:.1f} s); log {log_path}", flush=True)
                sys.stdout.write(text[-20000:])
                sys.stdout.flush()
            else:
                print(f"passed {job.label} ({seconds:.1f} s)", flush=True)
    if failed:
        print(f"{len(failed)} of {len(jobs)} processes failed: {', '.join(failed)}")
        return 1
    print(f"all {len(tests)} tests passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
