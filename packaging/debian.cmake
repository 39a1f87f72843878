# The Debian package (scripts/package): CPack's DEB generator over the same install rules as
# `cmake --install`, with the documents Debian asks for. Included when TAVREL_DEBIAN is on.
find_program(TAVREL_GZIP gzip REQUIRED)
find_program(TAVREL_DPKG dpkg REQUIRED)
execute_process(COMMAND ${TAVREL_DPKG} --print-architecture OUTPUT_VARIABLE tavrel_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Debian's documents of the package: the copyright and the changelog (compressed, without a time
# stamp, so that a rebuild gives the same bytes).
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND ${TAVREL_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME tavrel_${PROJECT_VERSION}_${tavrel_arch}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${tavrel_arch})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orrindale Software <tavrel@orrindale.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "give every file of a release one date and time")
# The synopsis is the summary; each line here becomes one line of the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavrel gathers files into a sortable list (files, whole folders, dropped
files or a saved list) and writes one last modified, creation and last
accessed date to the rows selected. It shows a file's version resource and
the modules a Windows program needs, exports and prints the list, and never
changes the contents of a file.

The package also holds tavrel-stamp, which gives the files of a release one
date from a build script, and can undo it.")
# The libraries from what the programs link (dpkg-shlibdeps); beside them Qt's platform plugins,
# which the window needs but no program links, and Qt's translations of its standard buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR})
include(CPack)
