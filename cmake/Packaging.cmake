# What a release adds to the install: the MSVC-compatible import library, the
# license and documents, and the CPack set-up that makes one ZIP archive per
# architecture (scripts/package.sh).

# The architecture follows the target's pointer size.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(JORVEL_ARCH win64)
  set(JORVEL_DLLTOOL_MACHINE i386:x86-64)
else()
  set(JORVEL_ARCH win32)
  set(JORVEL_DLLTOOL_MACHINE i386)
endif()

# MinGW links libJorvelApi.dll.a. MSVC-style linkers need import members in the
# short import format (lld-link also refuses the GNU members on i386, since
# they carry no safe-exception-handler flag), so JorvelApi.lib is made from
# the same .def by LLVM's dlltool.
find_program(JORVEL_LLVM_DLLTOOL llvm-dlltool REQUIRED)
set(JORVEL_MSVC_IMPORT_LIBRARY ${CMAKE_BINARY_DIR}/JorvelApi.lib)
add_custom_command(OUTPUT ${JORVEL_MSVC_IMPORT_LIBRARY}
  COMMAND ${JORVEL_LLVM_DLLTOOL} -m ${JORVEL_DLLTOOL_MACHINE}
    -d ${CMAKE_SOURCE_DIR}/src/api/JorvelApi.def -l ${JORVEL_MSVC_IMPORT_LIBRARY}
  DEPENDS ${CMAKE_SOURCE_DIR}/src/api/JorvelApi.def
  COMMENT "Making the MSVC-compatible import library JorvelApi.lib"
  VERBATIM)
add_custom_target(JorvelApi_msvc_import_library ALL DEPENDS ${JORVEL_MSVC_IMPORT_LIBRARY})
install(FILES ${JORVEL_MSVC_IMPORT_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The archive's root holds the documents; an install into a shared prefix can
# put them elsewhere (share/doc/JorvelApi, say).
set(JORVEL_INSTALL_DOCDIR "." CACHE STRING
  "Where LICENSE, README.md and CHANGELOG.md are installed, relative to the prefix")
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${JORVEL_INSTALL_DOCDIR})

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
