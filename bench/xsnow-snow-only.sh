# Sourced by bench/wine-cpu.sh and bench/x11-cpu.sh: Debian's xsnow drawing falling snow and
# nothing else, with a given number of flakes, as the peer the saver's snowfall is measured
# against. Santa, trees, birds, stars, meteors, the moon with its halo, the aurora and the
# wind are all off (each of them is work a snowfall does not do).
xsnow_program=/usr/games/xsnow

# Installs xsnow when it is missing.
xsnow_install() {
  [ -x "$xsnow_program" ] && return 0
  echo "-- installing xsnow" >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y xsnow >/dev/null; else sudo apt-get install -y xsnow >/dev/null; fi
}

# xsnow_start FLAKES SECONDS: starts xsnow on $DISPLAY's root window in the background for
# SECONDS seconds; its process id is in $xsnow_pid.
xsnow_start() {
  "$xsnow_program" -root -nomenu -noconfig -stopafter "$2" \
    -nosanta -notrees -showbirds 0 -stars 0 -nometeors -moon 0 -halo 0 -aurora 0 -nowind \
    -flakecountmax "$1" -snowflakes "$1" >/dev/null 2>&1 &
  xsnow_pid=$!
}
