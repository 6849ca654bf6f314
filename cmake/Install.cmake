# What `cmake --install` puts under the prefix besides the two programs and
# the shell integration, and the Debian package made from it:
#
#   share/man/man1/zarn.1.gz, zarn10.1.gz
#   share/bash-completion/completions/zarn, zarn10
#   share/zsh/site-functions/_zarn
#   share/fish/vendor_completions.d/zarn.fish, zarn10.fish
#
# The package (`cpack -G DEB` in the build directory, or the `package`
# target) installs the same under /usr, except that zsh's completion goes to
# /usr/share/zsh/vendor-completions, the directory of $fpath that Debian's
# zsh keeps for packages.

include(GNUInstallDirs)

set(ZARN_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
    CACHE STRING "Where bash-completion's loader finds completions, below the prefix")
set(ZARN_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions"
    CACHE STRING "A directory of zsh's $fpath, below the prefix")
set(ZARN_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d"
    CACHE STRING "Where fish finds completions of installed packages, below the prefix")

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
        COMPONENT zsh_debian EXCLUDE_FROM_ALL)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarn)
set(CPACK_PACKAGE_VENDOR "zarn")
set(ZARN_PACKAGE_MAINTAINER "zarn maintainers <zarn@localhost>"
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
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
find_program(ZARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(ZARN_LINK STREQUAL "static")
  # Nothing to load.
elseif(ZARN_LINK STREQUAL "static-runtime")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
else()
  # Without dpkg-dev: the libraries that every C++ program of this
  # toolchain loads.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

# One package from the default install plus zsh's Debian location, in
# place of the generic one.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)
  set(CPACK_COMPONENTS_ALL "${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME}" zsh_debian)
else()
  set(CPACK_COMPONENTS_ALL Unspecified zsh_debian)
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
