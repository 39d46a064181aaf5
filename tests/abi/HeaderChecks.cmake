# Compile checks of the public header on its own: C89, C99, C11 and C17, and
# C++98, C++11 and C++17 under the warnings a strict host uses. Each is an
# object library that `dependent` waits for, so a header that fails one fails
# the build.
function(jorvel_add_header_checks dependent)
  set(dir ${CMAKE_SOURCE_DIR}/tests/abi)
  set(strict -Wall -Wextra -Wpedantic -Werror)
  foreach(standard 90 99 11 17)
    set(target jorvel_header_c${standard})
    add_library(${target} OBJECT ${dir}/header_c.c)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
    set_target_properties(${target} PROPERTIES C_STANDARD ${standard} C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE ${strict})
    add_dependencies(${dependent} ${target})
  endforeach()
  foreach(standard 98 11 17 20)
    foreach(source header_cpp header_no_short_names)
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
