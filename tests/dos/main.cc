// dos_tests --session RESULTS TOOLS PROGRAMS: runs every case in one DOSBox
// session and leaves the results. Without --session: the gtest tests, which
// check those results (ZARN_DOS_RESULTS names the session's directory).
#include <cstring>
#include <exception>
#include <iostream>

#include <gtest/gtest.h>

#include "tests/dos/harness.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--session") == 0) {
    if (argc != 5) {
      std::cerr << "usage: dos_tests --session RESULTS TOOLS PROGRAMS\n";
      return 2;
    }
    try {
      return dos::RunSession({argv[2], argv[3], argv[4]});
    } catch (const std::exception& e) {
      std::cerr << "dos session: " << e.what() << "\n";
      return 1;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
