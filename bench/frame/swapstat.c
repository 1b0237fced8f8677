/* Preloaded into a game (ours or a peer's) by bench/frame_bench.py: counts the frames it
 * presents through SDL_GL_SwapWindow and the process CPU they cost, without touching the
 * game's code, so two different games are measured the same way.
 *
 * Environment:
 *   ZK_BENCH_OUT      file to write key=value figures to at exit (or on SIGTERM)
 *   ZK_BENCH_T0_NS    CLOCK_MONOTONIC ns at which the runner started the process
 *   ZK_BENCH_WARMUP_S frames before this many seconds after start are not averaged (2)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void (*real_swap)(void *);
static uint64_t t0, warmup = 2000000000ull;
static uint64_t first_swap, warm_time, warm_cpu, last_time, last_cpu;
static uint64_t frames, warm_frames;
static int written, handler_set;
static struct sigaction previous;

static uint64_t clock_ns(clockid_t id) {
  struct timespec t;
  clock_gettime(id, &t);
  return (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
}

static void write_figures(void) {
  const char *path = getenv("ZK_BENCH_OUT");
  if (written || !frames || !path) return;
  written = 1;
  char text[512];
  const uint64_t n = frames - warm_frames;
  const double span = (double)(last_time - warm_time) / 1e9;
  int len = snprintf(text, sizeof text,
                     "frames_total=%llu\nttff_ms=%.3f\nframes=%llu\nfps=%.3f\ncpu_per_frame_ms=%.3f\n"
                     "cpu_util=%.3f\n",
                     (unsigned long long)frames, (double)(first_swap - t0) / 1e6,
                     (unsigned long long)n, span > 0 ? (double)n / span : 0.0,
                     n ? (double)(last_cpu - warm_cpu) / 1e6 / (double)n : 0.0,
                     span > 0 ? (double)(last_cpu - warm_cpu) / 1e9 / span : 0.0);
  FILE *f = fopen(path, "w");
  if (!f) return;
  fwrite(text, 1, (size_t)len, f);
  fclose(f);
}

/* The figures are written first, then the game's own handler (SDL turns SIGTERM into a
 * quit event) runs, so a game that exits slowly or not at all still leaves them. */
static void on_term(int sig, siginfo_t *info, void *context) {
  write_figures();
  if (previous.sa_flags & SA_SIGINFO)
    previous.sa_sigaction(sig, info, context);
  else if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL)
    previous.sa_handler(sig);
  else {
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

void SDL_GL_SwapWindow(void *window) {
  if (!real_swap) real_swap = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real_swap(window);
  const uint64_t now = clock_ns(CLOCK_MONOTONIC), cpu = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
  if (!handler_set) {
    /* After SDL_Init, which installs the game's handler. */
    handler_set = 1;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = on_term;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, &previous);
  }
  if (!frames++) first_swap = now;
  if (!warm_frames && now - t0 >= warmup) {
    warm_frames = frames;
    warm_time = now;
    warm_cpu = cpu;
  }
  last_time = now;
  last_cpu = cpu;
}

__attribute__((constructor)) static void start(void) {
  const char *s = getenv("ZK_BENCH_T0_NS");
  t0 = s ? strtoull(s, NULL, 10) : clock_ns(CLOCK_MONOTONIC);
  const char *w = getenv("ZK_BENCH_WARMUP_S");
  if (w) warmup = (uint64_t)(atof(w) * 1e9);
}

__attribute__((destructor)) static void stop(void) { write_figures(); }
