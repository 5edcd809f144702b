# Installing the program, its manual page and documents, and the Debian package.
#
# `cmake --install build --prefix P` puts the program in P/bin, the manual
# page in P/share/man/man1 and README.md and LICENSE in P/share/doc/korvel.
# The Debian package (cpack -G DEB, `make package`) installs under /usr and
# carries, in place of LICENSE, the copyright file and the changelog that
# Debian's policy asks for. Divided into: compressed documents, install
# rules, the package, the tests.

include(GNUInstallDirs)

# Directories made by the install get 0755 whatever the umask, as a package
# needs them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# --- Compressed documents ---------------------------------------------------------------
# Made in the build tree at build time, by gzip -9n: without the name and time
# stamp of the source, so that the same page always gives the same bytes.
set(KORVEL_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
foreach(document doc/korvel.1 packaging/debian/changelog)
  get_filename_component(name ${document} NAME)
  add_custom_command(
    OUTPUT ${KORVEL_DOC_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVEL_DOC_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${document} ${KORVEL_DOC_DIR}/${name}
    COMMAND gzip -9nf ${KORVEL_DOC_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${document}
    COMMENT "Compressing ${document}"
    VERBATIM)
endforeach()
add_custom_target(korvel_docs ALL DEPENDS ${KORVEL_DOC_DIR}/korvel.1.gz ${KORVEL_DOC_DIR}/changelog.gz)
# Building the program builds what its install needs, also when only the
# program is built.
add_dependencies(korvel korvel_docs)

# --- Install rules -----------------------------------------------------------------------
# Component "korvel" is what every install holds; "license" only the plain
# install, "debian" only the package (EXCLUDE_FROM_ALL keeps it out of a
# plain install; the package names its components itself, below).
install(TARGETS korvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT korvel)
install(FILES ${KORVEL_DOC_DIR}/korvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT korvel)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT korvel)
# The README's pictures, beside it as its links expect them.
install(FILES doc/main-menu.svg doc/record-form.svg DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc
        COMPONENT korvel)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
install(FILES packaging/debian/copyright ${KORVEL_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# --- The Debian package ------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "THE KOR-VEL TEAM")
set(CPACK_PACKAGE_CONTACT "THE KOR-VEL TEAM <korvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen DOS-style task filer for terminals")
# The long description, as the control file wants it: lines indented by one
# blank, " ." for an empty line. CPack puts the summary before it.
set(CPACK_PACKAGE_DESCRIPTION
    "korvel keeps a file of tasks on a full screen of 80 by 25 cells, in the
manner of a DOS program on a PC text screen. Each task is a fixed record
of 21 fields: the task, two dates, a time, seven lines of description,
two index words and four labelled values.
.
Records are edited in a fixed form driven by one-line menus, searched by
text and by dates, totalled, printed and exported; ten keyboard macros
work on every screen. Task files can also be turned into CSV or JSON and
back from the command line.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package holds the components "korvel" and "debian" of this build tree,
# not LICENSE: its text is in the copyright file.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};korvel;korvel;/;${PROJECT_BINARY_DIR};korvel;debian;/")
# cpack installs what is built and builds nothing itself: otherwise it would
# first build every target of the tree (the tests too). `make package` builds
# the program before it packs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)

# --- The tests ----------------------------------------------------------------------------
# Each installs from this build tree; the lock keeps them from writing its
# install manifests at the same time.
if(KORVEL_TESTS)
  enable_testing()
  foreach(test install manual deb)
    add_test(NAME package_${test}
             COMMAND sh ${PROJECT_SOURCE_DIR}/tests/package/${test}_test.sh ${PROJECT_BINARY_DIR}
                     ${PROJECT_SOURCE_DIR})
    set_tests_properties(package_${test} PROPERTIES RESOURCE_LOCK korvel_install TIMEOUT 120
                                                    SKIP_RETURN_CODE 77)
  endforeach()
endif()
