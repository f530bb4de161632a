#!/usr/bin/env python3
"""Mutation pass: each row of the tables in tests/mutants/ is one plausible
fault. The runner applies a row, rebuilds the build folders it affects, runs
the tests that cover that code and expects one of them to fail. It reports
killed, survived and build-fail rows, with the test that killed each, and
exits non-zero when a row survives, does not build or no longer matches.

A row (TOML):

    [[mutant]]
    promise = "what a user relies on that the fault breaks"
    file = "src/..."              # from the repository root
    from = '''exact text'''       # found exactly once in the file
    to = '''its replacement'''
    tests = '^Suite\\.'           # ctest -R, in the native build folder
    builds = ["build-win"]        # optional; by default from the file's path
    equivalent = "why"            # optional: cannot change what a user sees;
                                  # listed, not run

The source tree is always put back: at the end of each row, when the run is
interrupted, and, should the runner itself be killed, at the start of the
next run (from the copy it keeps in the build folder).
"""

import argparse
import fcntl
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NATIVE = "build"
# The folders `make test` configures, and the environment each build needs.
BUILD_ENV = {"build-web": {"NODE_PATH": "/usr/share/nodejs"}}
JOURNAL = ROOT / NATIVE / "mutate" / "journal.json"
LOCK = ROOT / NATIVE / "mutate" / "lock"
REPORT = ROOT / NATIVE / "mutate" / "report.md"
LOGS = ROOT / NATIVE / "mutate" / "logs"


@dataclass
class Mutant:
    table: str
    index: int
    promise: str
    file: str
    text_from: str
    text_to: str
    tests: str
    builds: list
    equivalent: str = ""
    line: int = 0
    result: str = ""
    killer: str = ""
    seconds: float = 0.0
    detail: str = field(default="", repr=False)

    @property
    def name(self):
        return f"{self.file}:{self.line}"


def default_builds(path):
    if path.startswith("src/platform/windows/"):
        return ["build-win"]
    if path.startswith("web/") or path.startswith("src/platform/web/"):
        return ["build-web"]
    return [NATIVE]


def load(tables):
    mutants = []
    for table in tables:
        with open(table, "rb") as f:
            rows = tomllib.load(f).get("mutant", [])
        for i, row in enumerate(rows, 1):
            missing = {"promise", "file", "from", "to"} - row.keys()
            if not row.get("equivalent"):
                missing |= {"tests"} - row.keys()
            if missing:
                sys.exit(f"{table}: row {i} lacks {', '.join(sorted(missing))}")
            mutants.append(
                Mutant(
                    table=os.path.relpath(table, ROOT),
                    index=i,
                    promise=row["promise"],
                    file=row["file"],
                    text_from=row["from"],
                    text_to=row["to"],
                    tests=row.get("tests", ""),
                    builds=row.get("builds", default_builds(row["file"])),
                    equivalent=row.get("equivalent", ""),
                )
            )
    return mutants


def check_rows(mutants):
    """Every row's text must be found exactly once: a row that no longer
    matches the code it was written for tests nothing."""
    stale = []
    for m in mutants:
        path = ROOT / m.file
        if not path.is_file():
            stale.append(f"{m.table} row {m.index}: no file {m.file}")
            continue
        text = path.read_text(encoding="utf-8")
        count = text.count(m.text_from)
        if count != 1:
            stale.append(f"{m.table} row {m.index}: the text is found {count} times in {m.file}")
            continue
        if m.text_from == m.text_to:
            stale.append(f"{m.table} row {m.index}: the replacement changes nothing")
        m.line = text[: text.index(m.text_from)].count("\n") + 1
    return stale


# --- Putting the tree back ---------------------------------------------------


def journal_write(path, original):
    JOURNAL.parent.mkdir(parents=True, exist_ok=True)
    tmp = JOURNAL.with_suffix(".tmp")
    tmp.write_text(json.dumps({"file": path, "original": original}), encoding="utf-8")
    os.replace(tmp, JOURNAL)


def restore_from_journal():
    """Puts back a file a killed run left mutated."""
    if not JOURNAL.exists():
        return
    entry = json.loads(JOURNAL.read_text(encoding="utf-8"))
    (ROOT / entry["file"]).write_text(entry["original"], encoding="utf-8")
    JOURNAL.unlink()
    print(f"put back {entry['file']}, left mutated by an earlier run")


def hold_the_tree():
    """One run at a time changes the sources: a second would build and test
    the first one's fault, or put its file back under it. The lock goes with
    the process, however it ends."""
    LOCK.parent.mkdir(parents=True, exist_ok=True)
    lock = open(LOCK, "w", encoding="utf-8")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit("another mutation run is changing the sources; wait for it to end")
    return lock


class Interrupted(Exception):
    pass


def on_signal(signum, _frame):
    raise Interrupted(signal.Signals(signum).name)


# --- Building and testing ----------------------------------------------------


def run(cmd, log, env=None, timeout=None):
    merged = dict(os.environ, **(env or {}))
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(cmd)}\n")
        out.flush()
        proc = subprocess.Popen(
            cmd, cwd=ROOT, env=merged, stdout=out, stderr=subprocess.STDOUT, start_new_session=True
        )
        try:
            return proc.wait(timeout=timeout)
        except BaseException:
            # Interrupted or timed out: nothing of the build or the tests may
            # outlive the row.
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            raise


def build(folders, jobs, log):
    for folder in folders:
        if not (ROOT / folder / "CMakeCache.txt").exists():
            sys.exit(f"{folder} is not configured: run `make test` (or `make mutate`) first")
        cmd = ["cmake", "--build", folder, "--parallel", str(jobs)]
        if run(cmd, log, BUILD_ENV.get(folder)) != 0:
            return False
    return True


def failed_tests():
    failed = ROOT / NATIVE / "Testing" / "Temporary" / "LastTestsFailed.log"
    if not failed.exists():
        return []
    # Lines are "NUMBER:NAME", a parameterised test's name followed by " # GetParam() = ...".
    names = [line.split(":", 1)[-1] for line in failed.read_text().splitlines() if line]
    return [name.split(" # ", 1)[0].strip() for name in names]


def run_tests(regex, jobs, log, timeout):
    failed = ROOT / NATIVE / "Testing" / "Temporary" / "LastTestsFailed.log"
    failed.unlink(missing_ok=True)
    cmd = ["ctest", "--test-dir", NATIVE, "-R", regex, "--parallel", str(jobs),
           "--stop-on-failure", "--timeout", str(timeout), "--output-on-failure"]
    status = run(cmd, log)
    with open(log, encoding="utf-8", errors="replace") as f:
        ran = "No tests were found" not in f.read()
    return status, ran, failed_tests()


def try_mutant(m, jobs, timeout):
    log = LOGS / f"{Path(m.table).stem}-{m.index:03d}.log"
    log.unlink(missing_ok=True)
    path = ROOT / m.file
    original = path.read_text(encoding="utf-8")
    journal_write(m.file, original)
    start = time.monotonic()
    try:
        path.write_text(original.replace(m.text_from, m.text_to, 1), encoding="utf-8")
        if not build(m.builds + ([NATIVE] if NATIVE not in m.builds else []), jobs, log):
            m.result = "build-fail"
            return
        status, ran, failed = run_tests(m.tests, jobs, log, timeout)
        if not ran:
            m.result = "no-tests"
        elif status != 0:
            m.result = "killed"
            m.killer = failed[0] if failed else "(ctest failed)"
        else:
            m.result = "survived"
    finally:
        # Written anew, so that the next build takes the original again.
        path.write_text(original, encoding="utf-8")
        JOURNAL.unlink(missing_ok=True)
        m.seconds = time.monotonic() - start
        m.detail = str(log.relative_to(ROOT))


# --- The report --------------------------------------------------------------


def report(mutants, seconds):
    ran = [m for m in mutants if not m.equivalent]
    counts = {k: sum(1 for m in ran if m.result == k)
              for k in ("killed", "survived", "build-fail", "no-tests")}
    summary = (
        f"killed {counts['killed']} of {len(ran)} non-equivalent rows; survived "
        f"{counts['survived']}, build-fail {counts['build-fail']}, no tests {counts['no-tests']}; "
        f"{len(mutants) - len(ran)} equivalent; {seconds / 60:.1f} min"
    )
    lines = [summary, "", "| table | rows | killed | equivalent |", "|---|---:|---:|---:|"]
    for table in sorted({m.table for m in mutants}):
        rows = [m for m in mutants if m.table == table]
        lines.append(f"| `{table}` | {len(rows)} | {sum(m.result == 'killed' for m in rows)} | "
                     f"{sum(bool(m.equivalent) for m in rows)} |")
    equivalent = [m for m in mutants if m.equivalent]
    if equivalent:
        lines += ["", "Equivalent rows, not run:", ""]
        lines += [f"- `{m.name}`: {m.promise} ({m.equivalent})" for m in equivalent]
    lines += ["", "| row | promise | result | killed by |", "|---|---|---|---|"]
    for m in mutants:
        result = "equivalent: " + m.equivalent if m.equivalent else m.result
        lines.append(f"| `{m.name}` | {m.promise} | {result} | {m.killer} |")
    REPORT.parent.mkdir(parents=True, exist_ok=True)
    REPORT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return summary, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tables", nargs="*", help="table files (default: tests/mutants/*.toml)")
    parser.add_argument("--only", default="", help="rows whose file or promise matches this regex")
    parser.add_argument("--list", action="store_true", help="check and list the rows, run nothing")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=int, default=300, help="seconds for each test")
    parser.add_argument("--no-baseline", action="store_true",
                        help="skip checking that the rows' tests pass on the unchanged tree")
    args = parser.parse_args()

    tables = args.tables or sorted(glob.glob(str(ROOT / "tests" / "mutants" / "*.toml")))
    mutants = load(tables)
    only = re.compile(args.only)
    mutants = [m for m in mutants if only.search(m.file) or only.search(m.promise)]
    if not args.list:
        lock = hold_the_tree()  # noqa: F841 (held until the process ends)
        for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(s, on_signal)
        restore_from_journal()
    # While a run is under way, --list sees the file it has changed.
    stale = check_rows(mutants)
    if args.list:
        for m in mutants:
            print(f"{m.name}\t{m.tests or 'equivalent: ' + m.equivalent}\t{m.promise}")
    if stale:
        print("\n".join(stale), file=sys.stderr)
        return 2
    if args.list:
        return 0

    LOGS.mkdir(parents=True, exist_ok=True)
    start = time.monotonic()
    active = [m for m in mutants if not m.equivalent]
    folders = sorted({b for m in active for b in m.builds} | {NATIVE})
    try:
        if not build(folders, args.jobs, LOGS / "build.log"):
            print(f"the unchanged tree does not build: see {LOGS / 'build.log'}", file=sys.stderr)
            return 2
        if not args.no_baseline and active:
            union = "|".join(f"({m.tests})" for m in active)
            status, _, failed = run_tests(union, args.jobs, LOGS / "baseline.log", args.timeout)
            if status != 0:
                print(f"tests fail on the unchanged tree ({', '.join(failed)}): see "
                      f"{LOGS / 'baseline.log'}", file=sys.stderr)
                return 2
        for n, m in enumerate(active, 1):
            try_mutant(m, args.jobs, args.timeout)
            print(f"[{n}/{len(active)}] {m.result:<10} {m.name}  {m.killer}  ({m.seconds:.0f} s)",
                  flush=True)
    except Interrupted as signame:
        print(f"interrupted ({signame}): the tree is put back", file=sys.stderr)
        return 130
    finally:
        # The binaries match the source again.
        for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(s, signal.SIG_IGN)
        build(folders, args.jobs, LOGS / "build.log")

    summary, counts = report(mutants, time.monotonic() - start)
    for m in active:
        if m.result != "killed":
            print(f"{m.result}: {m.name} ({m.table} row {m.index}): {m.promise}  [{m.detail}]")
    print(summary)
    print(f"report: {REPORT.relative_to(ROOT)}")
    if counts["survived"]:
        return 1
    return 2 if counts["build-fail"] or counts["no-tests"] else 0


if __name__ == "__main__":
    sys.exit(main())
