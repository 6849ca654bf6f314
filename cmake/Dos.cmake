# The DOS programs: ZARN.EXE and ZARN10.EXE in <build>/dos/, built from the
# same layers as the Linux programs (cmake/Layers.cmake) with platform/dos/
# for the DOS services in place of platform/linux/, over platform/dos/runtime/ (the
# start-up code, the heap and the few library functions the compiler asks
# for). They are a build of their own, dos/CMakeLists.txt, for the target
# that cmake/dos-toolchain.cmake describes: clang in 16-bit mode (-m16
# -march=i386: real-mode code for a 386 or later) and ld.lld with
# platform/dos/runtime/exe.ld, which writes a small-model MZ .EXE: 64 KB of code,
# 64 KB of data, heap and stack. This file configures and builds that tree
# in <build>/dos/ as a step of the main build (the target zarn_dos).
#
# Built by default whenever clang++ and ld.lld are found and can compile
# for this target with libstdc++'s headers (g++-multilib provides the 32-bit
# ones); otherwise one line says what is missing and the rest of the build
# goes on. -DZARN_DOS=OFF leaves them out.

option(ZARN_DOS "Build the DOS programs ZARN.EXE and ZARN10.EXE (needs clang and ld.lld)" ON)
set(ZARN_DOS_BUILT OFF)
if(NOT ZARN_DOS)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/dos-tools.cmake)
if(NOT ZARN_DOS_CXX OR NOT ZARN_DOS_LD OR NOT ZARN_DOS_OBJCOPY OR NOT ZARN_DOS_AR OR NOT ZARN_DOS_RANLIB)
  set(zarn_dos_missing)
  if(NOT ZARN_DOS_CXX)
    list(APPEND zarn_dos_missing clang++)
  endif()
  if(NOT ZARN_DOS_LD)
    list(APPEND zarn_dos_missing ld.lld)
  endif()
  if(NOT ZARN_DOS_OBJCOPY)
    list(APPEND zarn_dos_missing objcopy)
  endif()
  if(NOT ZARN_DOS_AR OR NOT ZARN_DOS_RANLIB)
    list(APPEND zarn_dos_missing "llvm-ar and llvm-ranlib")
  endif()
  list(JOIN zarn_dos_missing " and " zarn_dos_missing)
  message(STATUS "DOS programs left out: ${zarn_dos_missing} not found "
                 "(Debian: apt-get install clang lld llvm g++-multilib; -DZARN_DOS=OFF hides this line)")
  return()
endif()

# One compile of the C++ library's headers for the target, as bitcode, and
# one link of it by ld.lld: what fails here would fail every DOS source, or
# the link of every program (an ld.lld older than clang cannot read its
# bitcode).
set(zarn_dos_probe ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/zarn_dos_probe)
file(MAKE_DIRECTORY ${zarn_dos_probe})
file(WRITE ${zarn_dos_probe}/probe.cc "#include <string>\n#include <vector>\nstd::vector<std::string> v;\n")
execute_process(
  COMMAND ${ZARN_DOS_CXX} -m16 -march=i386 -std=c++20 -ffreestanding -fno-exceptions -fno-rtti
          -flto -c probe.cc -o probe.o
  WORKING_DIRECTORY ${zarn_dos_probe}
  RESULT_VARIABLE zarn_dos_probe_result OUTPUT_QUIET ERROR_VARIABLE zarn_dos_probe_error)
if(zarn_dos_probe_result EQUAL 0)
  execute_process(
    COMMAND ${ZARN_DOS_LD} -m elf_i386 -r probe.o -o probe-linked.o
    WORKING_DIRECTORY ${zarn_dos_probe}
    RESULT_VARIABLE zarn_dos_probe_result OUTPUT_QUIET ERROR_VARIABLE zarn_dos_probe_error)
endif()
if(NOT zarn_dos_probe_result EQUAL 0)
  string(REGEX MATCH "[^\n]*error[^\n]*" zarn_dos_probe_error "${zarn_dos_probe_error}")
  if(zarn_dos_probe_error)
    set(zarn_dos_probe_error " (${zarn_dos_probe_error})")
  endif()
  message(STATUS "DOS programs left out: ${ZARN_DOS_CXX} cannot compile <string> for -m16, "
                 "or ${ZARN_DOS_LD} cannot link what it compiles${zarn_dos_probe_error}; "
                 "Debian: apt-get install g++-multilib, and lld of clang's version; "
                 "-DZARN_DOS=OFF hides this line")
  return()
endif()
set(ZARN_DOS_BUILT ON)
set(ZARN_DOS_DIR ${CMAKE_CURRENT_BINARY_DIR}/dos)
message(STATUS "DOS programs: ${ZARN_DOS_DIR}/ZARN.EXE and ZARN10.EXE, with ${ZARN_DOS_CXX}")

# What a DOS user gets, as dos/CMakeLists.txt leaves it: the folder
# <build>/dos/ZARN/ with both programs, README.TXT and FA.BAT in CR LF, and
# the same four files in <build>/dos/ZARN105.ZIP. cmake/Install.cmake
# installs them under share/zarn/dos.
set(ZARN_DOS_FOLDER ${ZARN_DOS_DIR}/ZARN)
string(REPLACE "." "" zarn_dos_version "${PROJECT_VERSION}")
set(ZARN_DOS_ZIP ${ZARN_DOS_DIR}/ZARN${zarn_dos_version}.ZIP)
set(ZARN_DOS_FILES ZARN.EXE ZARN10.EXE README.TXT FA.BAT FILE_ID.DIZ)

# The DOS tree is configured at its first build, and again when these
# arguments change; it runs its own build every time, which finds what
# changed in the sources (a build with nothing to do takes a moment).
include(ExternalProject)
# For every build tree for DOS (tests/dos/tools/ has one too): the
# toolchain, handed the tools found here, and the compiler launcher
# (ccache) if one was given as a setting (one in the environment passes by
# itself).
set(ZARN_DOS_TOOLCHAIN_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/dos-toolchain.cmake
  -DZARN_DOS_CXX=${ZARN_DOS_CXX} -DZARN_DOS_CC=${ZARN_DOS_CC}
  -DZARN_DOS_LD=${ZARN_DOS_LD} -DZARN_DOS_OBJCOPY=${ZARN_DOS_OBJCOPY}
  -DZARN_DOS_AR=${ZARN_DOS_AR} -DZARN_DOS_RANLIB=${ZARN_DOS_RANLIB})
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND ZARN_DOS_TOOLCHAIN_ARGS -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                                      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(zarn_dos_byproducts ${ZARN_DOS_DIR}/ZARN.EXE ${ZARN_DOS_DIR}/ZARN10.EXE ${ZARN_DOS_ZIP}
                        ${ZARN_DOS_DIR}/ZARN286.EXE)
foreach(file IN LISTS ZARN_DOS_FILES)
  list(APPEND zarn_dos_byproducts ${ZARN_DOS_FOLDER}/${file})
endforeach()
ExternalProject_Add(zarn_dos
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/dos
  BINARY_DIR ${ZARN_DOS_DIR}
  PREFIX ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/zarn_dos
  CMAKE_ARGS ${ZARN_DOS_TOOLCHAIN_ARGS}
    -DZARN_WERROR=${ZARN_WERROR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${zarn_dos_byproducts})
