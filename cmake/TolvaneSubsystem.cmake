# tolvane_subsystem(<name>
#   LOGIC <sources...>  LOGIC_DEPS <targets...>
#   UI <sources...>     UI_DEPS <targets...>)
# Makes tolvane_<name>_logic (Qt::Core only: rules, no windows) and, when UI sources
# are given, tolvane_<name>_ui on top of it (Qt Widgets). The link lines then show
# who builds on whom.
function(tolvane_subsystem name)
  cmake_parse_arguments(ARG "" "" "LOGIC;LOGIC_DEPS;UI;UI_DEPS" ${ARGN})
  set(logic tolvane_${name}_logic)
  if(ARG_LOGIC)
    add_library(${logic} STATIC ${ARG_LOGIC})
    target_include_directories(${logic} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${logic} PUBLIC Qt6::Core tolvane_strict ${ARG_LOGIC_DEPS})
  endif()
  if(ARG_UI)
    set(ui tolvane_${name}_ui)
    add_library(${ui} STATIC ${ARG_UI})
    target_include_directories(${ui} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ui} PUBLIC Qt6::Widgets tolvane_strict ${ARG_UI_DEPS})
    if(TARGET ${logic})
      target_link_libraries(${ui} PUBLIC ${logic})
    endif()
  endif()
endfunction()
