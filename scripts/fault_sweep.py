#!/usr/bin/env python3
"""One-line fault sweep: how many small faults do the tests catch?

Each row of the fault list (scripts/fault_sweep.tsv, tab-separated) is
    ID  FILE  TEXT  REPLACEMENT  [E2E-REGEX]
TEXT must occur exactly once in FILE. For each fault in turn the sweep puts
the replacement in, builds the unit tests and the commands in the build
folder, runs the unit tests (ctest -L unit) and, when they miss it and the
row names e2e tests, those (ctest -R REGEX); then it puts the file back as
it was, whatever happened. It prints one line per fault:
    ID  FILE:LINE  caught|MISSED|BUILD-FAIL|STALE  TESTS-THAT-FAILED
STALE: the text is no longer in the file (the code changed; mend the row).

    scripts/fault_sweep.py                  # every fault, build/ of this tree
    scripts/fault_sweep.py --build build-x O1 P4

The files of the faults must have no uncommitted changes (they are
rewritten while the sweep runs). Exit status: 0, or 1 when a fault was
missed or failed to build.
"""
import argparse
import os
import subprocess
import sys

TARGETS = ["unit_tests", "vovoz4", "vovoz4-chart", "vovoz4-dt4", "vovoz4-print", "vovoz4-preview",
           "vovoz4-import", "vovoz4-export", "vovoz4-keys"]


def failed_tests(ctest_output):
    if "The following tests FAILED:" not in ctest_output:
        return []
    tail = ctest_output.split("The following tests FAILED:")[-1]
    return [l.split(" - ", 1)[1].rsplit(" (", 1)[0] for l in tail.splitlines() if " - " in l]


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build", help="the configured build folder (default build)")
    ap.add_argument("--list", default=os.path.join(top, "scripts", "fault_sweep.tsv"), help="the fault list")
    ap.add_argument("--jobs", default="6", help="build and test jobs (default 6)")
    ap.add_argument("ids", nargs="*", help="only these faults")
    a = ap.parse_args()
    build = os.path.join(top, a.build)
    rows = []
    for line in open(a.list, encoding="utf-8"):
        if not line.strip() or line.startswith("#"):
            continue
        f = (line.rstrip("\n").split("\t") + [""])[:5]
        if not a.ids or f[0] in a.ids:
            rows.append(f)
    files = sorted({r[1] for r in rows})
    dirty = subprocess.run(["git", "status", "--porcelain", "--"] + files, cwd=top, capture_output=True, text=True).stdout
    if dirty.strip():
        sys.exit("fault_sweep: uncommitted changes in\n" + dirty)
    caught = total = 0
    bad = False
    for fid, path, old, new, e2e in rows:
        full = os.path.join(top, path)
        text = open(full, encoding="utf-8").read()
        if text.count(old) != 1:
            print(f"{fid}\t{path}\tSTALE", flush=True)
            continue
        line = text[:text.index(old)].count("\n") + 1
        total += 1
        try:
            with open(full, "w", encoding="utf-8") as out:
                out.write(text.replace(old, new))
            b = subprocess.run(["cmake", "--build", build, "-j" + a.jobs, "--target"] + TARGETS,
                               capture_output=True, text=True)
            if b.returncode != 0:
                verdict, by = "BUILD-FAIL", ""
            else:
                u = subprocess.run(["ctest", "-L", "unit", "-j" + a.jobs], cwd=build, capture_output=True, text=True)
                verdict, by = ("caught", "unit: " + ", ".join(failed_tests(u.stdout))) if u.returncode else ("MISSED", "")
                if verdict == "MISSED" and e2e:
                    e = subprocess.run(["ctest", "-R", e2e], cwd=build, capture_output=True, text=True)
                    if e.returncode:
                        verdict, by = "caught", "e2e: " + ", ".join(failed_tests(e.stdout))
        finally:
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        caught += verdict == "caught"
        bad = bad or verdict != "caught"
        print(f"{fid}\t{path}:{line}\t{verdict}\t{by}", flush=True)
    subprocess.run(["cmake", "--build", build, "-j" + a.jobs, "--target"] + TARGETS, capture_output=True)
    if total:
        print(f"{caught} of {total} caught ({100 * caught // total}%)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
