# Installing and the Debian package. `cpack` in the build folder (scripts/package) makes
# mirupa_<version>_<arch>.deb from these rules, which install under /usr:
#   bin/mirupa                                the program, one file
#   share/applications/mirupa.desktop         the menu entry (made by make_assets)
#   share/icons/hicolor/{16x16,48x48}/apps/   the icons, as mirupa.png
#   share/doc/mirupa/copyright, changelog.gz  the licence (machine-readable) and the changes
#   share/man/man1/mirupa.1.gz                the manual page
# The program counts itself installed when share/doc/mirupa lies beside its bin folder
# (app/command_line.h): it then keeps its files in ~/ミルパ.
include(GNUInstallDirs)

# The installed program is the built one, stripped by cpack: `install` and `package` need only
# it and the files below, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog and the manual page go in compressed as Debian wants them: gzip -9, without a
# name or time stamp in the header, so the same sources give the same bytes.
find_program(GZIP gzip REQUIRED)
set(mirupa_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/mirupa.1 ${mirupa_packaging_dir}/man/mirupa.1 @ONLY)
add_custom_command(
  OUTPUT ${mirupa_packaging_dir}/changelog.gz ${mirupa_packaging_dir}/mirupa.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${mirupa_packaging_dir}/changelog
  COMMAND ${CMAKE_COMMAND} -E copy ${mirupa_packaging_dir}/man/mirupa.1
          ${mirupa_packaging_dir}/mirupa.1
  COMMAND ${GZIP} -9nf ${mirupa_packaging_dir}/changelog ${mirupa_packaging_dir}/mirupa.1
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog ${mirupa_packaging_dir}/man/mirupa.1
  COMMENT "Compressing the changelog and the manual page"
  VERBATIM)
add_custom_target(mirupa_package_docs ALL
                  DEPENDS ${mirupa_packaging_dir}/changelog.gz ${mirupa_packaging_dir}/mirupa.1.gz)

install(TARGETS mirupa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/mirupa.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 48)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mirupa.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${mirupa_packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirupa)
install(FILES ${mirupa_packaging_dir}/mirupa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirupa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ミルパ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic drill for schoolchildren")
set(CPACK_PACKAGE_DESCRIPTION "\
ミルパ is an arithmetic drill for Japanese schoolchildren. A child types or
picks a name, chooses one of 29 problem kinds and answers ten problems, on
the keyboard or on an on-screen keypad; every answer is judged at once with
a sound, a mark in a progress strip and a mascot's face.

The records, the names list and the settings are plain text files in one
folder: ~/ミルパ for the installed program, or a folder shared by a
classroom's computers given with --folder.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The ミルパ developers <mirupa@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; the face that stands in for the window's font
# is read by name, and the sound library is loaded at run time (without it the cues are silent).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libpulse0)
include(CPack)
