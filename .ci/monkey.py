#!/usr/bin/env python3
"""A seeded monkey run of the shipped game: random taps, drags, keys, waits, pauses and network changes
in every registered scene, from a fresh and from a played save folder. After each walk the game must
still answer: its frames go on, and HOME or the back key brings the player to the lobby within a bound
(back_to_lobby); a walk after which it does not is a hang, as is one that outlives its time. Prints the
events sent, the crashes, the sanitizer reports and the hangs; exits 1 when there is any. The scripts of
failing runs are kept for replay (serolin --headless --script FILE)."""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")
WIDTH, HEIGHT = 1080, 1920


def event(rng):
    """One step of the script, as a player's hand or the device would make it."""
    roll = rng.random()
    x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    if roll < 0.55:
        return f"tap_at {x:.0f} {y:.0f}"
    if roll < 0.63:  # the top right corner, where full-screen ads have their close cross
        return f"tap_at {rng.uniform(900, WIDTH):.0f} {rng.uniform(1700, HEIGHT):.0f}"
    if roll < 0.72:
        return f"drag {x:.0f} {y:.0f} {rng.uniform(0, WIDTH):.0f} {rng.uniform(0, HEIGHT):.0f} {rng.uniform(0.05, 0.6):.2f}"
    if roll < 0.75:
        return "key Escape"
    if roll < 0.85:  # the app clock: game time stands still while an ad covers the game
        return f"wait_real {rng.uniform(0.05, 2.0):.2f}"
    if roll < 0.93:
        return f"frames {rng.randint(1, 30)}"
    if roll < 0.96:
        return f"app_pause\nframes {rng.randint(1, 20)}\napp_resume"
    if roll < 0.98:
        return "network off" if rng.random() < 0.5 else "network on"
    return f"wait_real {rng.uniform(2, 6):.1f}"


# Game time the way back may take after a walk (the app clock of the headless run).
BACK_SECONDS = 30


def script(rng, events):
    return "\n".join(["frames 2"] + [event(rng) for _ in range(events)] +
                     ["network on", f"back_to_lobby {BACK_SECONDS}", "frames 2"]) + "\n"


# What the way-back step says when the game did not answer.
NOT_ANSWERING = re.compile(r"frozen: the frame counter stood still|no way back to the lobby")


def run(app, scene, folder, text, seed, timeout, keep):
    with open(os.path.join(folder, "monkey.txt"), "w") as f:
        f.write(text)
    command = [app, "--headless", "--seed", str(seed), "--now", "2026-12-01 10:00:00", "--data-dir", folder,
               "--script", os.path.join(folder, "monkey.txt"), "--script-timeout", str(timeout)]
    if scene:
        command += ["--scene", scene]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=97",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    supp = os.path.join(os.path.dirname(__file__), "..", "tests", "lsan.supp")
    if os.path.exists(supp):
        env["LSAN_OPTIONS"] = "suppressions=" + os.path.abspath(supp)
    started = time.monotonic()
    try:
        done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=timeout + 60, env=env)
        code, output = done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as expired:
        code, output = "hang", str(expired.stdout or "")
    verdict = "ok"
    if code == "hang" or code == 3 or (code == 1 and NOT_ANSWERING.search(output)):
        verdict = "hang"
    elif SANITIZER.search(output):
        verdict = "sanitizer"
    elif code != 0:
        verdict = "crash" if (not isinstance(code, int) or code < 0 or code > 3) else "failed step"
    if verdict != "ok":
        name = f"{verdict.replace(' ', '_')}-{scene or 'start'}-{seed}"
        shutil.copy(os.path.join(folder, "monkey.txt"), os.path.join(keep, name + ".txt"))
        with open(os.path.join(keep, name + ".log"), "w") as f:
            f.write(f"scene {scene} seed {seed} exit {code}\n{output[-20000:]}")
    return verdict, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", default="build/asan/app/serolin")
    parser.add_argument("--events", type=int, default=3000, help="events in all, spread over the runs")
    parser.add_argument("--per-run", type=int, default=120, help="events of one launch")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=int, default=120, help="real seconds one launch may take")
    parser.add_argument("--keep", default="build/monkey", help="where failing scripts and logs go")
    args = parser.parse_args()
    os.makedirs(args.keep, exist_ok=True)
    scenes = subprocess.run([args.app, "--headless", "--list-scenes", "--data-dir", tempfile.mkdtemp()],
                            capture_output=True, text=True, check=True).stdout.split()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="serolin-monkey-")
    # The played folder: the start scene walked by the monkey first, so later runs meet a player's save.
    played = os.path.join(work, "played")
    os.makedirs(played)
    verdict, _ = run(args.app, "", played, script(rng, args.per_run * 2), args.seed, args.timeout, args.keep)
    counts = {"ok": 0, "crash": 0, "sanitizer": 0, "hang": 0, "failed step": 0}
    counts[verdict] += 1
    events = args.per_run * 2
    plans = []
    index = 0
    while events < args.events:
        for scene in scenes:
            for kind in ("fresh", "played"):
                if events >= args.events:
                    break
                n = min(args.per_run, args.events - events)
                plans.append((scene, kind, script(rng, n), rng.randrange(1 << 30), index))
                events += n
                index += 1

    def one(plan):
        scene, kind, text, seed, i = plan
        folder = os.path.join(work, f"run{i}")
        if kind == "played":
            shutil.copytree(played, folder, ignore=shutil.ignore_patterns("serolin.lock"))
        else:
            os.makedirs(folder)
        result = run(args.app, scene, folder, text, seed, args.timeout, args.keep)
        shutil.rmtree(folder, ignore_errors=True)
        return result

    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for verdict, _ in pool.map(one, plans):
            counts[verdict] += 1
    shutil.rmtree(work, ignore_errors=True)
    print(f"monkey: {events} events in {len(plans) + 1} launches over {len(scenes)} scenes "
          f"(fresh and played folders), seed {args.seed}, {time.monotonic() - started:.0f} s")
    print(f"monkey: crashes {counts['crash']}, sanitizer reports {counts['sanitizer']}, hangs {counts['hang']}, "
          f"failed steps {counts['failed step']}")
    bad = counts["crash"] + counts["sanitizer"] + counts["hang"] + counts["failed step"]
    if bad:
        print(f"monkey: the failing scripts and logs are in {args.keep}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
