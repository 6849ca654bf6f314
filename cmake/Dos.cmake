# The DOS programs: ZARN.EXE and ZARN10.EXE in <build>/dos/, built from the
# same sources as the Linux programs (cmake/Layers.cmake, included before),
# with platform/dos/ for the DOS services in place of platform/linux/, and
# dos/runtime/ for the start-up code, the heap and the few library
# functions the compiler asks for. The compiler is clang
# in 16-bit mode (-m16 -march=i386: real-mode code for a 386 or later), the
# linker ld.lld with dos/runtime/exe.ld, which writes a small-model MZ
# .EXE: 64 KB of code, 64 KB of data, heap and stack.
#
# Built by default whenever clang++ and ld.lld are found and can compile
# for this target with libstdc++'s headers (g++-multilib provides the 32-bit
# ones); otherwise one line says what is missing and the rest of the build
# goes on. -DZARN_DOS=OFF leaves them out.
#
# zarn_dos_program(<FILE.EXE> <source>...) links further programs with the
# same runtime, for tools that run inside DOS.

option(ZARN_DOS "Build the DOS programs ZARN.EXE and ZARN10.EXE (needs clang and ld.lld)" ON)
set(ZARN_DOS_BUILT OFF)
if(NOT ZARN_DOS)
  return()
endif()

find_program(ZARN_DOS_CXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)
find_program(ZARN_DOS_LD NAMES ld.lld ld.lld-19 ld.lld-18 ld.lld-17 ld.lld-16 ld.lld-15 ld.lld-14)
# The file is the linked image laid out by load address; ld.lld's own
# binary output goes by run-time address, where code and data overlap.
find_program(ZARN_DOS_OBJCOPY NAMES llvm-objcopy llvm-objcopy-19 llvm-objcopy-18 llvm-objcopy-17
             llvm-objcopy-16 llvm-objcopy-15 llvm-objcopy-14 objcopy)
if(NOT ZARN_DOS_CXX OR NOT ZARN_DOS_LD OR NOT ZARN_DOS_OBJCOPY)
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
  list(JOIN zarn_dos_missing " and " zarn_dos_missing)
  message(STATUS "DOS programs left out: ${zarn_dos_missing} not found "
                 "(Debian: apt-get install clang lld g++-multilib; -DZARN_DOS=OFF hides this line)")
  return()
endif()

set(ZARN_DOS_FLAGS
  -m16 -march=i386 -std=c++20 -Oz
  -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-stack-protector
  -ffunction-sections -fdata-sections
  -Wall -Wextra
  -I${PROJECT_SOURCE_DIR})
set(ZARN_DOS_ASM_FLAGS -m16)
set(ZARN_DOS_LINKER_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/dos/runtime/exe.ld)
set(ZARN_DOS_DIR ${CMAKE_CURRENT_BINARY_DIR}/dos)

# One compile of the C++ library's headers for the target: what fails here
# would fail every DOS source.
set(zarn_dos_probe ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/zarn_dos_probe)
file(MAKE_DIRECTORY ${zarn_dos_probe})
file(WRITE ${zarn_dos_probe}/probe.cc "#include <string>\n#include <vector>\nstd::vector<std::string> v;\n")
execute_process(
  COMMAND ${ZARN_DOS_CXX} ${ZARN_DOS_FLAGS} -c probe.cc -o probe.o
  WORKING_DIRECTORY ${zarn_dos_probe}
  RESULT_VARIABLE zarn_dos_probe_result OUTPUT_QUIET ERROR_VARIABLE zarn_dos_probe_error)
if(NOT zarn_dos_probe_result EQUAL 0)
  string(REGEX MATCH "[^\n]*error[^\n]*" zarn_dos_probe_error "${zarn_dos_probe_error}")
  if(zarn_dos_probe_error)
    set(zarn_dos_probe_error " (${zarn_dos_probe_error})")
  endif()
  message(STATUS "DOS programs left out: ${ZARN_DOS_CXX} cannot compile <string> for -m16"
                 "${zarn_dos_probe_error}; Debian: apt-get install g++-multilib; "
                 "-DZARN_DOS=OFF hides this line")
  return()
endif()
set(ZARN_DOS_BUILT ON)
# Warnings fail the DOS build too only when asked (ZARN_WERROR).
if(ZARN_WERROR)
  list(APPEND ZARN_DOS_FLAGS -Werror)
endif()
message(STATUS "DOS programs: ${ZARN_DOS_DIR}/ZARN.EXE and ZARN10.EXE, with ${ZARN_DOS_CXX}")

# The object of `source` (absolute, or relative to the top of the source
# tree), compiled once however many programs use it.
function(zarn_dos_object source out)
  if(IS_ABSOLUTE "${source}")
    set(src ${source})
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${src})
  else()
    set(src ${PROJECT_SOURCE_DIR}/${source})
  endif()
  string(REGEX REPLACE "[/.]" "_" stem "${source}")
  set(obj ${ZARN_DOS_DIR}/obj/${stem}.o)
  get_property(done GLOBAL PROPERTY zarn_dos_obj_${stem})
  if(NOT done)
    if(source MATCHES "\\.S$")
      set(compile ${ZARN_DOS_CXX} -x assembler-with-cpp ${ZARN_DOS_ASM_FLAGS})
    else()
      set(compile ${ZARN_DOS_CXX} ${ZARN_DOS_FLAGS})
    endif()
    add_custom_command(
      OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_DOS_DIR}/obj
      COMMAND ${compile} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPFILE ${obj}.d
      DEPENDS ${src}
      COMMENT "DOS: compiling ${source}"
      VERBATIM)
    set_property(GLOBAL PROPERTY zarn_dos_obj_${stem} ON)
  endif()
  set(${out} ${obj} PARENT_SCOPE)
endfunction()

set(ZARN_DOS_RUNTIME_SOURCES
  dos/runtime/start.S
  dos/runtime/interrupt.S
  dos/runtime/crt.cc
  dos/runtime/cxx.cc
  dos/runtime/format.cc
  dos/runtime/free_list.cc
  dos/runtime/heap.cc
  dos/runtime/string.cc)

# <FILE.EXE> from `sources` and the runtime, into <build>/dos/, with a map
# of where everything went beside it (<FILE>.map) and the linked ELF image
# in obj/<FILE>.elf (nm and objdump -d -Mi386 read it). The target is
# zarn_dos_<file> in lower case, without the extension. After LINK_FLAGS,
# flags for ld.lld, such as --defsym=__dos_stack_size=0x800.
function(zarn_dos_program file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK_FLAGS")
  set(objects)
  foreach(source IN LISTS ZARN_DOS_RUNTIME_SOURCES arg_UNPARSED_ARGUMENTS)
    zarn_dos_object(${source} obj)
    list(APPEND objects ${obj})
  endforeach()
  string(REGEX REPLACE "\\.[^.]*$" "" stem "${file}")
  add_custom_command(
    OUTPUT ${ZARN_DOS_DIR}/${file}
    COMMAND ${ZARN_DOS_LD} -m elf_i386 -T ${ZARN_DOS_LINKER_SCRIPT} --no-check-sections
            --gc-sections --icf=all ${arg_LINK_FLAGS} -Map ${ZARN_DOS_DIR}/${stem}.map
            -o ${ZARN_DOS_DIR}/obj/${stem}.elf ${objects}
    COMMAND ${ZARN_DOS_OBJCOPY} -O binary ${ZARN_DOS_DIR}/obj/${stem}.elf ${ZARN_DOS_DIR}/${file}
    DEPENDS ${objects} ${ZARN_DOS_LINKER_SCRIPT}
    COMMENT "DOS: linking ${file}"
    VERBATIM)
  string(TOLOWER "zarn_dos_${stem}" target)
  add_custom_target(${target} ALL DEPENDS ${ZARN_DOS_DIR}/${file})
endfunction()

# The four layers from their one list of sources (cmake/Layers.cmake): the
# DOS side of the platform in place of the Linux one, and no options.
set(ZARN_DOS_PROGRAM_SOURCES
  ${ZARN_PLATFORM_SOURCES} ${ZARN_PLATFORM_DOS_SOURCES}
  ${ZARN_AREAS_SOURCES} ${ZARN_SELECT_SOURCES}
  ${ZARN_RUN_SOURCES})
zarn_dos_program(ZARN.EXE ${ZARN_DOS_PROGRAM_SOURCES} dos/main_zarn.cc)
zarn_dos_program(ZARN10.EXE ${ZARN_DOS_PROGRAM_SOURCES} dos/main_zarn10.cc)

# What a DOS user gets: the folder <build>/dos/ZARN/ with both programs,
# README.TXT and FA.BAT in CR LF, and the same four files in
# <build>/dos/ZARN105.ZIP (8.3 names at its top, as PKUNZIP unpacks them).
# cmake/Install.cmake installs them under share/zarn/dos.
set(ZARN_DOS_FOLDER ${ZARN_DOS_DIR}/ZARN)
string(REPLACE "." "" zarn_dos_version "${PROJECT_VERSION}")
set(ZARN_DOS_ZIP ${ZARN_DOS_DIR}/ZARN${zarn_dos_version}.ZIP)
set(ZARN_DOS_FILES ZARN.EXE ZARN10.EXE README.TXT FA.BAT)
set(zarn_dos_folder_files)
foreach(program ZARN.EXE ZARN10.EXE)
  add_custom_command(
    OUTPUT ${ZARN_DOS_FOLDER}/${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_DOS_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZARN_DOS_DIR}/${program} ${ZARN_DOS_FOLDER}/${program}
    DEPENDS ${ZARN_DOS_DIR}/${program}
    VERBATIM)
  list(APPEND zarn_dos_folder_files ${ZARN_DOS_FOLDER}/${program})
endforeach()
foreach(text README.TXT FA.BAT)
  add_custom_command(
    OUTPUT ${ZARN_DOS_FOLDER}/${text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARN_DOS_FOLDER}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/dos/dist/${text}
            -DOUT=${ZARN_DOS_FOLDER}/${text} -P ${PROJECT_SOURCE_DIR}/dos/dist/crlf.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/dos/dist/${text} ${PROJECT_SOURCE_DIR}/dos/dist/crlf.cmake
    COMMENT "DOS: ${text} with CR LF line ends"
    VERBATIM)
  list(APPEND zarn_dos_folder_files ${ZARN_DOS_FOLDER}/${text})
endforeach()
# A fixed date in the zip, not the time of the build.
add_custom_command(
  OUTPUT ${ZARN_DOS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZARN_DOS_ZIP} --format=zip "--mtime=2026-01-01 00:00:00 UTC"
          ${ZARN_DOS_FILES}
  WORKING_DIRECTORY ${ZARN_DOS_FOLDER}
  DEPENDS ${zarn_dos_folder_files}
  COMMENT "DOS: packing ${ZARN_DOS_ZIP}"
  VERBATIM)
add_custom_target(zarn_dos_folder ALL DEPENDS ${zarn_dos_folder_files} ${ZARN_DOS_ZIP})
