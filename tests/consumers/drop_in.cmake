# Puts the consumer hosts, built against the release DLL's import libraries,
# into a folder of their own beside the archive's debug DLL: the drop-in.
#   cmake -DHOSTS=dir -DPREFIX=archive-root -DDESTINATION=dir -P drop_in.cmake
file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB hosts ${HOSTS}/*.exe)
if(NOT hosts)
  message(FATAL_ERROR "no consumer hosts in ${HOSTS}")
endif()
file(COPY ${hosts} ${PREFIX}/bin/debug/JorvelApi.dll ${PREFIX}/bin/JorvelVirtualGamepads.dll DESTINATION ${DESTINATION})
