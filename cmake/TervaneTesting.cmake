# tervane_gtest(<name> LABEL <label> SOURCES ... [LIBS ...] [QT] [WORKING_DIRECTORY dir])
#
# One GoogleTest executable whose cases CTest lists one by one under <label>.
# QT: the test main creates a QApplication (offscreen unless the environment
# says otherwise) before running the cases.
function(tervane_gtest name)
  cmake_parse_arguments(T "QT" "LABEL;WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "tervane_gtest(${name}): LABEL is required")
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tervane_qt_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE
    TERVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TERVANE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    TERVANE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
