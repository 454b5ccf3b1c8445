# The desktop renderer's CPU side (draw lists) on the content's busiest scene, included from
# bench/CMakeLists.txt.
add_executable(desktop_bench ${CMAKE_CURRENT_LIST_DIR}/desktop_bench.cpp)
target_link_libraries(desktop_bench PRIVATE busgame_app busgame_frontend benchmark::benchmark)
target_compile_definitions(desktop_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
