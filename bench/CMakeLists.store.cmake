# Save store benchmark, included from bench/CMakeLists.txt.
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(store_bench PRIVATE platform_store benchmark::benchmark)
