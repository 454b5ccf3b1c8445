# The garage scene and its carousel, included from bench/CMakeLists.txt.
add_executable(garage_bench ${CMAKE_CURRENT_LIST_DIR}/garage_bench.cpp)
target_link_libraries(garage_bench PRIVATE busgame_app benchmark::benchmark)
target_compile_definitions(garage_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
