#!/usr/bin/env bash
# scripts/check-layers.sh over a small tree of faults (tests/data/layer_faults): it fails
# and names exactly the includes that break a rule, none of the allowed ones beside them.
# The two system-header faults are written into a copy of the tree here, so that no file
# of the project outside platform/ holds an operating-system include.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -R "$here/../data/layer_faults/." "$tree/"
system_header() { printf '#include <%s.h>' "$1"; }
sed -i "3i $(system_header sys/mman)" "$tree/surface/system.h"
system_header windows >>"$tree/dialogs/view.cpp"
out=$("$here/../../scripts/check-layers.sh" "$tree")
rc=$?
got=$(grep -oE '^[a-z_/]+\.(h|cpp):[0-9]+:' <<<"$out" | LC_ALL=C sort)
want=$(LC_ALL=C sort <<'LIST'
surface/system.h:3:
surface/system.h:5:
host/pictures/sheet.cpp:2:
paint/side.h:2:
trees/upward.cpp:7:
trees/upward.cpp:10:
dialogs/view.cpp:3:
LIST
)
status=0
if [ $rc -eq 0 ]; then
  echo "the checker passed a tree with faults"
  status=1
fi
if [ "$got" != "$want" ]; then
  echo "named:"
  echo "$out"
  echo "expected exactly:"
  echo "$want"
  status=1
fi
exit $status
