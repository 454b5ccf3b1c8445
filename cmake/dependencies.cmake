# Every outside library comes from a Debian package installed by scripts/setup.
if(EMSCRIPTEN)
  include(cmake/web_dependencies.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# Scene files and remote texts are parsed by simdjson (its portable kernel where no SIMD one fits).
find_package(simdjson 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
# Bullet ships no CMake config on Debian; its pkg-config file gives an imported target whose
# include directories count as system ones, so its headers do not trip our warnings.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
if(BUSGAME_TESTS)
  find_package(GTest REQUIRED)
  # Local HTTP servers for the tests of the network services (loopback only).
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(BUSGAME_BENCH)
  find_package(benchmark REQUIRED)
endif()
