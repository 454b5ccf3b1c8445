# Scene-load time: the same program on the desktop and, from the web build, under node (the
# browser's WebAssembly engine reading the content folder from the disk).
add_executable(scene_load_time ${CMAKE_CURRENT_LIST_DIR}/scene_load_time.cpp)
target_link_libraries(scene_load_time PRIVATE busgame_app)
target_compile_definitions(scene_load_time PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
if(EMSCRIPTEN)
  target_link_options(scene_load_time PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
