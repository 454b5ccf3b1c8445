# Remote tuning and analytics benchmark, included from bench/CMakeLists.txt.
add_executable(remote_bench ${CMAKE_CURRENT_LIST_DIR}/remote_bench.cpp)
target_link_libraries(remote_bench PRIVATE game platform_services benchmark::benchmark)
target_compile_definitions(remote_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
