# The shell files, as `zarn --init SHELL` prints them, built into the
# program from shell/ so that what it prints and what is installed there
# cannot drift apart.
#
# Included by a project: zarn_embed_shell_files(TARGET) gives TARGET the
# header linux/shell_files.h, made again whenever a shell file changes.
# Run as a script (cmake -DSRC=dir -DOUT=file -P ShellFiles.cmake): writes
# that header.

set(zarn_shell_files
  kShellFunctionsSh       shell/zarn.sh
  kShellFunctionsFish     shell/zarn.fish
  kShellCompletionBash    shell/completions/zarn.bash
  kShellCompletionZsh     shell/completions/_zarn
  kShellCompletionFish    shell/completions/zarn.fish)

if(CMAKE_SCRIPT_MODE_FILE)
  set(text "// Made from the files in shell/ when building: edit those, not this.\n")
  string(APPEND text "#pragma once\n\n#include <string_view>\n\nnamespace zarn {\n")
  set(delimiter "zarn_shell")
  list(LENGTH zarn_shell_files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET zarn_shell_files ${i} name)
    list(GET zarn_shell_files ${j} file)
    file(READ "${SRC}/${file}" content)
    string(FIND "${content}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the text that ends its string in the program")
    endif()
    string(APPEND text "\n// ${file}\ninline constexpr std::string_view ${name} = R\"${delimiter}(${content})${delimiter}\";\n")
  endforeach()
  string(APPEND text "\n}  // namespace zarn\n")
  file(WRITE "${OUT}" "${text}")
  return()
endif()

set(zarn_shell_files_script "${CMAKE_CURRENT_LIST_FILE}")
function(zarn_embed_shell_files target source_dir)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(header "${dir}/linux/shell_files.h")
  set(inputs)
  list(LENGTH zarn_shell_files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET zarn_shell_files ${i} file)
    list(APPEND inputs "${source_dir}/${file}")
  endforeach()
  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" "-DSRC=${source_dir}" "-DOUT=${header}" -P "${zarn_shell_files_script}"
    DEPENDS ${inputs} "${zarn_shell_files_script}"
    COMMENT "Building the shell files into the program"
    VERBATIM)
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()
