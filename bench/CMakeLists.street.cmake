# Physics time per step on a busy street: the same program on the desktop and, from the web
# build, under node (physics in the browser's Bullet behind the bridge).
add_executable(busy_street_step ${CMAKE_CURRENT_LIST_DIR}/busy_street_step.cpp)
target_link_libraries(busy_street_step PRIVATE platform_physics)
if(EMSCRIPTEN)
  target_link_options(busy_street_step PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
