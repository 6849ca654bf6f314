# What `cmake --install` puts under the prefix besides the two programs and
# the shell integration, and the Debian package made from it:
#
#   share/man/man1/zarn.1.gz, zarn10.1.gz
#   share/bash-completion/completions/zarn, zarn10
#   share/zsh/site-functions/_zarn
#   share/fish/vendor_completions.d/zarn.fish, zarn10.fish
#   share/zarn/dos/ZARN.EXE, ZARN10.EXE, README.TXT, FA.BAT, FILE_ID.DIZ,
#     ZARN105.ZIP
#     (the DOS programs, when they are built: see cmake/Dos.cmake)
#
# The programs are installed stripped (ZARN_INSTALL_STRIP=OFF keeps their
# symbols).
#
# The package (`cpack -G DEB` in the build directory, or the `package`
# target) installs the same under /usr, except that zsh's completion goes to
# /usr/share/zsh/vendor-completions, the directory of $fpath that Debian's
# zsh keeps for packages, and adds what only a Debian package has: its
# changelog, /usr/share/doc/zarn/changelog.Debian.gz, and the lintian
# overrides of a statically linked build.

include(GNUInstallDirs)

# Every directory made by installing, in a prefix or in cpack's staging
# tree that becomes the package, is 0755 whatever the builder's umask: under
# umask 077 it would be 0700, /usr/share/zarn unreadable to everyone but its
# owner, and a completion folder the package is first to make closed for good.
# CMake makes the directories with these permissions less the umask, so the
# install notes first which of the directories it needs are missing and,
# once done, gives those (and only those: a directory that was there keeps
# its mode) 0755. Each component does so for itself, cpack installing them
# one after the other.
set(zarn_dir_permissions
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${zarn_dir_permissions})
set(ZARN_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
    CACHE STRING "Where bash-completion's loader finds completions, below the prefix")
set(ZARN_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions"
    CACHE STRING "A directory of zsh's $fpath, below the prefix")
set(ZARN_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d"
    CACHE STRING "Where fish finds completions of installed packages, below the prefix")
set(zarn_install_dirs
    "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_DATADIR}/zarn/dos" "${CMAKE_INSTALL_MANDIR}/man1"
    "${ZARN_BASH_COMPLETION_DIR}" "${ZARN_ZSH_COMPLETION_DIR}" "${ZARN_FISH_COMPLETION_DIR}"
    "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions" "${CMAKE_INSTALL_DOCDIR}"
    "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
# Install-time code that runs in the default component and in the debian
# one alike, as the package installs both.
function(zarn_install_code_everywhere code)
  install(CODE "${code}")
  install(CODE "${code}" COMPONENT debian EXCLUDE_FROM_ALL)
endfunction()

zarn_install_code_everywhere("
    set(zarn_missing_dirs)
    foreach(dir ${zarn_install_dirs})
      if(NOT IS_ABSOLUTE \"\${dir}\")
        set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
      endif()
      set(dir \"\$ENV{DESTDIR}\${dir}\")
      while(NOT IS_DIRECTORY \"\${dir}\")
        list(APPEND zarn_missing_dirs \"\${dir}\")
        get_filename_component(up \"\${dir}\" DIRECTORY)
        if(up STREQUAL dir)
          break()
        endif()
        set(dir \"\${up}\")
      endwhile()
    endforeach()")

install(TARGETS zarn zarn10 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES shell/zarn.sh shell/zarn.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn)

# Stripped as dh_strip does, .comment and .note included: the debugging
# information of a RelWithDebInfo build is most of the file.
option(ZARN_INSTALL_STRIP "Strip zarn and zarn10 when installing them" ON)
if(ZARN_INSTALL_STRIP AND CMAKE_STRIP)
  foreach(program zarn zarn10)
    install(CODE "
      set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\${installed}\" RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"Could not strip \${installed}\")
      endif()")
  endforeach()
endif()

# Manual pages, compressed as man-db reads them and Debian ships them.
find_program(ZARN_GZIP gzip REQUIRED)
set(zarn_pages)
foreach(page zarn.1 zarn10.1)
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/man/${page}")
  set(packed "${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz")
  add_custom_command(
    OUTPUT "${packed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/man"
    COMMAND "${ZARN_GZIP}" -9 -n -c "${source}" > "${packed}"
    DEPENDS "${source}"
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND zarn_pages "${packed}")
endforeach()
add_custom_target(zarn_manual ALL DEPENDS ${zarn_pages})
install(FILES ${zarn_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Completions, one file per shell serving both programs; bash-completion
# and fish look a completion up by the command's name.
set(completions "${CMAKE_CURRENT_SOURCE_DIR}/shell/completions")
foreach(program zarn zarn10)
  install(FILES "${completions}/zarn.bash"
          DESTINATION "${ZARN_BASH_COMPLETION_DIR}" RENAME "${program}")
  install(FILES "${completions}/zarn.fish"
          DESTINATION "${ZARN_FISH_COMPLETION_DIR}" RENAME "${program}.fish")
endforeach()
install(FILES "${completions}/_zarn" DESTINATION "${ZARN_ZSH_COMPLETION_DIR}"
        COMPONENT zsh_site)
install(FILES "${completions}/_zarn" DESTINATION "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions"
        COMPONENT debian EXCLUDE_FROM_ALL)

# The DOS programs, for copying to a DOS machine or a DOSBox drive. Plain
# files to the host (mode 644): nothing here runs them.
if(ZARN_DOS_BUILT)
  foreach(file IN LISTS ZARN_DOS_FILES)
    install(FILES ${ZARN_DOS_FOLDER}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn/dos)
  endforeach()
  install(FILES ${ZARN_DOS_ZIP} DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn/dos)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarn)
set(CPACK_PACKAGE_VENDOR "zarn")
# The Maintainer field, and the signature of the changelog's entries.
# Without -DZARN_PACKAGE_MAINTAINER it is taken from DEBFULLNAME and
# DEBEMAIL, as Debian's own tools do; without those it is a placeholder
# whose address is plainly not one (.invalid).
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(zarn_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(zarn_maintainer "$ENV{DEBEMAIL}")
  endif()
else()
  set(zarn_maintainer "zarn maintainers <maintainer@zarn.invalid>")
endif()
set(ZARN_PACKAGE_MAINTAINER "${zarn_maintainer}"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT "${ZARN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "change to a file area of a DOS bulletin board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zarn is a console utility for the sysop of a DOS bulletin board whose
data now lives on Linux. Given the board's system directory and an area
number, it reads the area's SYSTEMnn.BBS file, changes to the directory
that the area's DOS path names (drive letters are mapped to host
directories by ZARN_DRIVE_<letter> variables) and shows the area's
description from its dir.bbs. Without an area number it asks for one and
can list every area of the board.
.
The package holds zarn (version 1.05) and zarn10 (version 1.0), their
manual pages, shell functions for bash, zsh, ksh, dash and fish that make
the change of directory last in the calling shell, and completions of
area numbers for bash, zsh and fish.")
if(ZARN_DOS_BUILT)
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "
.
Under /usr/share/zarn/dos it also holds the same two programs for DOS
itself, ZARN.EXE and ZARN10.EXE, with a README.TXT and a batch file, and
all four in a zip: for the board's own DOS machine or a DOSBox drive.")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Debian revision of this version, as the changelog's newest entry has
# it. Each package made gets a build stamp behind it (see below).
set(zarn_deb_revision 1)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${zarn_deb_revision})
# One name for every package of this version, so that the newest package
# made in a build directory is always the one there, and
# `apt install ./zarn_1.05_amd64.deb` installs it.
find_program(ZARN_DPKG dpkg)
if(ZARN_DPKG)
  execute_process(COMMAND "${ZARN_DPKG}" --print-architecture
                  OUTPUT_VARIABLE zarn_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE zarn_deb_arch_status)
endif()
if(ZARN_DPKG AND zarn_deb_arch_status EQUAL 0 AND NOT zarn_deb_arch STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${zarn_deb_arch}")
  set(CPACK_DEBIAN_FILE_NAME "zarn_${PROJECT_VERSION}_${zarn_deb_arch}.deb")
else()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(zarn_static_note "")
if(ZARN_LINK STREQUAL "static")
  # Nothing to load, so no Depends, which cpack reports in words that read
  # like a warning: package-time.cmake says first why it is so.
  set(zarn_static_note "zarn and zarn10 are linked statically (ZARN_LINK=static) and need \
no other package: \\\"CPACK_DEBIAN_PACKAGE_DEPENDS not set\\\" below is as it should be")
endif()

# Each package made is newer than the one before: cpack reads
# package-time.cmake as it starts, which puts a build stamp (the time, UTC,
# or SOURCE_DATE_EPOCH where set) behind the revision, 1.05-1+build20261217093000,
# so that apt and dpkg install a package rebuilt from changed sources over
# the last one of the same version instead of calling it already installed.
# A new upstream version or Debian revision still sorts above every stamp.
#
# The package's changelog, signed by its maintainer, is written then too,
# its newest entry given the stamped version. A new package version needs a
# new entry on top: making a package stops when the newest entry is not
# this version and revision.
set(zarn_changelog "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog" "${zarn_changelog}" @ONLY)
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/package-time.cmake.in"
               "${CMAKE_CURRENT_BINARY_DIR}/debian/package-time.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/debian/package-time.cmake")
install(FILES "${zarn_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
        COMPONENT debian EXCLUDE_FROM_ALL)
# What lintian would report in vain. A static link is chosen for speed (see
# README, Performance), which lintian takes for a mistake unless told.
set(zarn_static_overrides "")
if(ZARN_LINK STREQUAL "static")
  set(zarn_static_overrides "# Linked statically on purpose: a jump then costs about what /bin/true
# does, where loading the shared C++ runtime would double it.
statically-linked-binary [usr/bin/zarn]
statically-linked-binary [usr/bin/zarn10]")
endif()
set(zarn_dos_overrides "")
if(ZARN_DOS_BUILT)
  set(zarn_dos_overrides "# README.TXT belongs to the DOS programs' folder, which users copy whole to
# a DOS machine or a DOSBox drive; the host's documentation is the manual.
package-contains-documentation-outside-usr-share-doc [usr/share/zarn/dos/README.TXT]")
endif()
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/lintian-overrides.in"
               "${CMAKE_CURRENT_BINARY_DIR}/debian/lintian-overrides" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/debian/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME zarn
        COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_STRIP_FILES ON)
find_program(ZARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZARN_LINK STREQUAL "static")
  # Nothing to load: no dpkg-shlibdeps, no Depends (see zarn_static_note).
elseif(ZARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(ZARN_LINK STREQUAL "static-runtime")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
else()
  # Without dpkg-dev: the libraries that every C++ program of this
  # toolchain loads.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

# One package from the default install plus the component debian: zsh's
# Debian location in place of the generic one, the changelog and the
# overrides.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)
  set(CPACK_COMPONENTS_ALL "${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME}" debian)
else()
  set(CPACK_COMPONENTS_ALL Unspecified debian)
endif()

# cpack makes the top of its staging tree (usr/) itself, before any
# component installs: once all are in, every directory of the package gets
# 0755, the tree being the package's alone.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/debian/directory-modes.cmake" "
file(GLOB_RECURSE zarn_dirs LIST_DIRECTORIES true \"\${CPACK_TEMPORARY_DIRECTORY}/*\")
foreach(dir IN LISTS zarn_dirs)
  if(IS_DIRECTORY \"\${dir}\" AND NOT IS_SYMLINK \"\${dir}\")
    file(CHMOD \"\${dir}\" DIRECTORY_PERMISSIONS ${zarn_dir_permissions})
  endif()
endforeach()
")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_BINARY_DIR}/debian/directory-modes.cmake")

# Last of each component: the directories it made get 0755 (see above).
zarn_install_code_everywhere("
    foreach(dir IN LISTS zarn_missing_dirs)
      if(IS_DIRECTORY \"\${dir}\")
        file(CHMOD \"\${dir}\" DIRECTORY_PERMISSIONS ${zarn_dir_permissions})
      endif()
    endforeach()")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
