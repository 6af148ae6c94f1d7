#!/usr/bin/env python3
"""Turns the samples of bench/wine-cpu.sh into its table (medians over the runs)."""
import argparse
import statistics

from snow_table import print_snow_table


def load(path):
    rows = []
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) < 5:
                continue
            row = {"t": int(p[0]), "cpu": [int(float(v)) for v in p[1:4]], "hwm": int(p[4])}
            row["first_window"] = float(p[5]) if len(p) > 5 else 0.0
            # Then whether the saver's line is new since the last sample, and its line.
            row["fresh"] = p[6] == "1" if len(p) > 13 else True
            stats = p[-7:] if len(p) > 12 else []
            row["stats"] = None if len(stats) < 7 or stats[0] == "-" else [float(v) for v in stats]
            rows.append(row)
    return rows


def snowing(stats):
    # The saver says so: a snowfall runs and no tree is left to paint.
    return bool(stats) and stats[6] == 1


def seconds(rows, hz):
    """Per-second CPU % of each process between consecutive samples, with the stats line."""
    out = []
    for a, b in zip(rows, rows[1:]):
        pct = [100.0 * (y - x) / hz / max(b["t"] - a["t"], 1) for x, y in zip(a["cpu"], b["cpu"])]
        out.append({"pct": pct, "stats": b["stats"], "fresh": b["fresh"]})
    return out


def saver_run(path, hz):
    rows = load(path)
    secs = seconds(rows, hz)
    first_snow = next((i for i, s in enumerate(secs) if snowing(s["stats"])), None)
    painting = secs[:first_snow] if first_snow is not None else secs
    snow = []
    if first_snow is not None:
        for s in secs[first_snow:]:
            if not snowing(s["stats"]):
                break
            snow.append(s)
    def mean(phase, k):
        return sum(s["pct"][k] for s in phase) / len(phase) if phase else float("nan")
    r = {
        "paint": [mean(painting, k) for k in range(3)],
        "paint_s": len(painting),
        "paint_peak": max((s["pct"][0] for s in painting), default=float("nan")),
        "snow": [mean(snow, k) for k in range(3)],
        "snow_s": len(snow),
        "fps": med([s["stats"][4] for s in snow if s["fresh"]]),
        "copies": med([s["stats"][5] / max(s["stats"][4], 1) for s in snow if s["fresh"]]),
        "peeks_paint": med([s["stats"][3] for s in painting if s["stats"] and s["fresh"]]),
        "peeks_snow": med([s["stats"][3] for s in snow if s["fresh"]]),
        "rss": max((r["hwm"] for r in rows), default=0) / 1024.0,
        "first_window": rows[0]["first_window"] if rows else float("nan"),
    }
    return r


def xsnow_run(path, hz):
    secs = seconds(load(path), hz)
    return {"snow": [sum(s["pct"][k] for s in secs) / len(secs) if secs else float("nan") for k in range(3)]}


def med(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--hz", type=int, required=True)
    ap.add_argument("--size", required=True)
    ap.add_argument("--scene", required=True)
    ap.add_argument("--flakes", required=True)
    ap.add_argument("--saver", action="append", default=[])
    ap.add_argument("--xsnow", action="append", default=[])
    a = ap.parse_args()
    runs = [saver_run(p, a.hz) for p in a.saver]
    xs = [xsnow_run(p, a.hz) for p in a.xsnow]

    def m(key, k=None):
        return med([r[key][k] if k is not None else r[key] for r in runs])

    print(f"Hollowmere.scr /S, scene {a.scene}, {a.flakes} flakes, {a.size}; "
          f"CPU % of one core, median of {len(runs)} run(s)")
    print()
    print("| phase | seconds | saver | wineserver | X server | sum | saver's busiest second |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    paint = [m("paint", k) for k in range(3)]
    snow = [m("snow", k) for k in range(3)]
    print(f"| painting | {m('paint_s'):.0f} | {paint[0]:.1f} | {paint[1]:.1f} | {paint[2]:.1f} | "
          f"{sum(paint):.1f} | {m('paint_peak'):.1f} |")
    print(f"| snowing | {m('snow_s'):.0f} | {snow[0]:.2f} | {snow[1]:.2f} | {snow[2]:.2f} | {sum(snow):.2f} | |")
    if xs:
        x = [med([r["snow"][k] for r in xs]) for k in range(3)]
        print(f"| xsnow, snow only, {a.flakes} flakes | | {x[0]:.2f} (xsnow) | | {x[2]:.2f} | {x[0] + x[2]:.2f} | |")
    print()
    fps = m('fps')
    per_frame = snow[0] * 10.0 / fps if fps == fps and fps > 0 else float("nan")
    print(f"- frames a second while snowing: {fps:.1f}; bitmap copies a frame: {m('copies'):.0f}; "
          f"saver CPU a frame: {per_frame:.2f} ms")
    print(f"- message peeks a second: painting {m('peeks_paint'):.0f}, snowing {m('peeks_snow'):.0f}")
    print(f"- wineserver / saver while painting: {paint[1] / paint[0]:.2f}" if paint[0] else "")
    print(f"- peak RSS of the saver: {m('rss'):.1f} MB; start to first window: {m('first_window'):.2f} s")
    if xs:
        # Each run's saver beside the xsnow that ran right after it on the same display.
        print()
        print(f"Snowing against xsnow (snow only, {a.flakes} flakes), CPU % of one core:")
        print()
        print_snow_table([{"saver": r["snow"][0], "wineserver": r["snow"][1], "xserver": r["snow"][2],
                           "xsnow": x["snow"][0], "xsnow_xserver": x["snow"][2]} for r, x in zip(runs, xs)],
                         True, "saver")


if __name__ == "__main__":
    main()
