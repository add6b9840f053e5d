#!/usr/bin/env python3
"""make bench: the game's tour in a real GL window against a plain SDL replay of the same draws,
on all cores and on two (taskset -c 0,1), the start-up against a bare SDL program and the memory
over ten tours. Prints a table and writes the figures as JSON (build/bench.json).

    bench/run_bench.py --build build-bench --out build/bench.json [--quick]

With no $DISPLAY an Xvfb server is started for the run. --quick plays a few hundred frames once,
for the test that keeps this script working; its numbers mean nothing.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_BUDGET_MS = 1000.0 / 60.0


def percentile(values, p):
    if not values:
        return 0.0
    v = sorted(values)
    k = (len(v) - 1) * p / 100.0
    lo, hi = int(k), min(int(k) + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (k - lo)


def start_display():
    """An Xvfb server of our own when there is no display; (env, process or None)."""
    env = dict(os.environ)
    if env.get("DISPLAY"):
        return env, None
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        sys.exit("bench: no $DISPLAY and no Xvfb to start one")
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "1280x1100x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        while not number.endswith(b"\n"):
            c = f.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        proc.kill()
        sys.exit("bench: Xvfb did not start")
    env["DISPLAY"] = ":" + number.decode().strip()
    return env, proc


def two_cores(cmd, env):
    """The command pinned to processors 0 and 1, with the software GL told it has two."""
    e = dict(env)
    e["LP_NUM_THREADS"] = "2"
    taskset = shutil.which("taskset")
    return ([taskset, "-c", "0,1"] + cmd if taskset else cmd), e


def run_tour(build, assets, tour, env, extra, pinned):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "tour.json")
        cmd = [os.path.join(build, "bench_game"), "--assets", assets, "--tour", tour, "--out", out,
               "--save-dir", os.path.join(tmp, "save")] + extra
        e = env
        if pinned:
            cmd, e = two_cores(cmd, env)
        subprocess.run(cmd, env=e, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            return json.load(f)


def time_to_ready(cmd, env, runs):
    """Milliseconds from starting the process to its "ready" line, one per run."""
    times = []
    for _ in range(runs):
        t0 = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in p.stdout:
            if line.strip() == "ready":
                times.append((time.monotonic() - t0) * 1000.0)
                break
        p.wait()
    return times


def per_scene(frames):
    scenes = {}
    for name, change, frame_ms, draw_ms, replay_ms, quads, culled, calls, replay_calls in frames:
        s = scenes.setdefault(name, {"frame": [], "draw": 0.0, "replay": 0.0, "quads": [], "culled": [], "calls": []})
        s["frame"].append(frame_ms)
        s["draw"] += draw_ms
        s["replay"] += replay_ms
        s["quads"].append(quads)
        s["culled"].append(culled)
        s["calls"].append(calls)
    return scenes


def switch_ratio(frames):
    times = [f[2] for f in frames]
    median = statistics.median(times) if times else 0.0
    worst, where = 0.0, ""
    for f in frames:
        if f[1] and median > 0 and f[2] / median > worst:
            worst, where = f[2] / median, f[0]
    return worst, where, median


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build-bench")
    ap.add_argument("--assets")
    ap.add_argument("--tour", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "record", "tour.script"))
    ap.add_argument("--out", default="build/bench.json")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--headless", action="store_true", help="SDL's offscreen driver instead of a window")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    assets = os.path.abspath(a.assets or os.path.join(build, "assets"))

    env, xvfb = (dict(os.environ), None) if a.headless else start_display()
    extra = ["--headless"] if a.headless else []
    try:
        if a.quick:
            # Brief: the main menu and the first frames of the level selection (the first scene
            # change), one frame in five drawn, both runs side by side.
            with concurrent.futures.ThreadPoolExecutor(2) as pool:
                brief = ["--frames", "330", "--draw-every", "5"]
                full_run = pool.submit(run_tour, build, assets, a.tour, env, extra + brief, False)
                tours_run = pool.submit(run_tour, build, assets, a.tour, env,
                                        extra + brief + ["--no-replay", "--tours", "2"], False)
                full, tours = full_run.result(), tours_run.result()
            pinned = full
            game_start = time_to_ready([os.path.join(build, "bench_game"), "--assets", assets, "--startup"] + extra, env, 1)
            bare_start = game_start
        else:
            full = run_tour(build, assets, a.tour, env, extra, False)
            pinned = run_tour(build, assets, a.tour, env, extra, True)
            tours = run_tour(build, assets, a.tour, env, extra + ["--tours", "10", "--no-replay", "--draw-every", "10"],
                             False)
            game_cmd = [os.path.join(build, "bench_game"), "--assets", assets, "--startup"] + extra
            game_start = time_to_ready(game_cmd, env, 7)
            bare_start = time_to_ready([os.path.join(build, "bench_bare")], env, 7)
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()

    frames, frames2 = full["frames"], pinned["frames"]
    scenes, scenes2 = per_scene(frames), per_scene(frames2)
    draw = sum(f[3] for f in frames)
    replay = sum(f[4] for f in frames)
    ratio, ratio_scene, median = switch_ratio(frames)
    ratio2, ratio2_scene, _ = switch_ratio(frames2)
    rss = tours["rss_kb_after_tour"]
    photo = full["photo_ms"]
    result = {
        "machine": {"cores": os.cpu_count(), "load_average": os.getloadavg()[0]},
        "frames": len(frames),
        "draw_ratio": round(draw / replay, 3) if replay > 0 else None,
        "frame_ms_p50": round(percentile([f[2] for f in frames], 50), 3),
        "frame_ms_p95": round(percentile([f[2] for f in frames], 95), 3),
        "frame_ms_p50_2core": round(percentile([f[2] for f in frames2], 50), 3),
        "frame_ms_p95_2core": round(percentile([f[2] for f in frames2], 95), 3),
        "late_frames_2core": {name: round(sum(1 for t in s["frame"] if t > FRAME_BUDGET_MS) / len(s["frame"]), 4)
                              for name, s in scenes2.items()},
        "switch_ratio_max": round(ratio, 2),
        "switch_ratio_max_scene": ratio_scene,
        "switch_ratio_max_2core": round(ratio2, 2),
        "startup_ratio": round(statistics.median(game_start) / statistics.median(bare_start), 3)
        if game_start and bare_start else None,
        "startup_ms": round(statistics.median(game_start), 1) if game_start else None,
        "startup_bare_ms": round(statistics.median(bare_start), 1) if bare_start else None,
        "photo_ms": round(max(photo), 1) if photo else None,
        "photo_ms_each": [round(p, 1) for p in photo],
        "rss_peak_mb": round(tours["rss_peak_kb"] / 1024.0, 1),
        "rss_growth_mb": round((rss[-1] - rss[0]) / 1024.0, 1) if len(rss) > 1 else 0.0,
        "rss_mb_after_tour": [round(r / 1024.0, 1) for r in rss],
        "scenes": {name: {"frames": len(s["frame"]),
                          "frame_ms_p50": round(percentile(s["frame"], 50), 3),
                          "frame_ms_p95": round(percentile(s["frame"], 95), 3),
                          "frame_ms_p95_2core": round(percentile(scenes2[name]["frame"], 95), 3) if name in scenes2 else None,
                          "draw_ratio": round(s["draw"] / s["replay"], 3) if s["replay"] > 0 else None,
                          "quads_p50": statistics.median(s["quads"]),
                          "culled_p50": statistics.median(s["culled"]),
                          "draw_calls_p50": statistics.median(s["calls"])}
                   for name, s in scenes.items()},
    }
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(a.out, "w") as f:
        json.dump(result, f, indent=2)
        f.write("\n")

    print("%-24s %7s %8s %8s %9s %8s %6s %6s %6s %6s" % ("scene", "frames", "p50 ms", "p95 ms", "p95 2cpu",
                                                          "late 2cpu", "draw/x", "quads", "culled", "calls"))
    for name, s in result["scenes"].items():
        print("%-24s %7d %8.2f %8.2f %9.2f %8.1f%% %6.2f %6d %6d %6d" % (
            name, s["frames"], s["frame_ms_p50"], s["frame_ms_p95"], s["frame_ms_p95_2core"] or 0,
            100 * result["late_frames_2core"].get(name, 0), s["draw_ratio"] or 0, s["quads_p50"], s["culled_p50"],
            s["draw_calls_p50"]))
    for key in ("draw_ratio", "frame_ms_p50", "frame_ms_p95", "frame_ms_p95_2core", "switch_ratio_max",
                "switch_ratio_max_scene", "switch_ratio_max_2core", "startup_ratio", "photo_ms", "rss_peak_mb",
                "rss_growth_mb"):
        print("%-24s %s" % (key, result[key]))
    print("written: %s" % os.path.abspath(a.out))
    if a.quick:
        missing = [k for k in ("draw_ratio", "frame_ms_p50", "frame_ms_p95", "frame_ms_p95_2core", "switch_ratio_max",
                               "startup_ratio", "rss_peak_mb", "rss_growth_mb")
                   if not isinstance(result[k], (int, float))]
        if missing or not result["late_frames_2core"] or not result["rss_mb_after_tour"] or not result["switch_ratio_max"]:
            sys.exit("bench: figures missing from the quick run: %s" % ", ".join(missing or ["per-scene figures"]))


if __name__ == "__main__":
    main()
