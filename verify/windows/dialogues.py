#!/usr/bin/env python3
"""Every dialogue of the known cases with the Windows programs: each case's input
through a pipe and from a file, standard output into a pipe and into a file, and
both through the pipes that CreatePipe makes, as cmd's | does (feed_pipe.exe);
standard output, standard error (the report's address masked) and the exit
status must be what the case says, byte for byte, with the module named as the
executable's file.

Usage: dialogues.py CASES_TSV WINE_RUN PREFIX TRELVIN TRELVIN_CHECK FEED_PIPE
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases"))
from cases import PROMPTS, read_table, text  # noqa: E402

cases_file, wine_run, prefix, analyser, check, feed_pipe = sys.argv[1:7]
HOW = ("pipes", "files", "win32 pipes")


def report(module, row):
    if row["failure"] == "-":
        return b""
    message = text(row["message"])
    if message and not message.endswith(b"."):
        message += b"."
    return b"Exception " + row["failure"].encode() + b" in module " + module + b" at XXXXXXXX.\r\n" + message + b"\r\n\r\n"


def run(program, stdin_data, how, work):
    command = [wine_run, prefix, program]
    if how == "win32 pipes":
        command = [wine_run, prefix, feed_pipe, program]
    if how != "files":
        done = subprocess.run(command, input=stdin_data, capture_output=True)
        return done.stdout, done.stderr, done.returncode
    paths = [os.path.join(work, name) for name in ("in", "out", "err")]
    with open(paths[0], "wb") as f:
        f.write(stdin_data)
    with open(paths[0], "rb") as i, open(paths[1], "wb") as o, open(paths[2], "wb") as e:
        status = subprocess.run(command, stdin=i, stdout=o, stderr=e).returncode
    results = []
    for path in paths[1:]:
        with open(path, "rb") as f:
            results.append(f.read())
    return results[0], results[1], status


def check_case(row, program, output_column, how):
    module = os.path.basename(program).encode()
    want_out = b"".join(PROMPTS[: int(row["prompts"])]) + text(row[output_column])
    want_err = report(module, row)
    stdin_data = text(row["input"])
    with tempfile.TemporaryDirectory() as work:
        out, err, status = run(program, stdin_data, how, work)
    err = re.sub(rb" at [0-9A-F]{8}\.\r\n", b" at XXXXXXXX.\r\n", err, count=1)
    problems = []
    if out != want_out:
        problems.append(f"standard output {out!r}, expected {want_out!r}")
    if err != want_err:
        problems.append(f"standard error {err!r}, expected {want_err!r}")
    if status != int(row["status"]):
        problems.append(f"exit status {status}, expected {row['status']}")
    return [f"FAIL: {row['name']}, {module.decode()}, {how}: {p}" for p in problems]


def main():
    jobs = []
    for row in read_table(cases_file):
        for program, column in ((analyser, "trelvin"), (check, "trelvin_check")):
            for how in HOW:
                jobs.append((row, program, column, how))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda job: check_case(*job), jobs))
    failures = [line for result in results for line in result]
    for line in failures:
        print(line)
    print(f"{len(jobs) - sum(1 for r in results if r)} of {len(jobs)} runs as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
