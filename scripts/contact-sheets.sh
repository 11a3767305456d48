#!/usr/bin/env bash
# Contact sheets of the game's screens: each screen played headless in a few
# languages on a few shapes, and tiled with ImageMagick's montage into one
# JPEG per screen, a row per language and a column per shape.
#
#   bash scripts/contact-sheets.sh [OUT_DIR]     (default docs/sheets)
#
# It needs the release build (build/release/src/app/driftjump) and montage
# (apt-get install imagemagick). DRIFTJUMP_SHEET_LANGS and
# DRIFTJUMP_SHEET_SIZES replace the languages and shapes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/release/src/app/driftjump"
out=${1:-"$root/docs/sheets"}
langs=(${DRIFTJUMP_SHEET_LANGS:-en de fi el ru})
sizes=(${DRIFTJUMP_SHEET_SIZES:-1080x1920 1080x2400 1536x2048 1280x720})
seed=3
tile_height=360

[[ -x "$game" ]] || { echo "contact-sheets: build the release build first" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact-sheets: montage is missing (apt-get install imagemagick)" >&2; exit 1; }

work=$(mktemp -d)
trap '[[ -n "${DRIFTJUMP_SHEET_KEEP:-}" ]] || rm -rf "$work"' EXIT
echo "contact-sheets: shots in $work" >&2
mkdir -p "$out"

# One session, in a data folder of its own: run SIZE LANG PNG ARGS...
run() {
    local size=$1 lang=$2 png=$3
    shift 3
    local data
    data=$(mktemp -d -p "$work")
    "$game" --headless --window "$size" --lang "$lang" --seed "$seed" --data-dir "$data" \
        --screenshot "$png" "$@" >/dev/null 2>&1 || true
}

# The summary's COUNT after FRAMES frames of a session: count SIZE FIELD FRAMES ARGS...
count() {
    local size=$1 field=$2 frames=$3
    shift 3
    local data
    data=$(mktemp -d -p "$work")
    "$game" --headless --window "$size" --seed "$seed" --data-dir "$data" --frames "$frames" --summary "$@" \
        2>/dev/null | sed -n "s/.*\"$field\": *\([0-9]*\).*/\1/p"
}

# The first frame at which FIELD reaches AT LEAST, found by halving: first SIZE FIELD LEAST ARGS...
first() {
    local size=$1 field=$2 least=$3
    shift 3
    local lo=100 hi=12000 mid
    while ((hi - lo > 4)); do
        mid=$(((lo + hi) / 2))
        if (($(count "$size" "$field" "$mid" "$@") >= least)); then hi=$mid; else lo=$mid; fi
    done
    echo "$hi"
}

# The bot misses every jump: the first defeat brings the continue offer, and
# a video revives (a countdown).
missing=(--autoplay --autoplay-miss 1)

for size in "${sizes[@]}"; do
    # The world's pace follows the column's shape, so each shape has its own moments.
    offer=$(first "$size" defeats 1 "${missing[@]}" --ads-ready-after 999)
    revived=$(first "$size" revivals 1 "${missing[@]}")
    echo "contact-sheets: $size: offer at frame $offer, revival at $revived" >&2
    for lang in "${langs[@]}"; do
        s="$work/$size-$lang"
        run "$size" "$lang" "$s-loading.png" --frames 40
        run "$size" "$lang" "$s-start.png" --frames 200
        run "$size" "$lang" "$s-settings.png" --taps 2.5s@settingsBtn --frames 200
        run "$size" "$lang" "$s-characters.png" --scene CharacterCarousel --frames 300
        run "$size" "$lang" "$s-worlds.png" --scene LevelCarousel --frames 300
        run "$size" "$lang" "$s-rate.png" --rate-me --frames 200
        run "$size" "$lang" "$s-daily.png" --taps 2.5s@dailyBtn --frames 230
        run "$size" "$lang" "$s-run.png" --autoplay --frames 663
        run "$size" "$lang" "$s-pause.png" --taps 2.5s@resumeBtn,3.2s@PausePlay --frames 260
        run "$size" "$lang" "$s-offer.png" "${missing[@]}" --ads-ready-after 999 --frames $((offer + 40))
        run "$size" "$lang" "$s-countdown.png" "${missing[@]}" --frames $((revived + 30))
        # Taps out of time end the run, low at the side where no button of
        # the offer lies; with no video and no one paying the offer runs out,
        # and the result stays, as no one chooses.
        run "$size" "$lang" "$s-result.png" --ads-ready-after 999 --frames 1500 \
            --taps 2.5s@resumeBtn,3.5s@150,1650,4s@150,1650,4.5s@150,1650,5s@150,1650,5.5s@150,1650,6s@150,1650,6.5s@150,1650,7s@150,1650
    done
done

for screen in loading start settings characters worlds rate daily run pause offer countdown result; do
    tiles=()
    for lang in "${langs[@]}"; do
        for size in "${sizes[@]}"; do tiles+=("$work/$size-$lang-$screen.png"); done
    done
    montage "${tiles[@]}" -geometry "x${tile_height}+6+6" -tile "${#sizes[@]}x${#langs[@]}" \
        -background '#1b1730' -quality 78 "$out/$screen.jpg"
done
du -ch "$out"/*.jpg | tail -1
