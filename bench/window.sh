#!/usr/bin/env bash
# The game in a real window on a virtual display: what starting, idling and drawing cost on this machine.
#   bench/window.sh [SEROLIN] [--keep DIR]
#   (WINDOW_SIZES="1080x1920" and WINDOW_RUNS="idle decor" pick sizes and runs from idle scroll decor tap
#   soli sol road; sol is the desktop card game, measured beside ours when installed; the run "road" needs
#   the test executable, build/release/app/serolin_test_app, as SEROLIN)
# Prints the time to the first window, CPU seconds over 10 s from the start (the splash, then the lobby),
# over 10 s of the idle lobby and over 10 s of the decoration mode's animated room, frames per second of a scrolled lobby and of a tap game at 540x960
# and 1080x1920, the solitaire's change from its home screen to a dealt table, its still table and a card
# dragged about (fps, CPU, the longest frame), the longest frame from the splash to the lobby (and the most CPU a frame took there: on a
# busy machine the steadier measure), and the resident memory.
# Needs Xvfb (deps/bench-packages.txt; `make bench-window` installs it).
set -u
here=$(cd "$(dirname "$0")" && pwd)
app=${1:-$here/../build/release/app/serolin}
keep=""
[ "${2:-}" = "--keep" ] && keep=${3:-}
if ! command -v Xvfb >/dev/null; then
  echo "window.sh: no Xvfb; install the packages in deps/bench-packages.txt (bash deps/install.sh bench-packages.txt)" >&2
  exit 1
fi
[ -x "$app" ] || { echo "window.sh: no game at $app (make build-release)" >&2; exit 1; }

work=$(mktemp -d /tmp/serolin-window-bench.XXXXXX)
display=""
for n in $(seq 90 140); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
  Xvfb :$n -screen 0 1280x2048x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  if kill -0 $xvfb 2>/dev/null && [ -e /tmp/.X11-unix/X$n ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "window.sh: Xvfb did not start" >&2; exit 1; }
cleanup() {
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
now() { date +%s.%N; }
cpu_seconds() {  # user + system time of a live process, all its threads
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$1/stat" 2>/dev/null
}
at() { awk -v s="$start" -v d="$1" 'BEGIN { printf "%.6f", s + d }'; }  # seconds after the start
sleep_until() { local d; d=$(awk -v a="$1" -v b="$(now)" 'BEGIN { d = a - b; print (d > 0 ? d : 0) }'); sleep "$d"; }
rss_mb() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
# Private memory now (MiB) and the threads.
rss_anon_mb() { awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
threads() { awk '/^Threads/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Starts the game; sets pid, start, dir.
launch() {  # name size [script]
  dir=$work/$1
  mkdir -p "$dir"
  local args=(--seed 7 --now "2026-12-01 10:00:00" --data-dir "$dir/data" --window-size "$2" --frame-log "$dir/frames.log")
  [ -n "${3:-}" ] && args+=(--script "$3")
  [ -n "${scene:-}" ] && args+=(--scene "$scene")
  # No consent form and no full-screen ads: in a window they wait for the player (a run that watches
  # videos sets REWARDED_FILL=1).
  mkdir -p "$dir/data"
  echo '{"ads": {"units": {"app_open": {"fill_rate": 0}, "interstitial": {"fill_rate": 0}, "rewarded": {"fill_rate": '"${REWARDED_FILL:-0}"'}}},
    "consent": {"form": "not_required"}}' \
    >"$dir/data/platform_settings.json"
  start=$(now)
  "$app" "${args[@]}" >"$dir/out.log" 2>&1 &
  pid=$!
}
stop() {
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
first_window_ms() {  # from the start to the window (the first frame begins) and to its first picture
  awk -v s="$start" 'NR == 1 { printf "%.0f ms, first picture %.0f ms", ($1 - s) * 1000, ($1 - s) * 1000 + $2; exit }' \
    "$dir/frames.log"
}
# Frames per second between two moments (seconds since the epoch): all frames, and the frames that
# put a new picture on screen (a third column of 0 says a frame presented nothing new). Timed from the
# first frame's start to the last one's: a script's screenshot marks a moment after its picture is
# written, which takes the marking frame far longer than a frame.
fps_between() {
  awk -v a="$1" -v b="$2" '$1 >= a && $1 < b { if (!n) f = $1; l = $1; n++; if (NF < 3 || $3 != 0) d++ }
    END { t = l - f; if (n < 2 || t <= 0) { printf "?"; exit }
          printf "%.1f (drawn %.1f)", (n - 1) / t, d / n * (n - 1) / t }' "$dir/frames.log"
}
longest_frame_ms() {  # the longest gap between frame starts up to a moment, and the most CPU a frame took
  awk -v b="$1" '$1 < b { if (NR > 1 && ($1 - p) * 1000 > m) m = ($1 - p) * 1000; p = $1; if ($4 > c) c = $4 }
    END { printf "%.0f ms (most CPU in a frame %.0f ms)", m, c }' "$dir/frames.log"
}
mark_time() { stat -c %.Y "$dir/data/shots/$1.png" 2>/dev/null || echo 0; }
# Waits for a script's screenshot (the script marks its moments with them) and reads the CPU time then.
cpu_at_mark() {
  for _ in $(seq 600); do [ -e "$dir/data/shots/$1.png" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  cpu_seconds "$pid"
}
cpu_per_10s() {  # CPU seconds between the marks, per 10 s of them
  awk -v c0="$1" -v c1="$2" -v a="$(mark_time begin)" -v b="$(mark_time end)" \
    'BEGIN { if (b > a) printf "%.2f", (c1 - c0) / (b - a) * 10; else printf "?" }'
}

# Splash then idle lobby: CPU over the first 10 s, then over the next 10 s.
idle_run() {  # size
  launch "idle-$1" "$1"
  for _ in $(seq 200); do [ -s "$dir/frames.log" ] && break; sleep 0.05; done
  sleep_until "$(at 10)"
  local cpu10; cpu10=$(cpu_seconds "$pid")
  sleep_until "$(at 20)"
  local cpu20; cpu20=$(cpu_seconds "$pid")
  local rss; rss=$(rss_mb "$pid")
  local anon; anon=$(rss_anon_mb "$pid")
  local nthreads; nthreads=$(threads "$pid")
  stop
  echo "$1: window open $(first_window_ms); CPU-s first 10 s (splash, lobby) $cpu10;" \
    "idle lobby 10 s $(awk -v a="$cpu10" -v b="$cpu20" 'BEGIN { printf "%.2f", b - a }');" \
    "longest frame splash to lobby $(longest_frame_ms "$(at 9)");" \
    "peak RSS $rss MB, private (RssAnon) $anon MiB, $nthreads threads; idle lobby fps $(fps_between "$(at 10)" \
      "$(at 20)")"
}

# Runs a script that marks the moments to measure with "screenshot begin" and "screenshot end", and
# prints what it cost between them.
marked_run() {  # name size label (the script on stdin)
  local script=$work/$1.txt
  cat >"$script"
  launch "$1-$2" "$2" "$script"
  local c0 c1; c0=$(cpu_at_mark begin); c1=$(cpu_at_mark end)
  wait "$pid" 2>/dev/null
  echo "$2: $3 fps $(fps_between "$(mark_time begin)" "$(mark_time end)"), CPU-s per 10 s $(cpu_per_10s "$c0" "$c1")"
}

# The lobby scrolled up and down without a pause: a new picture every frame.
scroll_run() {  # size
  { echo "wait 7"; echo "screenshot begin"
    for _ in 1 2 3; do echo "drag 540 500 540 1300 0.8"; echo "drag 540 1300 540 500 0.8"; done
    echo "screenshot end"; } | marked_run scroll "$1" "lobby scrolled"
}

# The lobby's decoration mode, whose room lives on its own (a cat, birds, lamps).
decor_run() {  # size
  printf 'wait 8\ncollab_collapse\nwait 1\ntap UiController/NavigationBar/btnHomeDecor\nwait 3\nscreenshot begin\nwait 10\nscreenshot end\n' |
    marked_run decor "$1" "decoration lobby (animated)"
}

# A tap game: its tool swings every frame.
tap_run() {  # size
  printf 'wait 7\ntap LVL_TAP_BOBA\nwait 1.5\nscreenshot begin\nwait 4\nscreenshot end\n' | marked_run tap "$1" "tap game"
}

# Frames per second, CPU per 10 s and the longest frame between two marks of a run.
between_marks() {  # begin end cpu-at-begin cpu-at-end
  local a b; a=$(mark_time "$1"); b=$(mark_time "$2")
  local frames; frames=$(fps_between "$a" "$b")
  local longest; longest=$(awk -v a="$a" -v b="$b" '$1 >= a && $1 < b { if (n++ && ($1 - p) * 1000 > m) m = ($1 - p) * 1000; p = $1; if ($4 > c) c = $4 }
    END { printf "%.0f ms (most CPU in a frame %.0f ms)", m, c }' "$dir/frames.log")
  echo "fps $frames, CPU-s per 10 s $(awk -v c0="$3" -v c1="$4" -v a="$a" -v b="$b" \
    'BEGIN { if (b > a) printf "%.2f", (c1 - c0) / (b - a) * 10; else printf "?" }'), longest frame $longest"
}

# The solitaire from a fresh install (its tile unlocked by two videos): the home screen's change to the
# table and the deal, the dealt table left still for 10 s, and the fourth column's top card dragged up
# the table and let go four times (it flies back).
soli_run() {  # size
  local script=$work/soli.txt
  {
    printf 'wait 7\ncollab_collapse\nwait 0.5\ndrag 540 500 540 1400 0.6\nwait 1.5\ntap LVL_KLONDLIKE_SOLI\nwait 1\n'
    for _ in 1 2; do printf 'tap PopUpUnlockLevel/Card/btnUnlockVideo\nwait_real 6\nad_close\nwait 1\n'; done
    printf 'tap PopUpUnlockLevel/Card/btnOpenGame\nwait 3\nwait_probe state = Home\nwait 1\nscreenshot deal_begin\n'
    printf 'tap SoliHome/btnNewMatch\nwait_probe state = Playing\nwait 0.5\nscreenshot deal_end\n'
    printf 'tap objTutUI/card/btnCloseTut\nwait 2\nscreenshot still_begin\nwait 10\nscreenshot still_end\n'
    printf 'wait 0.5\nscreenshot drag_begin\n'
    for _ in 1 2 3 4; do printf 'drag 540 1098 540 500 1.5\nwait 0.5\n'; done
    printf 'screenshot drag_end\n'
  } >"$script"
  REWARDED_FILL=1 launch "soli-$1" "$1" "$script"
  local d0 d1 s0 s1 g0 g1
  d0=$(cpu_at_mark deal_begin); d1=$(cpu_at_mark deal_end)
  s0=$(cpu_at_mark still_begin); s1=$(cpu_at_mark still_end)
  g0=$(cpu_at_mark drag_begin); g1=$(cpu_at_mark drag_end)
  wait "$pid" 2>/dev/null
  echo "$1: solitaire deal $(between_marks deal_begin deal_end "$d0" "$d1")"
  echo "$1: solitaire still table $(between_marks still_begin still_end "$s0" "$s1")"
  echo "$1: solitaire card drag $(between_marks drag_begin drag_end "$g0" "$g1")"
}

# The desktop card game beside ours, when it is installed (measuring only: /usr/games/sol): its idle
# table, and the same drag of its fourth column's top card, at the same size and the same pace.
sol_run() {  # size
  local sol=/usr/games/sol
  [ -x "$sol" ] && command -v xdotool >/dev/null || { echo "$1: sol not measured (no /usr/games/sol or xdotool)"; return; }
  local w=${1%x*} h=${1#*x}
  dir=$work/sol-$1
  mkdir -p "$dir/home"
  HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config "$sol" >"$dir/out.log" 2>&1 &
  pid=$!
  local win=""
  for _ in $(seq 300); do win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
  [ -n "$win" ] || { echo "$1: sol did not open a window"; stop; return; }
  xdotool windowsize "$win" "$w" "$h" windowmove "$win" 0 0
  sleep 3
  local c0 c1 c2
  c0=$(cpu_seconds "$pid"); sleep 10; c1=$(cpu_seconds "$pid")
  # Its fourth column's top card lies 1/2 across and 0.38 down its window; it is moved 0.31 of the height.
  local x=$((w / 2)) y0=$((h * 380 / 1000)) y1=$((h * 690 / 1000)) moves=()
  for i in $(seq 0 90); do moves+=(mousemove "$x" $((y0 + (y1 - y0) * i / 90)) sleep 0.0167); done
  local t0; t0=$(now)
  for _ in 1 2 3 4; do xdotool mousemove "$x" "$y0" mousedown 1 "${moves[@]}" mouseup 1 sleep 0.5; done
  local t1; t1=$(now)
  c2=$(cpu_seconds "$pid")
  local rss; rss=$(rss_mb "$pid")
  stop
  echo "$1: sol idle table 10 s $(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.2f", b - a }') CPU-s;" \
    "card drag CPU-s per 10 s $(awk -v a="$c1" -v b="$c2" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", (b - a) / (t1 - t0) * 10 }');" \
    "peak RSS $rss MB"
}

# The test executable's 3D road scene under a depth-buffered camera: its particles drift every frame.
road_run() {  # size
  printf 'wait 2\nscreenshot begin\nwait 5\nscreenshot end\n' | scene=Render3DTest marked_run road "$1" "3D road scene"
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${WINDOW_SIZES:-540x960 1080x1920}; do
  for run in ${WINDOW_RUNS:-idle scroll decor tap}; do "${run}_run" "$size"; done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
