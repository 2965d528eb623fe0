# Helpers for the two module variants.
#
# The module is built twice from the same sources: the 64-bit host build
# (QEV_HOST_32BIT=0) and the 32-bit host build (QEV_HOST_32BIT=1). Every
# component library and every test that links one exists in both variants,
# named with the suffix _x64 or _x86.

# A Windows build makes the one variant its target's word size serves: the
# 64-bit host build for x86-64, the 32-bit host build for i686.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(QEV_VARIANTS x86)
elseif(WIN32)
  set(QEV_VARIANTS x64)
else()
  set(QEV_VARIANTS x64 x86)
endif()
set(QEV_WARNINGS -Wall -Wextra -Werror)
# Test code runs for milliseconds and is most of what a build compiles: it is
# built without optimisation. The code under test keeps the build's own.
set(QEV_TEST_OPTIONS ${QEV_WARNINGS} -O0)

# qev_platform_sources(OUT) : the .cpp files of the calling folder for the
# target platform. A service the system answers has a POSIX file and a
# Windows one beside it (name_win32.cpp); the target's is taken.
function(qev_platform_sources out)
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _win32 CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_win32.cpp)
  if(WIN32)
    foreach(f ${_win32})
      string(REPLACE "_win32.cpp" ".cpp" _posix ${f})
      list(REMOVE_ITEM _all ${_posix})
    endforeach()
  else()
    list(REMOVE_ITEM _all ${_win32})
  endif()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# Test labels reach CTest through GoogleTest's discovery scripts, which
# expand the property list three more times: each ";" between labels is
# escaped for every round, so the tests get every label and not just the
# first.
function(qev_test_labels out)
  string(REPLACE ";" "\\\\\\\\\\\\\;" labels "${ARGN}")
  set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# Each label gets a target that builds just the tests carrying it
# (qev_tests_<label>), so a run of one label needs no more than those.
function(qev_label_targets target)
  foreach(label ${ARGN})
    if(NOT TARGET qev_tests_${label})
      add_custom_target(qev_tests_${label})
    endif()
    add_dependencies(qev_tests_${label} ${target})
  endforeach()
endfunction()

function(qev_variant_define variant out)
  if(variant STREQUAL "x86")
    set(${out} QEV_HOST_32BIT=1 PARENT_SCOPE)
  else()
    set(${out} QEV_HOST_32BIT=0 PARENT_SCOPE)
  endif()
endfunction()

# qev_component(NAME SOURCES ... [COMPONENTS other...] [LIBS plain targets...])
# A static library per variant, linked whole into the module.
function(qev_component name)
  cmake_parse_arguments(A "" "" "SOURCES;COMPONENTS;LIBS" ${ARGN})
  foreach(v ${QEV_VARIANTS})
    add_library(${name}_${v} STATIC ${A_SOURCES})
    qev_variant_define(${v} def)
    target_compile_definitions(${name}_${v} PUBLIC ${def})
    target_compile_options(${name}_${v} PRIVATE ${QEV_WARNINGS})
    target_include_directories(${name}_${v} PUBLIC ${CMAKE_SOURCE_DIR})
    foreach(c ${A_COMPONENTS})
      target_link_libraries(${name}_${v} PUBLIC ${c}_${v})
    endforeach()
    target_link_libraries(${name}_${v} PUBLIC ${A_LIBS})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QEV_MODULE_COMPONENTS ${name})
endfunction()

# qev_test(NAME SOURCES ... [COMPONENTS ...] [LIBS ...] [LABELS ...])
# A GoogleTest executable per variant; each test case is a CTest test.
function(qev_test name)
  cmake_parse_arguments(A "" "" "SOURCES;COMPONENTS;LIBS;LABELS" ${ARGN})
  foreach(v ${QEV_VARIANTS})
    add_executable(${name}_${v} ${A_SOURCES})
    qev_variant_define(${v} def)
    target_compile_definitions(${name}_${v} PRIVATE ${def})
    target_compile_options(${name}_${v} PRIVATE ${QEV_TEST_OPTIONS})
    target_include_directories(${name}_${v} PRIVATE ${CMAKE_SOURCE_DIR})
    foreach(c ${A_COMPONENTS})
      target_link_libraries(${name}_${v} PRIVATE ${c}_${v})
    endforeach()
    target_link_libraries(${name}_${v} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    qev_test_labels(_labels ${v} ${A_LABELS})
    qev_label_targets(${name}_${v} ${A_LABELS})
    gtest_discover_tests(${name}_${v}
      TEST_PREFIX "${v}."
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${_labels}")
  endforeach()
endfunction()

# qev_plain_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest executable for code that has no module variant (installer,
# stand-ins, tools).
function(qev_plain_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${QEV_TEST_OPTIONS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  qev_test_labels(_labels plain ${A_LABELS})
  qev_label_targets(${name} ${A_LABELS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${_labels}")
endfunction()
