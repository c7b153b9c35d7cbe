# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix variant:
# Qt needs its threads). Used for the Qt toolchain and for Tolvane itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOLVANE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVANE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW}-windres)

# Prefixes built for Windows (Qt, SQLite) come from the environment, so every
# try_compile sees them too.
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW})
if(DEFINED ENV{TOLVANE_WINDOWS_PREFIXES})
  string(REPLACE ":" ";" _tolvane_prefixes "$ENV{TOLVANE_WINDOWS_PREFIXES}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${_tolvane_prefixes})
  list(APPEND CMAKE_PREFIX_PATH ${_tolvane_prefixes})
endif()
# Programs run on the build machine; libraries, headers and packages are Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
