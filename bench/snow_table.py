"""The snowing table shared by bench/wine-cpu.sh and bench/x11-cpu.sh: each run's CPU shares
of the saver (and its wineserver under Wine), its X server, xsnow and xsnow's X server, then
the medians and the spread (lowest to highest) over the runs."""
import argparse
import statistics


def med(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def print_snow_table(runs, wineserver, saver_name):
    """runs: dicts with saver, wineserver (or None), xserver, xsnow, xsnow_xserver in % of a core."""
    cols = ["saver"] + (["wineserver"] if wineserver else []) + ["xserver"]
    for r in runs:
        r["sum"] = sum(r[c] for c in cols)
        peer = r.get("xsnow", float("nan")) + r.get("xsnow_xserver", float("nan"))
        r["peer"] = peer
        r["ratio"] = r["sum"] / peer if peer and peer == peer else float("nan")
    keys = cols + ["sum", "xsnow", "xsnow_xserver", "peer", "ratio"]
    head = [saver_name] + (["wineserver"] if wineserver else []) + [
        "X server", "sum", "xsnow, snow only", "its X server", "xsnow sum", "ratio"]
    print("| run | " + " | ".join(head) + " |")
    print("|---" * (len(head) + 1) + "|")

    def cell(k, v):
        return f"{v:.3f}" if k == "ratio" else f"{v:.2f}"
    for i, r in enumerate(runs, 1):
        print(f"| {i} | " + " | ".join(cell(k, r[k]) for k in keys) + " |")
    print("| median | " + " | ".join(cell(k, med([r[k] for r in runs])) for k in keys) + " |")
    print("| spread | " + " | ".join(
        f"{cell(k, min(r[k] for r in runs))}–{cell(k, max(r[k] for r in runs))}" for k in keys) + " |")


def main():
    # Used from bench/x11-cpu.sh: one --run "saver xserver xsnow xsnow_xserver" per run.
    ap = argparse.ArgumentParser()
    ap.add_argument("--run", action="append", default=[])
    ap.add_argument("--name", default="hollowmere")
    a = ap.parse_args()
    runs = []
    for r in a.run:
        s, x, xs, xx = (float(v) for v in r.split())
        runs.append({"saver": s, "wineserver": None, "xserver": x, "xsnow": xs, "xsnow_xserver": xx})
    print_snow_table(runs, False, a.name)


if __name__ == "__main__":
    main()
