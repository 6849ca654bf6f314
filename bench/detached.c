/* Runs a program as the benchmark measures it: in a session of its own, so
 * it has no controlling terminal and its console falls back to standard
 * output, with standard input read from a file.
 *
 *   detached INPUT PROGRAM [ARG...]
 *
 * The same wrapper runs /bin/true, so its own cost is in both figures. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: detached INPUT PROGRAM [ARG...]\n");
    return 2;
  }
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0 || dup2(fd, 0) < 0) {
    perror(argv[1]);
    return 2;
  }
  if (fd != 0) close(fd);
  if (setsid() < 0) {
    /* A process group leader cannot start a session: do it in a child. */
    pid_t pid = fork();
    if (pid < 0) {
      perror("fork");
      return 2;
    }
    if (pid > 0) {
      int status;
      if (waitpid(pid, &status, 0) < 0) return 2;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    setsid();
  }
  execv(argv[2], argv + 2);
  perror(argv[2]);
  return 127;
}
