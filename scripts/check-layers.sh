#!/usr/bin/env bash
# Checks that the folders of the portable core include each other one way only, downwards,
# and that none of them includes an operating-system or library header (those belong in
# platform/). Names every include that breaks a rule as FILE:LINE and fails.
#   scripts/check-layers.sh [ROOT]   ROOT is the source tree (the one this script is in)
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# The layers, lowest first: each core folder and the folders below it that it may include.
# A folder may always include its own headers. docs/design.md (Layers) explains the order.
layers=(
  "surface:"
  "settings: surface"
  "host: surface settings"
  "paint: surface settings host"
  "trees: surface settings host paint"
  "animation: surface settings host paint trees"
  "scenery: surface settings host paint trees animation"
  "cycle: surface settings host paint trees animation scenery"
  "dialogs: surface settings host"
  "help: surface settings host dialogs"
)

declare -A may
for layer in "${layers[@]}"; do
  read -r -a below <<<"${layer#*:}"
  may[${layer%%:*}]=" ${below[*]} "
done

faults=0
report() {
  echo "$1"
  faults=$((faults + 1))
}

for layer in "${layers[@]}"; do
  folder=${layer%%:*}
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      header=${BASH_REMATCH[1]}
      [[ $header == */* ]] || continue  # beside the including file
      used=${header%%/*}
      [ "$used" = "$folder" ] && continue
      [[ ${may[$folder]} == *" $used "* ]] && continue
      if [ -n "${may[$used]+set}" ]; then
        allowed=$(echo ${may[$folder]})
        report "$file:$line: $folder/ includes $header, which is not below it (below $folder/: ${allowed:-nothing})"
      else
        report "$file:$line: $folder/ includes $header from outside the portable core"
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      # Standard C++ headers have neither a suffix nor a folder: <vector>, <cstdint>.
      [[ $header == */* || $header == *.* ]] &&
        report "$file:$line: <$header> is no standard C++ header: system and library headers belong in platform/"
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$folder" | LC_ALL=C sort -t: -k1,1 -k2,2n)
done

if [ $faults -ne 0 ]; then
  echo "$faults include(s) break the layers of the portable core"
  exit 1
fi
echo "The core's folders include one way only, downwards, and no system headers"
