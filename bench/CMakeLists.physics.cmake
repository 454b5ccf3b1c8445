# Physics benchmark, included from bench/CMakeLists.txt. It also steps a bare Bullet world
# for comparison, so it links Bullet directly.
add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE platform_physics PkgConfig::BULLET benchmark::benchmark)
