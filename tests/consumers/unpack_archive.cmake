# Makes the release archive with CPack, unpacks it into DESTINATION and checks
# its layout: the files every release holds, no stray top-level entries,
# stripped DLLs, and the debug DLL with its debugging information.
#   cmake -DCPACK_CONFIG=... -DARCHIVE=path/name.zip -DDESTINATION=dir -DOBJDUMP=... -P unpack_archive.cmake
get_filename_component(name ${ARCHIVE} NAME_WLE)
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${CPACK_CONFIG} RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${ARCHIVE})
  message(FATAL_ERROR "CPack made no ${ARCHIVE}")
endif()

file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${DESTINATION})
set(root ${DESTINATION}/${name})

set(problems)
foreach(file
    LICENSE README.md CHANGELOG.md docs/scene.png docs/bench.png
    bin/JorvelApi.dll
    include/JorvelApi.h include/JorvelApiVersion.h
    lib/libJorvelApi.dll.a lib/JorvelApi.lib lib/JorvelApi.def
    lib/cmake/JorvelApi/JorvelApiConfig.cmake lib/cmake/JorvelApi/JorvelApiConfigVersion.cmake
    lib/cmake/JorvelApi/JorvelApiTargets.cmake
    bin/JorvelVirtualGamepads.dll
    include/JorvelVirtualGamepads.h
    bin/debug/JorvelApi.dll include/JorvelApiDebug.h
    lib/libJorvelVirtualGamepads.dll.a lib/JorvelVirtualGamepads.lib lib/JorvelVirtualGamepads.def
    api/JorvelApi.json api/README.md bindings/README.md
    bindings/csharp/JorvelApi.cs bindings/csharp/README.md
    bindings/pascal/JorvelApi.pas bindings/pascal/README.md
    bindings/rust/jorvel-api-sys/src/lib.rs bindings/rust/jorvel-api-sys/Cargo.toml
    bindings/rust/jorvel-api/src/lib.rs bindings/rust/jorvel-api/Cargo.toml bindings/rust/README.md
    bindings/go/jorvelapi.go bindings/go/go.mod bindings/go/README.md)
  if(NOT EXISTS ${root}/${file})
    list(APPEND problems "no ${file}")
  endif()
endforeach()
file(GLOB entries RELATIVE ${DESTINATION} ${DESTINATION}/*)
if(NOT entries STREQUAL name)
  list(APPEND problems "the archive's top level is ${entries}, not the one folder ${name}")
endif()
file(GLOB entries RELATIVE ${root} ${root}/*)
list(REMOVE_ITEM entries LICENSE README.md CHANGELOG.md docs bin include lib api bindings)
if(entries)
  list(APPEND problems "stray entries: ${entries}")
endif()

# Every file the shipped README links or shows is in the archive.
file(STRINGS ${root}/README.md readme_lines REGEX "\\]\\(")
foreach(line IN LISTS readme_lines)
  string(REGEX MATCHALL "\\]\\([^)#][^)]*\\)" links "${line}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\]\\(([^)]*)\\)$" "\\1" target "${link}")
    if(NOT target MATCHES "^[a-z]+:" AND NOT EXISTS ${root}/${target})
      list(APPEND problems "README.md links ${target}, which the archive lacks")
    endif()
  endforeach()
endforeach()

foreach(dll JorvelApi JorvelVirtualGamepads)
  if(EXISTS ${root}/bin/${dll}.dll)
    execute_process(COMMAND ${OBJDUMP} -h ${root}/bin/${dll}.dll OUTPUT_VARIABLE sections RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR sections MATCHES "\\.debug")
      list(APPEND problems "bin/${dll}.dll is not stripped")
    endif()
  endif()
endforeach()

# The debug DLL keeps its symbols, so that a debugger shows its frames.
if(EXISTS ${root}/bin/debug/JorvelApi.dll)
  execute_process(COMMAND ${OBJDUMP} -h ${root}/bin/debug/JorvelApi.dll OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT sections MATCHES "\\.debug_info")
    list(APPEND problems "bin/debug/JorvelApi.dll has no debugging information")
  endif()
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${ARCHIVE}:\n  ${problems}")
endif()
file(SIZE ${ARCHIVE} archive_size)
file(SIZE ${root}/bin/JorvelApi.dll dll_size)
file(SIZE ${root}/bin/JorvelVirtualGamepads.dll module_size)
message(STATUS "${name}.zip: ${archive_size} bytes, bin/JorvelApi.dll ${dll_size} bytes, "
  "bin/JorvelVirtualGamepads.dll ${module_size} bytes, unpacked in ${root}")
