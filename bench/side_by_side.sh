#!/usr/bin/env bash
# Side-by-side figures of the station's growth: makes (once, cached) the 1-,
# 10- and optionally 20-year stations with orva-bigstation, runs the station
# benchmarks and the floors on each, and prints one table of medians.
#
#   bench/side_by_side.sh [--with-20] [--reps N] [--build DIR] [--cache DIR]
#
# The stations are kept under the cache folder (default BUILD/bench-cache/
# stations): generating the 20-year one takes a while, so it is made only
# with --with-20. The cache must be the keeper's own (a real folder of this
# user's that nobody else may write), since a station found there is used as
# it is. Every benchmark works on a copy of the station's database.
set -euo pipefail

BUILD=build
CACHE=${ORVA_STATION_CACHE:-}
REPS=3
YEARS=(1 10)
while (($#)); do
    case "$1" in
        --with-20) YEARS+=(20) ;;
        --reps) REPS=$2; shift ;;
        --build) BUILD=$2; shift ;;
        --cache) CACHE=$2; shift ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
    shift
done
CACHE=${CACHE:-$BUILD/bench-cache/stations}
[ -L "$CACHE" ] || mkdir -p -m 755 -- "$CACHE"
if [ -L "$CACHE" ] || [ ! -O "$CACHE" ] || [ -n "$(find "$CACHE" -maxdepth 0 -perm /022)" ]; then
    echo "the station cache $CACHE must be a folder of this user's that nobody else may write" >&2
    exit 1
fi
BIN=$BUILD/bin
for b in orva-bigstation bench_open_database bench_floors bench_curves bench_display \
         bench_backup bench_analysis; do
    [ -x "$BIN/$b" ] || { echo "missing $BIN/$b: build it first" >&2; exit 1; }
done
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

station() {  # years → the station's folder, generated when missing
    local dir=$CACHE/bigstation-${1}y
    if [ ! -f "$dir/station/GrainInfor.mdb" ]; then
        echo "generating the ${1}-year station in $dir ..." >&2
        "$BIN/orva-bigstation" "$dir" --years "$1" --force >&2
    fi
    echo "$dir"
}

# run YEARS BINARY FILTER: the benchmark's report lines (medians of REPS
# repetitions; console format, counters as name=value).
run() {
    local y=$1 bin=$2 filter=$3
    [ -x "$BIN/$bin" ] || return 0
    echo "  $bin ($filter)" >&2
    ORVA_BIG_STATION=$(station "$y") QT_QPA_PLATFORM=offscreen "$BIN/$bin" \
        --benchmark_filter="$filter" --benchmark_repetitions="$REPS" \
        --benchmark_report_aggregates_only=true --benchmark_format=console \
        --benchmark_color=false --benchmark_counters_tabular=false \
        2>/dev/null >>"$OUT/$y.txt" || echo "  ($bin failed on the ${y}-year station)" >&2
}

for y in "${YEARS[@]}"; do
    echo "${y}-year station:" >&2
    station "$y" >/dev/null
    : >"$OUT/$y.txt"
    run "$y" bench_floors 'BM_Floor'
    run "$y" bench_open_database 'BM_OpenDatabase|BM_FirstMeasurementRead'
    run "$y" bench_curves 'BM_SjfxActivate|BM_FrmqxActivate'
    run "$y" bench_display 'BM_OpenChooser'
    run "$y" bench_backup 'BM_FillMonthList/0|BM_MonthBackup|BM_MonthRestoreMerge'  # the restore reads the backup's file
    run "$y" bench_analysis 'BM_NewestDayList|BM_TrendPrevious'
    run "$y" bench_compare 'BM_ReportToPdf'
    run "$y" bench_measure 'BM_StoreUnit'
    run "$y" bench_reports 'BM_HistoryRow|BM_PrintRun'
done

# value YEARS NAME [COLUMN]: the median of benchmark NAME (its real time in
# ms, or the named counter); "–" when it did not run.
value() {
    local y=$1 name=$2 column=${3:-real_time}
    awk -v want="$name" -v column="$column" '
        {
            n = $1
            sub(/\/iterations:[0-9]+/, "", n); sub(/\/repeats:[0-9]+/, "", n)
            if (n != want "_median") next
            if (column == "real_time") {
                v = $2; unit = $3
                if (unit == "us") v /= 1000; else if (unit == "ns") v /= 1e6; else if (unit == "s") v *= 1000
            } else {
                v = ""
                for (i = 4; i <= NF; ++i)
                    if (index($i, column "=") == 1) v = substr($i, length(column) + 2)
                if (v == "") next
                v += 0
            }
            printf (v >= 100 ? "%.0f" : (v >= 10 ? "%.1f" : "%.2f")), v
            found = 1; exit
        }
        END { if (!found) printf "–" }' "$OUT/$y.txt"
}

row() {  # caption, benchmark, [counter], floor caption, floor benchmark
    local caption=$1 name=$2 column=$3 floorText=$4 floorName=$5
    local line="| $caption |"
    for y in "${YEARS[@]}"; do line+=" $(value "$y" "$name" "$column") |"; done
    if [ -n "$floorName" ]; then
        local last=${YEARS[-1]}
        line+=" $floorText $(value "$last" "$floorName") |"
    else
        line+=" $floorText |"
    fi
    echo "$line"
}

header="| what (ms, medians of $REPS) |"
rule="|---|"
for y in "${YEARS[@]}"; do header+=" ${y} y |"; rule+="---|"; done
echo
echo "$header floor (same run, largest station) |"
echo "$rule---|"
row '`OpenDatabase`' BM_OpenDatabase '' 'open + key' BM_FloorOpenAndKey
row 'resident memory after opening (MB)' BM_OpenDatabase rss_MB '' ''
row 'peak resident memory (MB)' BM_OpenDatabase peak_MB '' ''
row 'first read of the measurements (time order)' BM_FirstMeasurementRead '' '' ''
row '`SJfx` activation' BM_SjfxActivate '' 'previous-row lookup' BM_FloorPreviousRow
row 'month point curves (`frmqx` activation)' BM_FrmqxActivate/4 '' 'a month of rows with blobs' BM_FloorMonthRows
row 'year layer curves (`frmqx` activation)' BM_FrmqxActivate/2 '' '' ''
row 'the chooser' BM_OpenChooser '' '' ''
row '`FillMonthList`, all storehouses' BM_FillMonthList/0 '' '' ''
row "the newest day's alarm list" BM_NewestDayList '' '' ''
row 'previous measurement (trend analysis)' BM_TrendPrevious '' '' ''
row 'restore with merge' BM_MonthRestoreMerge '' '' ''
row 'comparison report → PDF' BM_ReportToPdf '' '' ''
row '50 storehouse reports → PDF' BM_PrintRun '' '' ''
row 'store one unit (5 storehouses)' BM_StoreUnit '' '' ''
row 'grain-report history row' BM_HistoryRow '' '' ''
