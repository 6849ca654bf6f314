// The out-of-memory hook alone, in a child process: an allocation the
// allocator cannot make ends the process with its status and its two lines,
// and never throws.
#include "platform/memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <string>

#include <gtest/gtest.h>

namespace zarn {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

TEST(OutOfMemory, AnAllocationTooLargeEndsTheProcessByTheHook) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's operator new reports and ends the process itself";
#endif
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    WatchForOutOfMemory("zarn10");
    // More than any machine has: malloc refuses it at once.
    void* p = ::operator new(std::size_t{1} << 62);
    ::operator delete(p);
    _exit(0);  // the hook returned, or the allocation succeeded
  }
  close(out[1]);
  close(err[1]);
  const std::string said = ReadAll(out[0]), complained = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << complained;
  EXPECT_EQ(WEXITSTATUS(status), kStatusOutOfMemory);
  EXPECT_EQ(said, "Runtime error 203 at 0000:0001.\n");
  EXPECT_EQ(complained, "zarn10: out of memory\n");
}

}  // namespace
}  // namespace zarn
