#!/usr/bin/env python3
"""The kill test: a scripted session of the shipped game on one save folder, killed with SIGKILL,
several times over. Every other session is killed at a random moment: the preferences database must
then pass PRAGMA integrity_check and hold every key of the last complete dump the session wrote (a value
the game changes as it plays may have moved on since; every other one must be exactly as dumped). The
sessions between are killed while the game is held in the background right after a dump (at a random
dump, at a random moment after it): nothing can have moved on, so the database must hold every value
of that dump exactly, and nothing the dump lacks. After the last kill a restart must find them too."""
import argparse
import glob
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from monkey import event  # noqa: E402  the same hand as the monkey's


def dumps_in(folder):
    """The dumps that are complete (a kill can cut one short), oldest first."""
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "dump-*.json")),
                       key=lambda p: int(p.rsplit("-", 1)[1].split(".")[0])):
        try:
            with open(path) as f:
                found.append(json.load(f))
        except (ValueError, OSError):
            pass
    return found


def stored(db):
    out = subprocess.run(["sqlite3", "-json", db, "SELECT key, type, value FROM prefs"], capture_output=True,
                         text=True, check=True).stdout
    rows = json.loads(out) if out.strip() else []
    return {r["key"]: str(r["value"]) for r in rows}


def as_text(entry):
    value = entry["value"]
    if entry["type"] == "float" and not entry.get("unreadable"):
        return float(value)
    return str(value)


def same(entry, raw):
    want = as_text(entry)
    if isinstance(want, float):
        try:
            return abs(float(raw) - want) <= 1e-4 * max(1.0, abs(want))
        except ValueError:
            return False
    return raw == want


def integrity(db):
    return subprocess.run(["sqlite3", db, "PRAGMA integrity_check"], capture_output=True, text=True).stdout.strip()


def check(values, integrity_result, dump, volatile, deleted):
    problems = [] if integrity_result == "ok" else [f"integrity_check: {integrity_result}"]
    for key, entry in dump.items():
        if key not in values:
            if key not in deleted:  # the game deletes some keys as it plays (a rescheduled reminder)
                problems.append(f"'{key}' of the last dump is not stored")
        elif key in volatile:
            continue  # the game changes it as it plays; it may have moved on since the dump
        elif not same(entry, values[key]):
            problems.append(f"'{key}' is {values[key]}, the last dump has {entry['value']}")
    return problems


def wait_for_dump(path, process, seconds=90):
    """The dump at `path` once it is complete, or None when the game ended or the time ran out first."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and process.poll() is None:
        try:
            with open(path) as f:
                return json.load(f)
        except (ValueError, OSError):
            time.sleep(0.05)
    return None


def check_exact(values, integrity_result, dump):
    problems = [] if integrity_result == "ok" else [f"integrity_check: {integrity_result}"]
    for key, entry in dump.items():
        if key not in values:
            problems.append(f"'{key}' of the dump is not stored")
        elif not same(entry, values[key]):
            problems.append(f"'{key}' is {values[key]}, the dump has {entry['value']}")
    problems += [f"'{key}' is stored but not in the dump" for key in values if key not in dump]
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", default="build/asan/app/serolin")
    parser.add_argument("--kills", type=int, default=6)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="serolin-kill-")
    db = os.path.join(folder, "prefs.sqlite3")
    failures, volatile, deleted, dump_number, last_dump, after_kill = [], set(), set(), 0, None, []
    exact_kills = []
    for kill in range(args.kills):
        held = kill % 2 == 1  # killed while held in the background after a dump
        held_at = rng.randrange(5, 40) if held else None
        lines = ["frames 2"]
        for step in range(100):
            lines += [event(rng) for _ in range(8)]
            dump = os.path.join(folder, f'dump-{dump_number}.json')
            if step == held_at:
                lines += ["network on", "app_pause", f"dump_prefs {dump}", "wait_real 600"]
                held_dump = dump
                dump_number += 1
                break
            lines.append(f"dump_prefs {dump}")
            dump_number += 1
        with open(os.path.join(folder, "session.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        process = subprocess.Popen([args.app, "--headless", "--seed", str(args.seed + kill), "--now",
                                    "2026-12-01 10:00:00", "--data-dir", folder, "--script",
                                    os.path.join(folder, "session.txt"), "--script-timeout", "900"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if held:
            exact = wait_for_dump(held_dump, process)
            time.sleep(rng.uniform(0.0, 0.5))  # a random moment of the hold
        else:
            time.sleep(rng.uniform(1.5, 7.0))  # the random moment of the kill
        process.send_signal(signal.SIGKILL)
        process.wait()
        if held:
            if exact is None:
                failures.append(f"kill {kill + 1}: the session ended before its held dump")
            else:
                exact_kills.append((kill, exact, stored(db), integrity(db)))
        session = dumps_in(folder)
        for before, after in zip(session, session[1:]):
            volatile |= {k for k in set(before) | set(after) if before.get(k) != after.get(k)}
            deleted |= {k for k in before if k not in after}
        if session:
            if last_dump is not None:  # a restart may change what it counts (logins, times)
                volatile |= {k for k in set(last_dump) | set(session[0]) if last_dump.get(k) != session[0].get(k)}
            last_dump = session[-1]
        for old in glob.glob(os.path.join(folder, "dump-*.json")):
            os.remove(old)
        if last_dump is None:
            print(f"kill {kill + 1}: killed before the first dump")
            continue
        # Checked once every session has run: a value the game changes in any session is not held to
        # its dumped value.
        after_kill.append((kill, len(session), last_dump, stored(db), integrity(db)))
    for kill, dumps, dump, values, integrity_result in after_kill:
        problems = check(values, integrity_result, dump, volatile, deleted)
        print(f"kill {kill + 1}: {dumps} complete dumps, last has {len(dump)} values: "
              + (f"every value there ({len(dump) - len(volatile & set(dump))} steady ones exactly as dumped), "
                 "integrity ok" if not problems else "; ".join(problems[:5])))
        failures += problems
    for kill, dump, values, integrity_result in exact_kills:
        problems = check_exact(values, integrity_result, dump)
        print(f"kill {kill + 1} (held after a dump): "
              + (f"every one of the {len(dump)} values exactly as dumped, integrity ok" if not problems
                 else "; ".join(problems[:5])))
        failures += problems
    # A restart reads what was stored.
    with open(os.path.join(folder, "restart.txt"), "w") as f:
        f.write(f"frames 2\ndump_prefs {os.path.join(folder, 'restart.json')}\n")
    restart = subprocess.run([args.app, "--headless", "--data-dir", folder, "--script",
                              os.path.join(folder, "restart.txt")], capture_output=True, text=True)
    if restart.returncode != 0:
        failures.append(f"the restart exited {restart.returncode}: {restart.stderr[-2000:]}")
    elif last_dump is not None:
        with open(os.path.join(folder, "restart.json")) as f:
            after = json.load(f)
        missing = [k for k in last_dump if k not in after and k not in deleted]
        changed = [k for k in last_dump if k in after and k not in volatile and not same(last_dump[k], str(after[k]["value"]))]
        if missing or changed:
            failures.append(f"after the restart: missing {missing[:5]}, changed {changed[:5]}")
        else:
            print(f"restart: every one of the {len(last_dump)} values of the last dump is there")
    print(f"kill test: {args.kills} kills, {len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
