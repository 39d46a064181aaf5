# Compile checks of a public header on its own: each C source as C89, C99,
# C11 and C17, each C++ source as C++98, C++11, C++17 and C++20, under the
# warnings a strict host uses. Each is an object library named after its
# source (jorvel_<source><standard>) that `dependent` waits for, so a header
# that fails one fails the build.
#   jorvel_add_header_checks(<dependent> C <source>... CXX <source>...)
function(jorvel_add_header_checks dependent)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "C;CXX")
  set(dir ${CMAKE_SOURCE_DIR}/tests/abi)
  set(strict -Wall -Wextra -Wpedantic -Werror)
  foreach(standard 90 99 11 17)
    foreach(source IN LISTS arg_C)
      set(target jorvel_${source}${standard})
      add_library(${target} OBJECT ${dir}/${source}.c)
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
      set_target_properties(${target} PROPERTIES C_STANDARD ${standard} C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
      target_compile_options(${target} PRIVATE ${strict})
      add_dependencies(${dependent} ${target})
    endforeach()
  endforeach()
  foreach(standard 98 11 17 20)
    foreach(source IN LISTS arg_CXX)
      set(target jorvel_${source}${standard})
      add_library(${target} OBJECT ${dir}/${source}.cpp)
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
      set_target_properties(${target} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON
                                                 CXX_EXTENSIONS OFF)
      target_compile_options(${target} PRIVATE ${strict} -Wold-style-cast -Wuseless-cast)
      add_dependencies(${dependent} ${target})
    endforeach()
  endforeach()
endfunction()
