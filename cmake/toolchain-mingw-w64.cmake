# What both MinGW-w64 cross builds share; the architecture's toolchain file
# sets CMAKE_SYSTEM_PROCESSOR and JORVEL_MINGW_PREFIX and includes this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${JORVEL_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${JORVEL_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${JORVEL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${JORVEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages: the MinGW root first, then the prefixes a consumer names in
# CMAKE_PREFIX_PATH as given (ONLY would look for them under the MinGW root).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
