# The caustic decal build, included from bench/CMakeLists.txt.
add_executable(world_bench ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp)
target_link_libraries(world_bench PRIVATE game benchmark::benchmark)
