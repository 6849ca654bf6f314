# The tools that build for DOS, looked for once: by cmake/Dos.cmake, to
# know whether the DOS programs can be built, and by
# cmake/dos-toolchain.cmake, which is handed what was found here. The C
# compiler is for the DOS test tools (tests/dos/tools/) alone. The
# programs are optimized whole at the link (LTO), so the layers' libraries
# hold LLVM bitcode, which only LLVM's archiver indexes for ld.lld.
find_program(ZARN_DOS_CXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)
find_program(ZARN_DOS_CC NAMES clang clang-19 clang-18 clang-17 clang-16 clang-15 clang-14)
find_program(ZARN_DOS_LD NAMES ld.lld ld.lld-19 ld.lld-18 ld.lld-17 ld.lld-16 ld.lld-15 ld.lld-14)
# The file is the linked image laid out by load address; ld.lld's own
# binary output goes by run-time address, where code and data overlap.
find_program(ZARN_DOS_OBJCOPY NAMES llvm-objcopy llvm-objcopy-19 llvm-objcopy-18 llvm-objcopy-17
             llvm-objcopy-16 llvm-objcopy-15 llvm-objcopy-14 objcopy)
find_program(ZARN_DOS_AR NAMES llvm-ar llvm-ar-19 llvm-ar-18 llvm-ar-17 llvm-ar-16 llvm-ar-15 llvm-ar-14)
find_program(ZARN_DOS_RANLIB NAMES llvm-ranlib llvm-ranlib-19 llvm-ranlib-18 llvm-ranlib-17
             llvm-ranlib-16 llvm-ranlib-15 llvm-ranlib-14)
