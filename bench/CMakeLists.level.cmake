# Gameplay scene loading, included from bench/CMakeLists.txt.
add_executable(level_bench ${CMAKE_CURRENT_LIST_DIR}/level_bench.cpp)
target_link_libraries(level_bench PRIVATE busgame_app benchmark::benchmark)
target_compile_definitions(level_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
