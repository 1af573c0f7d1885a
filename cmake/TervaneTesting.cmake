# tervane_gtest(<name> LABEL <label> SOURCES ... [LIBS ...] [QT] [WORKING_DIRECTORY dir]
#               [USERS <case>...])
#
# One GoogleTest executable whose cases CTest lists one by one under <label>.
# QT: the test main creates a QApplication (offscreen unless the environment
# says otherwise) before running the cases. USERS names the cases
# (Suite.Case, or a GoogleTest pattern) whose run depends on which user runs
# them, the superuser or another: they are listed under the label `users`
# too, which scripts/run-tests.sh runs a second time as `nobody` when root
# runs it (README.md, "Tests and users"). A case renamed is renamed here:
# a name or pattern of USERS that finds no case of the built executable is
# a failing test of the label `layout`, so that no case drops out of the
# label unseen.
function(tervane_gtest name)
  cmake_parse_arguments(T "QT" "LABEL;WORKING_DIRECTORY" "SOURCES;LIBS;USERS" ${ARGN})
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
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  set(environment ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(NOT T_USERS)
    gtest_discover_tests(${name} ${discovery} PROPERTIES LABELS ${T_LABEL} ${environment})
    return()
  endif()
  list(JOIN T_USERS ":" users)
  gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${users}" PROPERTIES LABELS ${T_LABEL} ${environment})
  gtest_discover_tests(${name} ${discovery} TEST_FILTER "${users}" TEST_LIST ${name}_users PROPERTIES ${environment})
  tervane_label_cases(${name}_users ${T_LABEL} users)
  tervane_require_cases(${name} ${name}_users ${T_USERS})
endfunction()

# tervane_require_cases(<executable> <list> <case>...)
#
# Each <case> (Suite.Case, or a GoogleTest pattern with "*" and "?") must
# find a case in <list>, the cases gtest_discover_tests(... TEST_LIST
# <list>) found in <executable> once it is built; one that finds none is a
# failing test of the label `layout` that names it.
function(tervane_require_cases executable list)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_required.cmake)
  set(text "if(EXISTS [==[${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${executable}]==])\n")
  foreach(case IN LISTS ARGN)
    string(REGEX REPLACE "([][.+^$(){}|\\])" "\\\\\\1" pattern "${case}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(REPLACE "?" "." pattern "${pattern}")
    set(missing "${executable}: ${case} (USERS) finds no case")
    string(APPEND text
      "  set(found FALSE)\n"
      "  foreach(case IN LISTS ${list})\n"
      "    if(case MATCHES [==[^${pattern}$]==])\n"
      "      set(found TRUE)\n"
      "    endif()\n"
      "  endforeach()\n"
      "  if(NOT found)\n"
      "    add_test([==[${missing}]==] [==[${CMAKE_COMMAND}]==] -E false)\n"
      "    set_tests_properties([==[${missing}]==] PROPERTIES LABELS layout)\n"
      "  endif()\n")
  endforeach()
  string(APPEND text "endif()\n")
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# tervane_label_cases(<list> <label>...)
#
# Gives the cases that gtest_discover_tests(... TEST_LIST <list>) found all
# the labels named, as CTest reads them: the discovery's own PROPERTIES
# pass a single label only (a list's ";" is lost on the way).
function(tervane_label_cases list)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_labels.cmake)
  file(WRITE ${file} "if(${list})\n  set_tests_properties(\${${list}} PROPERTIES LABELS \"${ARGN}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# tervane_decimal_comma_test(<name> <gtest target> <gtest filter> LABEL <label>)
#
# Runs the chosen cases of a QT test executable once more under a
# decimal-comma locale (de_DE.UTF-8, compiled into the build folder by a
# set-up test), as a user of such a locale starts the program: the
# application object then sets the C library's locale from the environment.
# The test main checks that the locale took, so the run cannot pass in the
# C locale unnoticed. Needs localedef and the `locales` package's sources.
function(tervane_decimal_comma_test name target filter)
  cmake_parse_arguments(T "" "LABEL" "" ${ARGN})
  set(locales ${CMAKE_BINARY_DIR}/test_locales)
  get_property(made GLOBAL PROPERTY TERVANE_DECIMAL_COMMA_LOCALE)
  if(NOT made)
    set_property(GLOBAL PROPERTY TERVANE_DECIMAL_COMMA_LOCALE ON)
    add_test(NAME decimal_comma_locale
             COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make_test_locale.sh ${locales})
    set_tests_properties(decimal_comma_locale PROPERTIES FIXTURES_SETUP decimal_comma_locale LABELS ${T_LABEL})
  endif()
  add_test(NAME ${name} COMMAND ${target} --gtest_filter=${filter} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    LABELS ${T_LABEL}
    FIXTURES_REQUIRED decimal_comma_locale
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LOCPATH=${locales};LC_ALL=de_DE.UTF-8;TERVANE_TEST_DECIMAL_POINT=,")
endfunction()
