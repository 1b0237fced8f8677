#!/usr/bin/env python3
"""Where a process's peak resident memory comes from and when it is reached.

Starts a command (pinned to the given cores, on the given X display), samples
/proc/PID/status (VmRSS, VmHWM) every few milliseconds, and at the moments the peak grows
past given marks, and near the end, reads /proc/PID/smaps and sums Rss, Private_Dirty and
Anonymous by mapping (libraries by file name, [heap], anonymous maps by size class).

    bench/frame/memory_timeline.py --display :78 --seconds 8 -- build/release/src/app/zorvik --level 1

The table lists the mappings that hold the most at the end, with their figures at the peak
moment beside them; the timeline prints each time VmHWM rises by a megabyte or more.
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import time


def read_status(pid):
    out = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                k, _, v = line.partition(":")
                if k in ("VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem", "Threads"):
                    out[k] = int(v.split()[0])
    except OSError:
        return None
    return out


def mapping_name(path, size_kb):
    if not path:
        # Anonymous maps by size: thread stacks are 8 MB + a guard page, malloc arenas 64 MB.
        if size_kb >= 60 * 1024:
            return "[anon >=60M: malloc arenas]"
        if 8 * 1024 <= size_kb <= 8 * 1024 + 8:
            return "[anon 8M: thread stacks]"
        return "[anon other]"
    if path.startswith("["):
        return path
    base = os.path.basename(path.replace(" (deleted)", ""))
    return base


def read_smaps(pid):
    """{name: [rss, private_dirty, anonymous]} in kB."""
    groups = {}
    current = None
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                parts = line.split()
                if not parts:
                    continue
                if "-" in parts[0] and not parts[0].endswith(":"):
                    lo, hi = (int(x, 16) for x in parts[0].split("-"))
                    path = " ".join(parts[5:]) if len(parts) > 5 else ""
                    current = groups.setdefault(mapping_name(path, (hi - lo) // 1024), [0, 0, 0])
                elif parts[0] == "Rss:":
                    current[0] += int(parts[1])
                elif parts[0] == "Private_Dirty:":
                    current[1] += int(parts[1])
                elif parts[0] == "Anonymous:":
                    current[2] += int(parts[1])
    except OSError:
        return {}
    return groups


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--display", default=os.environ.get("DISPLAY", ""))
    p.add_argument("--seconds", type=float, default=8)
    p.add_argument("--cores", default="0,1")
    p.add_argument("--top", type=int, default=40, help="how many mappings to list")
    p.add_argument("--json", help="also write the figures at the end to this file (kB)")
    p.add_argument("command", nargs=argparse.REMAINDER)
    args = p.parse_args()
    command = args.command[1:] if args.command and args.command[0] == "--" else args.command
    if not command:
        sys.exit("memory_timeline: no command")
    cores = {int(c) for c in args.cores.split(",")}
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if args.display:
        env["DISPLAY"] = args.display
    env.pop("WAYLAND_DISPLAY", None)
    t0 = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=lambda: os.sched_setaffinity(0, cores))
    last_hwm = 0
    peak_smaps = {}
    end_smaps = {}
    timeline = []
    while time.monotonic() < t0 + args.seconds:
        if proc.poll() is not None:
            break
        st = read_status(proc.pid)
        if st is None:
            break
        ms = (time.monotonic() - t0) * 1000
        if st.get("VmHWM", 0) >= last_hwm + 1024:
            last_hwm = st["VmHWM"]
            timeline.append((ms, st))
            peak_smaps = read_smaps(proc.pid)
        if ms > (args.seconds - 0.5) * 1000 and not end_smaps:
            end_smaps = read_smaps(proc.pid)
            end_status = st
        time.sleep(0.002)
    final = read_status(proc.pid) or {}
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
    _, _, ru = os.wait4(proc.pid, 0) if proc.returncode is None else (0, 0, None)
    print("timeline (ms after start: VmHWM, VmRSS, anon, file; MB):")
    for ms, st in timeline:
        print("  %7.0f  %6.1f  %6.1f  %6.1f  %6.1f  threads %d" % (
            ms, st["VmHWM"] / 1024, st["VmRSS"] / 1024, st.get("RssAnon", 0) / 1024, st.get("RssFile", 0) / 1024,
            st.get("Threads", 0)))
    if final:
        print("at the end: VmHWM %.1f MB, VmRSS %.1f MB" % (final["VmHWM"] / 1024, final["VmRSS"] / 1024))
    end = end_smaps or peak_smaps
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"status": final, "timeline": timeline, "mappings": end}, f)
    names = sorted(end, key=lambda n: -end[n][0])[: args.top]
    print("\n%-40s %8s %8s %8s | at peak: %8s" % ("mapping (MB)", "Rss", "PrivDirty", "Anon", "Rss"))
    total = [0, 0, 0]
    for n, v in end.items():
        for i in range(3):
            total[i] += v[i]
    for n in names:
        v = end[n]
        print("%-40s %8.2f %8.2f %8.2f | %8.2f" % (n[:40], v[0] / 1024, v[1] / 1024, v[2] / 1024,
                                                   peak_smaps.get(n, [0])[0] / 1024))
    print("%-40s %8.2f %8.2f %8.2f | %8.2f" % ("total", total[0] / 1024, total[1] / 1024, total[2] / 1024,
                                               sum(v[0] for v in peak_smaps.values()) / 1024))


if __name__ == "__main__":
    main()
