# The one place that picks the OS backend. Feature code and tests link the aliases
# tolvane::platform_backend (the desktop services) and tolvane::platform_files_backend
# (file and program-section reading on Qt Core alone); the chosen folder below
# src/platform/ fills them and names what else it needs from Qt.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(TOLVANE_PLATFORM_BACKEND linux)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(TOLVANE_PLATFORM_BACKEND windows)
else()
  message(FATAL_ERROR "No platform backend for ${CMAKE_SYSTEM_NAME} yet: add one beside src/platform/linux/ "
                      "that implements the interfaces in src/platform/ and fills the backend targets.")
endif()
# Included here, not from the backend's folder, so the Qt targets it finds are seen
# by the backend's own tests as well.
include(${PROJECT_SOURCE_DIR}/src/platform/${TOLVANE_PLATFORM_BACKEND}/QtModules.cmake)
