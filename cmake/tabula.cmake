# Shared build settings and the two helpers every folder uses:
#   tabula_library(name DIR dir [EXCLUDE subdir...] [DEPS ...])      a static library of every .cpp under dir
#   tabula_test_suite(name DIR dir [EXCLUDE subdir...] [DEPS ...])   a GoogleTest program of every *_test.cpp under dir;
#                                                 files named *_threads_test.cpp form a second program,
#                                                 labelled "threaded", which the ThreadSanitizer run uses.

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# g++ 12 reports these inside the standard library at -O2 and above where nothing is wrong.
add_compile_options($<$<CONFIG:Release>:-Wno-error=restrict> $<$<CONFIG:Release>:-Wno-error=format-truncation>
                    $<$<CONFIG:Release>:-Wno-error=array-bounds> $<$<CONFIG:Release>:-Wno-error=stringop-overflow>)

# A unity build (the test trees use one to save compile time) joins sources into larger files; g++
# then takes a source's anonymous-namespace types for a header's and warns.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Line tables only (-g1) keep reports readable at a fraction of the compile time of full debug info.
if(TABULA_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -g1 -O1)
  add_link_options(-fsanitize=thread)
elseif(TABULA_SANITIZE)
  add_compile_options(-fsanitize=${TABULA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all -g1 -O0)
  add_link_options(-fsanitize=${TABULA_SANITIZE})
endif()

# Every library of the fuzz tree carries libFuzzer's coverage hooks; optimised a little, since a
# fuzzer's worth is in how many inputs it tries.
if(TABULA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

add_custom_target(threaded_tests)

# Files under the EXCLUDE subfolders of dir belong to another target.
function(tabula_glob out dir pattern)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/${pattern}")
  foreach(excluded ${ARGN})
    list(FILTER found EXCLUDE REGEX "^${dir}/${excluded}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(tabula_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  tabula_glob(sources ${ARG_DIR} "*.cpp" ${ARG_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Every test program reuses one precompiled header of the test framework and the standard library.
add_library(tabula_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
target_link_libraries(tabula_test_pch PRIVATE GTest::gmock GTest::gtest)
target_precompile_headers(tabula_test_pch PRIVATE
  <gmock/gmock.h> <gtest/gtest.h> <algorithm> <functional> <memory> <optional> <string> <vector>)

function(tabula_add_test_program name label)
  add_executable(${name} ${ARGN})
  target_precompile_headers(${name} REUSE_FROM tabula_test_pch)
  target_link_libraries(${name} PRIVATE ${TEST_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

function(tabula_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  tabula_glob(all_tests ${ARG_DIR} "*_test.cpp" ${ARG_EXCLUDE})
  tabula_glob(threaded ${ARG_DIR} "*_threads_test.cpp" ${ARG_EXCLUDE})
  set(plain ${all_tests})
  if(threaded)
    list(REMOVE_ITEM plain ${threaded})
  endif()
  tabula_glob(support ${ARG_DIR} "*.cpp" ${ARG_EXCLUDE})
  list(REMOVE_ITEM support ${all_tests} "")
  set(TEST_DEPS ${ARG_DEPS})
  # The ThreadSanitizer build only needs the threaded programs.
  if(plain AND NOT TABULA_SANITIZE STREQUAL "thread")
    tabula_add_test_program(${name} unit ${plain} ${support})
  endif()
  if(threaded)
    tabula_add_test_program(${name}_threads threaded ${threaded} ${support})
    add_dependencies(threaded_tests ${name}_threads)
  endif()
endfunction()

function(tabula_public_definitions name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(${name} INTERFACE ${ARGN})
  else()
    target_compile_definitions(${name} PUBLIC ${ARGN})
  endif()
endfunction()
