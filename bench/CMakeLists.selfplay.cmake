# Headless self-play, included from bench/CMakeLists.txt.
add_executable(selfplay_bench ${CMAKE_CURRENT_LIST_DIR}/selfplay_bench.cpp)
target_link_libraries(selfplay_bench PRIVATE busgame_app benchmark::benchmark)
target_compile_definitions(selfplay_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
