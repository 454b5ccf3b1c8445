# Advertising benchmark, included from bench/CMakeLists.txt.
add_executable(ads_bench ${CMAKE_CURRENT_LIST_DIR}/ads_bench.cpp)
target_link_libraries(ads_bench PRIVATE game platform_services benchmark::benchmark)
target_compile_definitions(ads_bench PRIVATE BUSGAME_CONTENT_DIR="${BUSGAME_CONTENT_DIR}")
