# The program's layers, each a library of its own, and the one list of
# their sources, shared by the programs, the tests and the fuzz targets.
#
#   linux    the Linux face: the options, the reason lines, the record for
#            the shell, the ending by signal, the Linux main's run
#   run      the run both platforms share: dialogue, reports, failures
#   select   asking for the area, the list of destinations
#   areas    the board's rules: AreaFiles, AreaPaths, the catalogue, the check
#   platform the DOS services (headers), their Linux side in platform/linux/,
#            their DOS side in platform/dos/ (built by dos/CMakeLists.txt,
#            over the runtime in platform/dos/runtime/)
#
# Each layer sees its own headers and those of the layers below it that it
# links, and no others: a header included the wrong way up is not found, so
# such an include fails to build.

# Sources, relative to the top of the tree.
set(ZARN_PLATFORM_SOURCES           # the same on every platform
  platform/args.cc
  platform/escape.cc
  platform/files.cc
  platform/glyphs.cc
  platform/keys.cc
  platform/letters.cc
  platform/screen.cc
  platform/status.cc
  platform/text.cc
  platform/wildcard.cc)
set(ZARN_PLATFORM_LINUX_SOURCES     # the DOS services on Linux, and what only the host has
  platform/linux/args.cc
  platform/linux/console.cc
  platform/linux/dir_read.cc
  platform/linux/directory.cc
  platform/linux/drive_table.cc
  platform/linux/errors.cc
  platform/linux/files.cc
  platform/linux/host.cc
  platform/linux/host_names.cc
  platform/linux/io.cc
  platform/linux/lasting.cc
  platform/linux/memory.cc
  platform/linux/resolve.cc
  platform/linux/search.cc
  platform/linux/signals.cc
  platform/linux/terminal.cc)
set(ZARN_PLATFORM_DOS_SOURCES       # the DOS services on DOS itself, through DOS and the BIOS
  platform/dos/args.cc
  platform/dos/break.S
  platform/dos/console.cc
  platform/dos/drives.cc
  platform/dos/files.cc
  platform/dos/memory.cc
  platform/dos/search.cc)
set(ZARN_DOS_RUNTIME_SOURCES         # beneath the DOS programs: start-up, heap, library functions
  platform/dos/runtime/start.S
  platform/dos/runtime/interrupt.S
  platform/dos/runtime/crt.cc
  platform/dos/runtime/cxx.cc
  platform/dos/runtime/format.cc
  platform/dos/runtime/free_list.cc
  platform/dos/runtime/heap.cc
  platform/dos/runtime/string.cc)
set(ZARN_AREAS_SOURCES
  areas/area_file.cc
  areas/board_check.cc
  areas/catalogue.cc
  areas/verdict.cc)
set(ZARN_SELECT_SOURCES
  select/prompt.cc)
set(ZARN_RUN_SOURCES
  run/failure.cc
  run/jump.cc
  run/run.cc
  run/verdict_end.cc)
set(ZARN_LINUX_SOURCES              # the Linux face, above the run
  linux/answer.cc
  linux/check_mode.cc
  linux/dirs_mode.cc
  linux/face.cc
  linux/init_mode.cc
  linux/list_mode.cc
  linux/options.cc
  linux/path_mode.cc
  linux/reports.cc
  linux/shell_record.cc)

# zarn_add_layers(PREFIX SOURCE_DIR [DOS]): the libraries PREFIX_platform,
# PREFIX_areas, PREFIX_select, PREFIX_run and, on Linux, PREFIX_linux (the
# Linux face); with DOS those of the DOS edition (the platform's DOS side,
# no face; built by dos/), each linked privately to the layers below it.
function(zarn_add_layers prefix source_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "DOS" "" "")
  set(layers platform areas select run)
  if(arg_DOS)
    set(layer_sources_platform ${ZARN_PLATFORM_SOURCES} ${ZARN_PLATFORM_DOS_SOURCES})
  else()
    set(layer_sources_platform ${ZARN_PLATFORM_SOURCES} ${ZARN_PLATFORM_LINUX_SOURCES})
    set(layer_sources_linux ${ZARN_LINUX_SOURCES})
    list(APPEND layers linux)
  endif()
  set(layer_sources_areas ${ZARN_AREAS_SOURCES})
  set(layer_sources_select ${ZARN_SELECT_SOURCES})
  set(layer_sources_run ${ZARN_RUN_SOURCES})
  set(below)
  foreach(layer IN LISTS layers)
    set(target ${prefix}_${layer})
    list(TRANSFORM layer_sources_${layer} PREPEND "${source_dir}/" OUTPUT_VARIABLE sources)
    add_library(${target} STATIC ${sources})
    # The layer's headers alone, through a folder that holds only them.
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/layer-include/${layer}")
    file(MAKE_DIRECTORY "${include_dir}")
    if(NOT EXISTS "${include_dir}/${layer}")
      file(CREATE_LINK "${source_dir}/${layer}" "${include_dir}/${layer}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${include_dir}")
    if(below)
      target_link_libraries(${target} PRIVATE ${below})
    endif()
    list(PREPEND below ${target})
  endforeach()
endfunction()
