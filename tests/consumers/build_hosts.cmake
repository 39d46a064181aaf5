# Configures and builds the consumer hosts against the unpacked archive, from
# a fresh build folder each time.
#   cmake -DSOURCE=... -DBINARY=... -DTOOLCHAIN=... -DPREFIX=... -DREQUEST=version -P build_hosts.cmake
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -G Ninja -S ${SOURCE} -B ${BINARY}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DJORVEL_PREFIX=${PREFIX}
    -DJORVEL_REQUEST=${REQUEST}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer hosts do not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 4 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer hosts do not build")
endif()
