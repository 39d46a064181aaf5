# Native build: the library as a static archive, for the unit tests against the
# recording fakes.
add_library(jorvel_core STATIC ${JORVEL_SOURCES})
target_include_directories(jorvel_core PUBLIC include src)
# Without exceptions, as in the DLL; with type information, which the
# sanitizer's check of virtual calls reads.
target_compile_options(jorvel_core PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${JORVEL_WARNINGS} -fno-exceptions>)
# Our own code uses the prefixed names only.
target_compile_definitions(jorvel_core PUBLIC JORVEL_STATIC JORVEL_NO_SHORT_NAMES)
target_link_libraries(jorvel_core PUBLIC ${CMAKE_DL_LIBS})

if(JORVEL_SANITIZE)
  set(JORVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(jorvel_core PUBLIC ${JORVEL_SANITIZER_FLAGS})
  target_link_options(jorvel_core PUBLIC ${JORVEL_SANITIZER_FLAGS})
endif()

if(JORVEL_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/unit)
endif()
