# Cross-compiling for DOS: clang in 16-bit mode (-m16 -march=i386: real-mode
# code for a 386 or later), linked by ld.lld with a linker script the
# project gives (-T), and written out by objcopy as the image DOS loads.
# cmake/Dos.cmake configures dos/ with it as a build tree of its own; by
# hand:
#
#   cmake -S dos -B build-dos --toolchain "$PWD/cmake/dos-toolchain.cmake"
#
# There is no C library for the target: the project brings its own runtime
# (platform/dos/runtime/), and only libstdc++'s headers are used (g++-multilib holds
# the 32-bit ones).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

# The tools, unless given (cmake/Dos.cmake passes what it found).
include(${CMAKE_CURRENT_LIST_DIR}/dos-tools.cmake)
set(CMAKE_CXX_COMPILER "${ZARN_DOS_CXX}")
set(CMAKE_C_COMPILER "${ZARN_DOS_CC}")
set(CMAKE_ASM_COMPILER "${ZARN_DOS_CXX}")
set(CMAKE_LINKER "${ZARN_DOS_LD}")
set(CMAKE_OBJCOPY "${ZARN_DOS_OBJCOPY}")
# The libraries hold bitcode (the programs are optimized at the link): an
# archive whose index ld.lld can read must come from LLVM's archiver.
set(CMAKE_AR "${ZARN_DOS_AR}" CACHE FILEPATH "LLVM's archiver, for libraries of bitcode")
set(CMAKE_RANLIB "${ZARN_DOS_RANLIB}" CACHE FILEPATH "LLVM's ranlib, for libraries of bitcode")

set(CMAKE_CXX_FLAGS_INIT "-m16 -march=i386 -ffreestanding -fno-pic -fno-asynchronous-unwind-tables \
-fno-stack-protector -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")
set(CMAKE_ASM_FLAGS_INIT "-m16")

# The linker itself, not the compiler driver: nothing of the host's start
# files or libraries may come in. The program's own flags (the linker
# script first of all) come through LINK_OPTIONS.
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_LINKER> -m elf_i386 <LINK_FLAGS> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
set(CMAKE_C_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")

# Nothing links without the project's runtime and linker script, so the
# compiler checks build libraries only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
