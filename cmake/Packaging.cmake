# What a release adds to the install: the license and documents, and the
# CPack set-up that makes one ZIP archive per architecture (JORVEL_ARCH, from
# ImportLibraries.cmake; scripts/package.sh).

# The archive's root holds the documents; an install into a shared prefix can
# put them elsewhere (share/doc/JorvelApi, say).
set(JORVEL_INSTALL_DOCDIR "." CACHE STRING
  "Where LICENSE, README.md and CHANGELOG.md are installed, relative to the prefix")
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${JORVEL_INSTALL_DOCDIR})
# The pictures the README shows, so that it reads the same in the archive.
install(FILES ${CMAKE_SOURCE_DIR}/docs/scene.png ${CMAKE_SOURCE_DIR}/docs/bench.png
  DESTINATION ${JORVEL_INSTALL_DOCDIR}/docs)

# The interface as data and the bindings made from it, for hosts in other languages.
install(FILES ${CMAKE_SOURCE_DIR}/api/JorvelApi.json ${CMAKE_SOURCE_DIR}/api/README.md DESTINATION api)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/bindings/ DESTINATION bindings)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME JorvelApi)
set(CPACK_PACKAGE_VENDOR "The JorvelApi developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME JorvelApi-${PROJECT_VERSION}-${JORVEL_ARCH})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The installed DLL keeps its symbols for debugging; the archive's is stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
