#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, JOBS at a time at the lowest priority, and prints per target
# the executions, the coverage reached and whether anything was found. Exits 1 on any finding.
# usage: fuzz/run.sh SECONDS JOBS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-3}
shift 2 || true
bin=build/fuzz/fuzz
work=build/fuzz/work
mkdir -p "$work"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(cd "$bin" && ls fuzz_* 2>/dev/null))

# Seeds: the shipped files, each behind the selector byte its target reads first.
seed() {  # seed TARGET SELECTOR FILE
  local dir="$work/$1/corpus"
  mkdir -p "$dir"
  { printf "\\x$(printf %02x "$2")"; cat "$3"; } > "$dir/seed-$2-$(basename "$3")"
}
mkdir -p "$work/fuzz_level_record/corpus" "$work/fuzz_script/corpus"
echo '{"currentLevel": 3, "levelTypes": {"CORE": 2}}' > "$work/fuzz_level_record/corpus/seed.json"
printf 'frames 2\ntap btnHello\nexpect_text txtCount "Taps: 1"\nwait 1.5\ndrag 1 2 3 4 0.5\nkey Escape\n' \
  > "$work/fuzz_script/corpus/seed.txt"
i=0
for f in data/sound/SoundData.json data/catalogue/DataLevel.json data/catalogue/DataUiChooseLevel.json \
         data/notification/DataNotification.json data/framework/DataLuckyWheel.json \
         data/framework/DataRewardEndGame.json data/framework/DataShopSkin.json \
         data/framework/DataTextureSkin.json data/framework/DataTexture.json data/lobby/D_Avatars.json \
         data/lobby/D_Frames.json data/lobby/D_Currency.json data/lobby/D_PlayerLevel.json \
         data/games/tap_correct/rings.json data/games/tap_correct/drill.json data/games/tap_correct/bomb.json; do
  seed fuzz_data_loaders $i "$f"; i=$((i + 1))
done
seed fuzz_notifications 2 data/notification.csv
echo '{"a": "1", "b": 2, "c": null}' > "$work/rc.json"; seed fuzz_remote_config 0 "$work/rc.json"
echo '{"has_fetched": true, "fetched": {"a": "1"}, "fetch_time": 5, "active": {"a": "1"}}' > "$work/rcc.json"
seed fuzz_remote_config 1 "$work/rcc.json"
[ -f settings.local.example.json ] && seed fuzz_platform_settings 5 settings.local.example.json
echo '{"ads": {"auto_close_seconds": 2}, "network": {"online": true}, "store": {"latency_seconds": 1}}' > "$work/ps.json"
for s in 0 1 2 3 4; do seed fuzz_platform_settings $s "$work/ps.json"; done

run_one() {
  local t=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  (cd "$dir" && nice -n 19 "../../fuzz/$t" corpus -max_total_time="$seconds" -print_final_stats=1 \
     -artifact_prefix=findings/ -timeout=10 -rss_limit_mb=2048 > run.log 2>&1)
}
export -f run_one
export work seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-24s %12s %8s %8s %s\n' target execs cov ft findings
for t in "${targets[@]}"; do
  log="$work/$t/run.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*')
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*')
  found=$(ls "$work/$t/findings" 2>/dev/null | wc -l)
  printf '%-24s %12s %8s %8s %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found"
  [ "$found" -eq 0 ] && grep -q 'stat::number_of_executed_units' "$log" || status=1
done
exit $status
