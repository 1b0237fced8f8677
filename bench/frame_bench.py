#!/usr/bin/env python3
"""Frame cost, time to first frame and peak memory of the game in a window, side by side
with Neverball (Debian's `neverball`, a game of the same kind) on the same display.

Each run starts a fresh Xvfb (Mesa's llvmpipe draws), pins the game to the given cores,
lets it play for a while and stops it. The runs alternate between the games, so a change
in the machine's load falls on both. Frames and CPU are counted by a small preloaded
library (bench/frame/swapstat.c) wrapping SDL_GL_SwapWindow, the same for both games;
peak RSS comes from the kernel's rusage of the process. A third subject, the smallest GL
program (bench/frame/gl_floor.c: a window, a context, one triangle a frame), shows what the
driver costs before any game code.

    bench/frame_bench.py --game build/release/src/app/zorvik [--runs 3] [--seconds 20]

Figures that matter are ratios inside one invocation: absolute milliseconds move with the
machine's load.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
NEVERBALL = "/usr/games/neverball"
NEVERBALL_LEVEL = "map-easy/easy.sol"  # the first Easy level
# Neverball at our window size, anisotropy 0, no multisampling, no vsync, no frame cap.
NEVERBALL_RC = {
    "fullscreen": 0, "width": 540, "height": 960, "multisample": 0, "aniso": 0,
    "vsync": 0, "fps": 0, "nice": 0, "reflection": 1, "shadow": 1, "background": 1,
    "textures": 1, "mipmap": 1, "highdpi": 1, "stats": 0,
}
# What must hold; the ratios are against Neverball in the same invocation.
LIMITS = {"cpu_ratio": 0.35, "ttff_ratio": 0.4, "rss_mb": 100.0}
FLOOR = "GL floor"  # bench/frame/gl_floor.c: a window, a context, one triangle


def ensure_tools():
    """Neverball, xdotool and Xvfb come from Debian; install what is missing."""
    need = []
    for path, package in ((NEVERBALL, "neverball"), ("/usr/bin/xdotool", "xdotool"),
                          ("/usr/bin/Xvfb", "xvfb"), ("/usr/bin/xwininfo", "x11-utils"),
                          ("/usr/bin/gcc", "gcc")):
        if not os.path.exists(path):
            need.append(package)
    if not need:
        return
    print("frame_bench: installing " + " ".join(need), flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + need,
                   check=True, env=env)


def build_preload(out_dir):
    so = os.path.join(out_dir, "swapstat.so")
    subprocess.run(["gcc", "-O2", "-Wall", "-fPIC", "-shared", "-o", so,
                    os.path.join(HERE, "frame", "swapstat.c"), "-ldl"], check=True)
    return so


def build_floor(out_dir):
    """The smallest GL program on the same display (bench/frame/gl_floor.c): what the
    driver alone costs."""
    exe = os.path.join(out_dir, "gl_floor")
    sdl = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True, text=True,
                         check=True).stdout.split()
    subprocess.run(["gcc", "-O2", "-Wall", "-o", exe, os.path.join(HERE, "frame", "gl_floor.c")] + sdl
                   + ["-lOpenGL"], check=True)
    return exe


class Xvfb:
    """A fresh Xvfb for one run, or with `display` given, that X server as it is."""
    fixed_display = None

    def __init__(self):
        self.proc = None
        self.display = None

    def __enter__(self):
        if Xvfb.fixed_display:
            self.display = Xvfb.fixed_display
            return self
        for n in range(90, 190):
            if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            self.proc = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    self.display = ":%d" % n
                    return self
                if self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            self.stop()
        raise RuntimeError("no Xvfb display could be started")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
        self.proc = None

    def __exit__(self, *exc):
        self.stop()


def click_neverball(display, stop_at):
    """Neverball waits on its level-intro screen for a click; click the window centre."""
    env = dict(os.environ, DISPLAY=display)
    env.pop("LD_PRELOAD", None)
    while time.monotonic() < stop_at:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True,
                              text=True).stdout
        for line in tree.splitlines():
            if '"Neverball' in line:
                geometry = line.split()[-2]  # WxH+X+Y
                size, x, y = geometry.split("+")[:3]
                w, h = size.split("x")
                cx, cy = int(x) + int(w) // 2, int(y) + int(h) // 2
                time.sleep(0.3)
                subprocess.run(["xdotool", "mousemove", str(cx), str(cy)], env=env)
                time.sleep(0.3)  # SDL drops clicks that come right after focus-in
                subprocess.run(["xdotool", "click", "1"], env=env)
                return True
        time.sleep(0.05)
    return False


def memory_breakdown(pid):
    """Resident MB of the process by what holds it: the GL driver's libraries, the heap,
    anonymous maps (driver buffers, thread stacks, big allocations), the rest."""
    groups = {}
    current = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                parts = line.split()
                if parts and "-" in parts[0] and not parts[0].endswith(":"):
                    path = parts[5] if len(parts) > 5 else ""
                    base = os.path.basename(path)
                    if "LLVM" in base:
                        current = "LLVM (shader compiler)"
                    elif "_dri" in base or "gallium" in base:
                        current = "Mesa driver"
                    elif path == "[heap]":
                        current = "heap"
                    elif path == "" or path.startswith("[") or path.startswith("/SYSV") or "(deleted)" in line:
                        current = "anonymous"
                    else:
                        current = "other files"
                elif parts and parts[0] == "Rss:":
                    groups[current] = groups.get(current, 0) + int(parts[1]) / 1024.0
    except OSError:
        return {}
    return groups


def run_once(name, command, seconds, cores, preload, scratch, env_extra, after_start=None):
    figures_file = os.path.join(scratch, "figures.txt")
    if os.path.exists(figures_file):
        os.remove(figures_file)
    with Xvfb() as x:
        env = dict(os.environ, DISPLAY=x.display, LD_PRELOAD=preload, ZK_BENCH_OUT=figures_file,
                   SDL_AUDIODRIVER="dummy", **env_extra)
        env.pop("WAYLAND_DISPLAY", None)
        env["ZK_BENCH_T0_NS"] = str(time.monotonic_ns())
        start = time.monotonic()
        proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=lambda: os.sched_setaffinity(0, cores))
        if after_start:
            after_start(x.display, start + seconds)
        rusage = None
        memory = {}
        while time.monotonic() < start + seconds:
            if not memory and time.monotonic() > start + seconds - 1:
                memory = memory_breakdown(proc.pid)
            pid, status, ru = os.wait4(proc.pid, os.WNOHANG)
            if pid == proc.pid:
                rusage = ru
                break
            time.sleep(0.05)
        early = rusage is not None
        if not early:
            proc.send_signal(signal.SIGTERM)
            deadline = time.monotonic() + 10
            while rusage is None:
                pid, status, ru = os.wait4(proc.pid, os.WNOHANG)
                if pid == proc.pid:
                    rusage = ru
                elif time.monotonic() > deadline:
                    proc.kill()
                    _, _, rusage = os.wait4(proc.pid, 0)
                else:
                    time.sleep(0.02)
        proc.returncode = 0
    figures = {}
    if os.path.exists(figures_file):
        with open(figures_file) as f:
            for line in f:
                k, _, v = line.strip().partition("=")
                figures[k] = float(v)
    figures["rss_mb"] = rusage.ru_maxrss / 1024.0
    figures["memory"] = memory
    if early:
        figures["ended_early"] = 1
    return figures


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", default=os.path.join(REPO, "build/release/src/app/zorvik"))
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--seconds", type=float, default=20)
    p.add_argument("--cores", default="0,1")
    p.add_argument("--scenes", default="start,1,2,3",
                   help="what of ours to measure: 'start' (the first scene) and level numbers")
    p.add_argument("--no-peer", action="store_true", help="measure only our game")
    p.add_argument("--no-floor", action="store_true",
                   help="leave out the smallest GL program (one triangle a frame), the driver's own share")
    p.add_argument("--game-args", default="", help="more flags for our game")
    p.add_argument("--display", help="run on this X display (an Xvfb already running, e.g. :78) "
                   "instead of a fresh Xvfb for each run")
    p.add_argument("--game-env", default="", help="NAME=VALUE,... set for our game only")
    p.add_argument("--compare", metavar="GAME",
                   help="another build of the game (say, the one before a change), run alternating with --game")
    p.add_argument("--offscreen", action="store_true",
                   help="also run each scene headless with offscreen drawing (--screenshot of frame 300): "
                        "peak memory only")
    args = p.parse_args()

    if not os.access(args.game, os.X_OK):
        sys.exit("frame_bench: no game binary at %s (make build)" % args.game)
    ensure_tools()
    cores = {int(c) for c in args.cores.split(",")}
    Xvfb.fixed_display = args.display
    game_env = dict(kv.split("=", 1) for kv in args.game_env.split(",") if kv)
    scratch = tempfile.mkdtemp(prefix="zk-frame-bench-")
    try:
        preload = build_preload(scratch)
        nb_home = os.path.join(scratch, "nb-home")
        os.makedirs(os.path.join(nb_home, ".neverball"))
        with open(os.path.join(nb_home, ".neverball", "neverballrc"), "w") as f:
            for k, v in NEVERBALL_RC.items():
                f.write("%-25s %s\n" % (k, v))

        # Neverball reads its settings from a scratch home; both games keep Mesa's shader
        # cache where the user's is, so neither compiles its shaders afresh in every run.
        cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
        subjects = []
        if not args.no_peer:
            subjects.append(("neverball", [NEVERBALL, "-l", NEVERBALL_LEVEL],
                             {"HOME": nb_home, "XDG_CACHE_HOME": cache}, click_neverball))
        if not args.no_floor:
            subjects.append((FLOOR, [build_floor(scratch)], {"XDG_CACHE_HOME": cache}, None))
        data_dir = os.path.join(scratch, "zorvik-data")
        games = [("zorvik", args.game)] + ([("base", args.compare)] if args.compare else [])
        offscreen = []
        for s in args.scenes.split(","):
            for label, game in games:
                command = [game, "--assets", os.path.join(REPO, "assets"), "--data-dir", data_dir]
                command += args.game_args.split()
                if s != "start":
                    command += ["--level", s]
                name = label + " " + ("start scene" if s == "start" else "level " + s)
                subjects.append((name, command, dict(game_env, XDG_CACHE_HOME=cache), None))
                if args.offscreen:
                    picture = os.path.join(scratch, "offscreen.png")
                    offscreen.append(name + " offscreen")
                    subjects.append((name + " offscreen",
                                     command + ["--headless", "--screenshot", picture, "--screenshot-frame", "300"],
                                     dict(game_env, XDG_CACHE_HOME=cache), None))

        results = {name: [] for name, *_ in subjects}
        for run in range(args.runs):
            for name, command, env, after in subjects:
                r = run_once(name, command, args.seconds, cores, preload, scratch, env, after)
                results[name].append(r)
                print("run %d  %-26s cpu/frame %6.2f ms  fps %6.1f  first frame %6.0f ms  peak RSS %6.1f MB%s"
                      % (run + 1, name, r.get("cpu_per_frame_ms", float("nan")), r.get("fps", float("nan")),
                         r.get("ttff_ms", float("nan")), r["rss_mb"],
                         "  (ended early)" if r.get("ended_early") else ""), flush=True)

        print("\nresident memory near the end of the last run, MB:")
        for name in results:
            memory = results[name][-1].get("memory", {})
            print("%-26s %s" % (name, ", ".join("%s %.1f" % kv for kv in sorted(memory.items(), key=lambda kv: -kv[1]))))

        def median(name, key):
            vals = [r[key] for r in results[name] if key in r]
            return statistics.median(vals) if vals else float("nan")

        print("\nmedians of %d runs of %.0f s on cores %s" % (args.runs, args.seconds, args.cores))
        peer = "neverball" if "neverball" in results else None
        failed = False
        for name in results:
            cpu, ttff, rss = median(name, "cpu_per_frame_ms"), median(name, "ttff_ms"), median(name, "rss_mb")
            line = "%-26s cpu/frame %6.2f ms  first frame %6.0f ms  peak RSS %6.1f MB" % (name, cpu, ttff, rss)
            if name in offscreen:
                line = "%-26s peak RSS %6.1f MB%s" % (name, rss, "  | over: memory" if rss > LIMITS["rss_mb"] else "")
                failed |= rss > LIMITS["rss_mb"]
            elif name == FLOOR:
                line += "  | the driver alone, for reference"
            elif peer and name != peer:
                # Ratios per run (same machine state), then their median.
                cr = statistics.median(a["cpu_per_frame_ms"] / b["cpu_per_frame_ms"]
                                       for a, b in zip(results[name], results[peer]))
                tr = statistics.median(a["ttff_ms"] / b["ttff_ms"] for a, b in zip(results[name], results[peer]))
                over = [what for what, bad in (("cpu", cr > LIMITS["cpu_ratio"]),
                                               ("first frame", tr > LIMITS["ttff_ratio"]),
                                               ("memory", rss > LIMITS["rss_mb"])) if bad]
                failed |= bool(over)
                line += "  | cpu %.2fx  first frame %.2fx  %s" % (cr, tr, "over: " + ", ".join(over) if over else "ok")
            print(line)
        if peer:
            print("limits: cpu/frame <= %.2fx, first frame <= %.2fx of Neverball's, peak RSS <= %.0f MB"
                  % (LIMITS["cpu_ratio"], LIMITS["ttff_ratio"], LIMITS["rss_mb"]))
        return 1 if failed else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
