# Render model, particle and traffic benchmarks, included from bench/CMakeLists.txt.
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE platform_render platform_paths benchmark::benchmark)
