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

bp=data/games/block_puzzle
for f in $bp/levels/level_01.xml $bp/presets/classic_0.xml $bp/tutorial/tutorial_1.xml; do
  seed fuzz_saved_records 0 "$f"; seed fuzz_saved_records 1 "$f"
done
seed fuzz_saved_records 2 $bp/BoardTemplate.xml
echo '0,1,2,3 4,5,6,7' > "$work/list.txt"; seed fuzz_saved_records 3 "$work/list.txt"
echo 'x-2-3 1,234' > "$work/names.txt"; seed fuzz_saved_records 4 "$work/names.txt"
echo '[{"id": "wheel", "kind": "stars", "amount": 5, "payload": "{\"a\": 1}"}]' > "$work/grants.json"
seed fuzz_saved_records 5 "$work/grants.json"
echo '{"themeName": "Farm", "lockedInstruments": [1, 2, 3]}' > "$work/music.json"; seed fuzz_saved_records 6 "$work/music.json"
printf '2026-12-28 10:15:00' > "$work/date.txt"; seed fuzz_saved_records 7 "$work/date.txt"
echo '{"Items": [{"Points": 120, "Date": "10:15 12/28/2026"}]}' > "$work/board.json"; seed fuzz_saved_records 8 "$work/board.json"
i=0
for f in $bp/levels.json $bp/shapes_classic.json $bp/theme.json $bp/help_hand.json $bp/rules.json \
         data/games/solitaire/decks.json data/lobby/D_DecorGeneral.json data/rigs/blind_bag.json \
         data/clips/block_puzzle_backdrop_in.json data/animators/block_puzzle_window.json \
         data/games/solitaire/shell.json data/lobby/DataBlindBag.json data/lobby/ProfilePictures.json; do
  seed fuzz_authored_json $i "$f"; i=$((i + 1))
done
seed fuzz_authored_json 6 data/lobby/decor/chapter_0.json
echo '{"granted": ["android.permission.CAMERA"]}' > "$work/perm.json"; seed fuzz_platform_files 0 "$work/perm.json"
echo '{"personalised_ads": true}' > "$work/consent.json"; seed fuzz_platform_files 1 "$work/consent.json"
echo '{"analytics_instance_id": "ab12", "attribution_device_id": "1-2"}' > "$work/ids.json"
seed fuzz_platform_files 2 "$work/ids.json"
printf '{"seq":1,"time":"t","kind":"event","name":"a","params":[{"name":"n","type":"int","value":3}]}\n{"seq":2,"kind":"user_property","name":"b","value":"x"}\n{"seq":3,"na' > "$work/log.jsonl"
seed fuzz_platform_files 3 "$work/log.jsonl"; seed fuzz_platform_files 4 "$work/log.jsonl"

# Deep nesting needs long inputs: every target may grow one this long.
max_len=${FUZZ_MAX_LEN:-200000}

run_one() {
  local t=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  (cd "$dir" && nice -n 19 "../../fuzz/$t" corpus -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
     -artifact_prefix=findings/ -timeout=10 -rss_limit_mb=2048 > run.log 2>&1)
}
export -f run_one
export work seconds max_len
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
