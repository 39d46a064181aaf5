# The architecture and both import libraries of each DLL: the GNU
# lib<name>.dll.a for MinGW, which the CMake package's targets link, and the
# MSVC-compatible <name>.lib.

# The architecture follows the target's pointer size.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(JORVEL_ARCH win64)
  set(JORVEL_DLLTOOL_MACHINE i386:x86-64)
else()
  set(JORVEL_ARCH win32)
  set(JORVEL_DLLTOOL_MACHINE i386)
endif()

# jorvel_write_if_changed(<file> <text>)
# Writes a generated file (a .def) only when its text changes, so that a new
# configure remakes nothing.
function(jorvel_write_if_changed file text)
  set(written)
  if(EXISTS ${file})
    file(READ ${file} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()

# MSVC-style linkers need import members in the short import format (lld-link
# also refuses the GNU members on i386, since they carry no
# safe-exception-handler flag), so <name>.lib is made from the .def by LLVM's
# dlltool.
find_program(JORVEL_LLVM_DLLTOOL llvm-dlltool REQUIRED)

# jorvel_add_import_libraries(<dll target> <def file> [STDCALL <name>@<bytes>...])
# Makes and installs <dll target>.lib beside the GNU import library the
# linker writes. Called in the target's own directory.
#
# On i386 a caller of a __stdcall function refers to _<name>@<bytes>, while
# the DLL exports <name> undecorated, as the platform's DLLs do. Each STDCALL
# name gets its decoration in a copy of the .def, and both import libraries
# are made from that copy with -k: decorated symbols that import the
# undecorated name. Other machines have no decoration.
function(jorvel_add_import_libraries target def)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "STDCALL")
  set(library ${CMAKE_BINARY_DIR}/${target}.lib)
  set(source ${def})
  set(options)
  if(JORVEL_DLLTOOL_MACHINE STREQUAL "i386" AND arg_STDCALL)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
    file(READ ${def} text)
    foreach(decorated IN LISTS arg_STDCALL)
      if(NOT decorated MATCHES "^([A-Za-z_][A-Za-z0-9_]*)@[0-9]+$")
        message(FATAL_ERROR "${target}: ${decorated} is not <name>@<bytes>")
      endif()
      set(name ${CMAKE_MATCH_1})
      set(before "${text}")
      string(REGEX REPLACE "([ \t\n])${name}([ \t\r]*\n)" "\\1${decorated}\\2" text "${text}")
      if(text STREQUAL before)
        message(FATAL_ERROR "${target}: ${def} exports no ${name}")
      endif()
    endforeach()
    set(source ${CMAKE_BINARY_DIR}/${target}.stdcall.def)
    jorvel_write_if_changed(${source} "${text}")
    set(options -k)

    # The linker's own import library has the undecorated symbols; binutils'
    # dlltool makes it again, in the same GNU format, right after each link.
    if(NOT CMAKE_DLLTOOL)
      message(FATAL_ERROR "${target}: no dlltool for the GNU import library")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_DLLTOOL} -m ${JORVEL_DLLTOOL_MACHINE} -k -d ${source} -l $<TARGET_LINKER_FILE:${target}>
      VERBATIM)
  endif()
  add_custom_command(OUTPUT ${library}
    COMMAND ${JORVEL_LLVM_DLLTOOL} -m ${JORVEL_DLLTOOL_MACHINE} ${options} -d ${source} -l ${library}
    DEPENDS ${source}
    COMMENT "Making the MSVC-compatible import library ${target}.lib"
    VERBATIM)
  add_custom_target(${target}_msvc_import_library ALL DEPENDS ${library})
  install(FILES ${library} DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()
