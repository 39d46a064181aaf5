# Compile checks of the virtual controllers' header on its own, as the
# library's header has them: C89, C99, C11 and C17, and C++98, C++11, C++17
# and C++20 under the warnings a strict host uses. Each is an object library
# that `dependent` waits for, so a header that fails one fails the build.
function(jorvel_add_virtual_gamepads_header_checks dependent)
  set(dir ${CMAKE_SOURCE_DIR}/tests/abi)
  set(strict -Wall -Wextra -Wpedantic -Werror)
  foreach(standard 90 99 11 17)
    set(target jorvel_virtual_gamepads_header_c${standard})
    add_library(${target} OBJECT ${dir}/virtual_gamepads_header_c.c)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
    set_target_properties(${target} PROPERTIES C_STANDARD ${standard} C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE ${strict})
    add_dependencies(${dependent} ${target})
  endforeach()
  foreach(standard 98 11 17 20)
    set(target jorvel_virtual_gamepads_header_cpp${standard})
    add_library(${target} OBJECT ${dir}/virtual_gamepads_header_cpp.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
    set_target_properties(${target} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE ${strict} -Wold-style-cast -Wuseless-cast)
    add_dependencies(${dependent} ${target})
  endforeach()
endfunction()
