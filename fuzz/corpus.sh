#!/usr/bin/env bash
# Seeds of every fuzz target, made afresh in FUZZ_BUILD/fuzz-seeds/<target>/
# from the real content: the built data/ files (the normal build BUILD makes
# them), content/, the test fixtures, and the hand-made seeds of fuzz/seeds/.
#
#   fuzz/corpus.sh FUZZ_BUILD BUILD
set -euo pipefail
fuzz_build=$1
build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=$fuzz_build/fuzz-seeds
tool=$fuzz_build/fuzz/kestrix-fuzz-seed
fixtures=$root/tests/fixtures

rm -rf "$seeds"
for target in level_data system_data hiscore settings level_source sim_script sound_wav sound_mp3 \
              block_picture replay_file gamepad; do
  mkdir -p "$seeds/$target"
  if [ -d "$root/fuzz/seeds/$target" ]; then
    cp "$root/fuzz/seeds/$target"/* "$seeds/$target/"
  fi
done

"$tool" packfile level "$root/data/level.dat" "$seeds/level_data"
"$tool" small-system "$root/data/system.dat" "$seeds/system_data"
"$tool" hiscore "$seeds/hiscore"
"$tool" settings "$seeds/settings"
"$tool" pictures "$seeds/block_picture"

cp "$root"/content/levels/*.lvl "$seeds/level_source/"
# The shipped demos: whole games of the real levels.
cp "$root"/content/replays/*.replay "$seeds/replay_file/"
for f in "$fixtures"/{check,levels,levels/bad,play,sim}/*.lvl; do
  cp "$f" "$seeds/level_source/$(basename "$(dirname "$f")")-$(basename "$f")"
done

# The simulator: each fixture level with each script, on each difficulty.
for level in "$fixtures"/sim/*.lvl "$fixtures"/play/*.lvl "$root"/content/levels/01-*.lvl; do
  for script in "$root"/fuzz/seeds/sim_script/*.txt; do
    for difficulty in 1 3; do
      { cat "$level"; echo "--- $difficulty 1"; cat "$script"; } \
        > "$seeds/sim_script/$(basename "$level" .lvl)-$(basename "$script" .txt)-$difficulty"
    done
  done
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Levels as files made before hints hold them (the built set has hints).
"$build/kestrix-levels" build "$scratch/no-hints.dat" "$fixtures"/sim/*.lvl > /dev/null
"$tool" packfile level "$scratch/no-hints.dat" "$seeds/level_data"

# Effects: the small built ones whole, the start of the others; a short
# rendered score.
for f in "$root"/data/sfx/*.WAV; do
  head -c 65536 "$f" > "$seeds/sound_wav/$(basename "$f")"
done
"$build/kestrix-synth" render "$fixtures/sound/good.snd" "$scratch/good.wav" > /dev/null
cp "$scratch/good.wav" "$seeds/sound_wav/good.WAV"

# Music: the short score encoded as lame can (constant and variable bit
# rates, mono, ID3 tags), and the start of the built music.
lame --silent -b 32 -m m "$scratch/good.wav" "$seeds/sound_mp3/cbr32-mono.MP3"
lame --silent -b 128 "$scratch/good.wav" "$seeds/sound_mp3/cbr128.MP3"
lame --silent -V 9 "$scratch/good.wav" "$seeds/sound_mp3/vbr.MP3"
lame --silent -b 64 --resample 22.05 --add-id3v2 --tt cue --ta kestrix \
  "$scratch/good.wav" "$seeds/sound_mp3/id3-22khz.MP3"
for f in "$root"/data/music/*.MP3; do
  head -c 16384 "$f" > "$seeds/sound_mp3/$(basename "$f")"
done

for target in "$seeds"/*; do
  echo "seeds: $(basename "$target"): $(find "$target" -type f | wc -l) files"
done
