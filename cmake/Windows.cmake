# Windows build: JorvelApi.dll with its .def export list, its import library,
# the test hosts that run it under Wine, the sample host and the benchmarks.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

enable_language(RC)
include(GNUInstallDirs)
include(cmake/ImportLibraries.cmake)

add_library(JorvelApi SHARED ${JORVEL_SOURCES} src/api/JorvelApi.def src/api/JorvelApi.rc)
# JorvelApi.dll beside the GNU import library libJorvelApi.dll.a and the
# MSVC-compatible JorvelApi.lib made from the .def.
# VERSION gives the PE image version (major.minor); the file name stays as it is.
set_target_properties(JorvelApi PROPERTIES
  PREFIX ""
  VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
target_include_directories(JorvelApi
  PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>
  PRIVATE src)
# Our own code uses the prefixed names only.
target_compile_definitions(JorvelApi PRIVATE JORVEL_BUILDING_DLL JORVEL_NO_SHORT_NAMES WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_options(JorvelApi PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${JORVEL_WARNINGS} ${JORVEL_CODE_FLAGS}>)
# The compiler runtime goes inside the DLL: its import table names system DLLs only.
target_link_options(JorvelApi PRIVATE -static -static-libgcc -static-libstdc++)

# The virtual controllers' DirectInput module, in the same package.
add_subdirectory(src/virtual_gamepads)
# The debug build of the DLL, from the same sources.
add_subdirectory(src/debug)

include(CMakePackageConfigHelpers)
install(TARGETS JorvelApi EXPORT JorvelApiTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/JorvelApi.h include/JorvelApiVersion.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES src/api/JorvelApi.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
jorvel_add_import_libraries(JorvelApi ${CMAKE_CURRENT_SOURCE_DIR}/src/api/JorvelApi.def)
install(EXPORT JorvelApiTargets NAMESPACE JorvelApi:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/JorvelApi)
configure_package_config_file(cmake/JorvelApiConfig.cmake.in ${CMAKE_BINARY_DIR}/JorvelApiConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/JorvelApi)
# Before 1.0 every minor version may break the interface.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(JORVEL_PACKAGE_COMPATIBILITY SameMinorVersion)
else()
  set(JORVEL_PACKAGE_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(${CMAKE_BINARY_DIR}/JorvelApiConfigVersion.cmake
  COMPATIBILITY ${JORVEL_PACKAGE_COMPATIBILITY})
install(FILES ${CMAKE_BINARY_DIR}/JorvelApiConfig.cmake ${CMAKE_BINARY_DIR}/JorvelApiConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/JorvelApi)
include(cmake/Packaging.cmake)

# The library's default render state, for the hosts that also draw through
# Direct3D 9 directly (tests/windows/direct_d3d9.h): one table for both paths.
add_library(jorvel_default_state INTERFACE)
target_include_directories(jorvel_default_state INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src)

# Hosts of ours: static runtime too, so Wine needs no MinGW DLLs beside them.
function(jorvel_add_host_executable name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/tests/windows)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${JORVEL_WARNINGS}>)
  target_compile_definitions(${name} PRIVATE JORVEL_NO_SHORT_NAMES WIN32_LEAN_AND_MEAN NOMINMAX)
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
  add_dependencies(${name} JorvelApi)
endfunction()

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/examples/CMakeLists.txt)
  add_subdirectory(examples)
endif()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
if(JORVEL_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
  add_subdirectory(tests/abi)
  add_subdirectory(tests/consumers)
  add_subdirectory(tests/bindings)
endif()
