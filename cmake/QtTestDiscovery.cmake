# Registers each function (and each data row) of a Qt Test program as a CTest
# test of its own, so that `ctest -j` runs a suite's functions side by side.
# Included in two ways:
#  - from a CMakeLists.txt: talvex_discover_qt_tests(TARGET LABEL) runs the
#    program after each build to list its functions (-datatags);
#  - with -P after the build: writes the list as add_test() lines that CTest
#    reads through the folder's TEST_INCLUDE_FILES.

function(talvex_discover_qt_tests target label)
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_SUITE=${target}"
      -D "TEST_LABEL=${label}"
      -D "TEST_CONFIG_ROOT=${CMAKE_CURRENT_BINARY_DIR}/${target}-config"
      -D "TEST_LISTING=${listing}"
      -P "${PROJECT_SOURCE_DIR}/cmake/QtTestDiscovery.cmake"
    BYPRODUCTS "${listing}"
    VERBATIM)
  # The listing exists only once the program is built.
  set(loader "${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests_include.cmake")
  file(WRITE "${loader}" "if(EXISTS \"${listing}\")\n  include(\"${listing}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${loader}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND TEST_EXECUTABLE)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
            "XDG_CONFIG_HOME=${TEST_CONFIG_ROOT}/listing" "${TEST_EXECUTABLE}" -datatags
    OUTPUT_VARIABLE listed
    RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -datatags failed (${status})")
  endif()
  string(REPLACE "\n" ";" lines "${listed}")
  set(script "")
  set(index 0)
  foreach(line IN LISTS lines)
    # "Class function [tag...]": the tag may hold spaces.
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
      continue()
    endif()
    set(function "${CMAKE_MATCH_2}")
    set(tag "${CMAKE_MATCH_4}")
    if(tag STREQUAL "")
      set(selector "${function}")
      set(name "${TEST_SUITE}.${function}")
    else()
      set(selector "${function}:${tag}")
      set(name "${TEST_SUITE}.${function}:${tag}")
    endif()
    math(EXPR index "${index} + 1")
    # Each test its own settings folder: side by side, they must not share
    # a recent-files list.
    string(APPEND script
      "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[${selector}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${TEST_LABEL}]==] "
      "ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${TEST_CONFIG_ROOT}/${index}]==])\n")
  endforeach()
  if(index EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} listed no test functions")
  endif()
  file(WRITE "${TEST_LISTING}" "${script}")
endif()
