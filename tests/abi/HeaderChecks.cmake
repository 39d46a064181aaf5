# Compile checks of a public header on its own: C89, C99, C11 and C17, and
# C++98, C++11, C++17 and C++20 under the warnings a strict host uses, with
# include/ as the only include folder. Each is an object library that
# `dependent` waits for, so a header that fails one fails the build.
#
#   jorvel_add_header_checks(dependent NAME name C source.c CXX source.cpp...)
function(jorvel_add_header_checks dependent)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "NAME;C" "CXX")
  set(dir ${CMAKE_SOURCE_DIR}/tests/abi)
  set(strict -Wall -Wextra -Wpedantic -Werror)
  foreach(standard 90 99 11 17)
    set(target jorvel_${check_NAME}_c${standard})
    add_library(${target} OBJECT ${dir}/${check_C})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
    set_target_properties(${target} PROPERTIES C_STANDARD ${standard} C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE ${strict})
    add_dependencies(${dependent} ${target})
  endforeach()
  foreach(standard 98 11 17 20)
    foreach(source IN LISTS check_CXX)
      get_filename_component(stem ${source} NAME_WE)
      set(target jorvel_${check_NAME}_${stem}${standard})
      add_library(${target} OBJECT ${dir}/${source})
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/include)
      set_target_properties(${target} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON
                                                 CXX_EXTENSIONS OFF)
      target_compile_options(${target} PRIVATE ${strict} -Wold-style-cast -Wuseless-cast)
      add_dependencies(${dependent} ${target})
    endforeach()
  endforeach()
endfunction()
