# Game logic per frame of a play plan: the same program on the desktop and, from the web build,
# under node (the page's storage kept in memory there; the content read from the disk).
add_executable(play_plan_time ${CMAKE_CURRENT_LIST_DIR}/play_plan_time.cpp)
target_link_libraries(play_plan_time PRIVATE busgame_app)
target_compile_definitions(play_plan_time PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
if(EMSCRIPTEN)
  target_link_options(play_plan_time PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/play_plan_node.js")
  set_property(TARGET play_plan_time APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/play_plan_node.js)
endif()
