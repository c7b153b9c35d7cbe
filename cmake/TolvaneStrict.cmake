# Every target links tolvane_strict: one place for warnings, definitions and sanitizers
# (the language level is set once for all targets in the top CMakeLists.txt).
# Warnings are errors in CI (scripts/test.sh); a package build with the distribution's
# flags and a newer compiler should not fail on a warning that compiler adds.
option(TOLVANE_WERROR "Treat compiler warnings as errors" OFF)
add_library(tolvane_strict INTERFACE)
target_compile_options(tolvane_strict INTERFACE -Wall -Wextra $<$<BOOL:${TOLVANE_WERROR}>:-Werror>)
target_compile_definitions(tolvane_strict INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_USE_QSTRINGBUILDER)
# Each function and datum in its own section, so the program's link can leave out
# what nothing calls (its file's pages are its own memory).
# Optimised for size: the program waits nearly all the time, and
# its code pages are resident for the whole day.
if(NOT WIN32)
  target_compile_options(tolvane_strict INTERFACE -ffunction-sections -fdata-sections
                         $<$<CONFIG:Release,RelWithDebInfo>:-Os>)
endif()
if(TOLVANE_SANITIZE)
  target_compile_options(tolvane_strict INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tolvane_strict INTERFACE -fsanitize=address,undefined)
endif()
if(TOLVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOLVANE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(tolvane_strict INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tolvane_strict INTERFACE -fsanitize=address,undefined)
endif()
