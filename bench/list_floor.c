/* The floor of --list: what any program that lists a board must do, and
 * nothing more. For each AreaFile named: open it, read its 212-byte record,
 * close it; check that the directory its AreaPath names is there; open,
 * read and close that directory's dir.bbs; write one line.
 *
 *   list_floor DRIVE_ROOT AREAFILE...   (DRIVE_ROOT: the host directory of C:)
 */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 2; i < argc; ++i) {
    char record[212], dir[4096], description[256] = "";
    int fd = open(argv[i], O_RDONLY);
    if (fd < 0) return 1;
    ssize_t n = read(fd, record, sizeof record);
    close(fd);
    if (n != (ssize_t)sizeof record) return 1;
    /* The AreaPath: 40 bytes at 164, "C:\FILES\A7\" and filler; the
     * directory is what stands between the drive and the last backslash. */
    char path[41];
    memcpy(path, record + 164, 40);
    path[40] = '\0';
    char* last = strrchr(path, '\\');
    if (last == NULL) return 1;
    *last = '\0';
    snprintf(dir, sizeof dir, "%s%s", argv[1], path + 2);
    for (char* c = dir; *c; ++c)
      if (*c == '\\') *c = '/';
    struct stat st;
    if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
      char name[4200];
      snprintf(name, sizeof name, "%s/dir.bbs", dir);
      fd = open(name, O_RDONLY);
      if (fd >= 0) {
        n = read(fd, description, sizeof description - 1);
        close(fd);
        description[n > 0 ? n : 0] = '\0';
        description[strcspn(description, "\r\x1a")] = '\0';
      }
    }
    const char* base = strrchr(argv[i], '/');
    const char* area = (base ? base + 1 : argv[i]) + 6;
    printf("%.*s\t%s\t%s\t%s\n", (int)strcspn(area, "."), area, path, dir, description);
  }
  return 0;
}
