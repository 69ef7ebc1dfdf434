# The Debian package, made by CPack from the install rules of a tree
# configured with the prefix /usr (the Makefile's `package` target sets one up
# in build/deb). Its dependencies are computed from the binaries by
# dpkg-shlibdeps; the install rules strip the binaries.
set(KESTRIX_DEB_RELEASE 1)
set(KESTRIX_PACKAGE_OUTPUT_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Folder the .deb file is written to")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrix)
set(CPACK_PACKAGE_VERSION ${KESTRIX_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${KESTRIX_PACKAGE_OUTPUT_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KESTRIX_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the game's text is drawn from at window sizes other than 640 x 480
# (the build's KESTRIX_FONT_FILE); the libraries' packages are added to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KESTRIX_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D puzzle game: turn the planes of a cube of blocks")
# The extended description; CPack puts the summary before it, a space before
# each line and " ." for the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Each level of Zorvane Kestrix II is a cube of blocks. Turn its horizontal
planes, swap blocks on the front face, and line up three or more of a kind
along a row or down a column to destroy them. The blocks behind fall forward
and can start chains, which build combos and bonuses.

A level has a quota of blocks to destroy and a clock that only counts while
the cube is at rest. There are 35 levels, three difficulties and a hall of
fame. The package also holds kestrix-levels, which compiles and checks
levels, and kestrix-sim, which plays a level headless from a script.")
# Directories of the package are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
