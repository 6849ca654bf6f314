// The wait for a key, built with a seam into the gap between its look at the
// signal flags and the wait itself, so that a signal lands exactly there.
// (Its own program: the seam is in no other build, and each case needs a
// process of its own, whose handlers and first ending signal it keeps.)
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/linux/signals.h"
#include "platform/linux/terminal.h"

namespace zarn {
extern void (*g_key_wait_gap)();
}  // namespace zarn

namespace zarn {
namespace {

int g_signal = 0;

void RaiseOnce() {
  g_key_wait_gap = nullptr;
  raise(g_signal);
}

// What the wait gives when `sig` lands in the gap, in a child process with
// the run's handlers: the exit status says it (0: the end of input, as the
// signal asks; 1: a byte; 2: nothing came; 3: the break key; 4: the end, but
// the signal was not noted).
int WaitWithSignalInTheGap(int sig, int wait_ms) {
  pid_t pid = fork();
  if (pid == 0) {
    InstallSignalHandlers();
    int keys[2];
    if (pipe(keys) != 0) _exit(9);
    g_signal = sig;
    g_key_wait_gap = RaiseOnce;
    int got = ReadByte(keys[0], wait_ms);
    if (got == kInputEnd) _exit(EndingSignal() == sig ? 0 : 4);
    _exit(got == kNoByte ? 2 : got == 3 ? 3 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every signal the run ends by, as the run's handlers take them. A wait
// that let one run its handler before the wait began would sleep until a
// key (for ever, where it waits for ever); here the wait is short or none,
// and it must end at once all the same, by the signal.
TEST(KeyWait, ASignalThatEndsTheRunLandingBeforeTheWaitEndsIt) {
  std::vector<int> ending = {SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,
                             SIGSYS,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  for (int wait_ms : {0, KeyReader{}.escape_wait_ms}) {
    for (int sig : ending) {
      EXPECT_EQ(WaitWithSignalInTheGap(sig, wait_ms), 0)
          << "signal " << sig << " (" << strsignal(sig) << "), wait " << wait_ms << " ms";
    }
  }
}

TEST(KeyWait, TheBreakKeyLandingBeforeTheWaitIsTheNextKey) {
  for (int wait_ms : {0, KeyReader{}.escape_wait_ms}) {
    EXPECT_EQ(WaitWithSignalInTheGap(SIGINT, wait_ms), 3) << "wait " << wait_ms << " ms";
  }
}

}  // namespace
}  // namespace zarn
