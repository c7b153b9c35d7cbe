# tolvane_add_test(<name> LABEL unit|widget|e2e SOURCES <...> LIBS <...> [TIMEOUT s])
# One QtTest executable per class or file. Every test runs in its own temporary
# HOME, XDG folders and runtime dir, on the offscreen platform, so it never touches
# the user's files and tests can run in parallel.
function(tolvane_add_test name)
  cmake_parse_arguments(ARG "POSIX" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  # Tests of the Linux backend, or that use POSIX calls themselves, stay out of other builds.
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
     AND (ARG_POSIX OR "tolvane_platform_linux" IN_LIST ARG_LIBS OR "Qt6::DBus" IN_LIST ARG_LIBS))
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Under an emulator (Wine) a test runs several times slower than natively, and on a
  # busy machine slower still: there one function may take the whole test's time.
  set(function_timeout 30000)
  if(CMAKE_CROSSCOMPILING)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    math(EXPR function_timeout "${ARG_TIMEOUT} * 1000")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test tolvane_strict tolvane_test_support ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # The target itself, so that ctest runs it through CMAKE_CROSSCOMPILING_EMULATOR.
    add_test(NAME ${name} COMMAND ${name})
  else()
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/isolated.sh $<TARGET_FILE:${name}>)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS ${ARG_LABEL}
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${function_timeout};TOLVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};TOLVANE_BUILD_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()
