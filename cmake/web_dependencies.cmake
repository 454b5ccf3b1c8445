# The browser build's libraries. Debian's emscripten has no sysroot packages, so the header-only
# libraries are taken from their Debian packages through a folder of links that holds just them
# (the rest of /usr/include is the host's C library and must stay out of sight); simdjson's
# sources come pinned from npm (web/package.json). SQLite, libcurl, SDL2 and the native Bullet do
# not exist here: their modules have browser backends of their own.
set(BUSGAME_WEB_HEADERS "${CMAKE_BINARY_DIR}/web_headers")
file(MAKE_DIRECTORY "${BUSGAME_WEB_HEADERS}")
foreach(dir nlohmann fmt CLI stb bullet)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${BUSGAME_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

add_library(busgame_web_headers INTERFACE)
target_include_directories(busgame_web_headers SYSTEM INTERFACE "${BUSGAME_WEB_HEADERS}")

add_library(nlohmann_json::nlohmann_json ALIAS busgame_web_headers)
add_library(CLI11::CLI11 ALIAS busgame_web_headers)
add_library(busgame_web_fmt INTERFACE)
target_link_libraries(busgame_web_fmt INTERFACE busgame_web_headers)
target_compile_definitions(busgame_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS busgame_web_fmt)

set(BUSGAME_SIMDJSON_DIR "${CMAKE_SOURCE_DIR}/web/node_modules/@nozbe/simdjson/src")
if(NOT EXISTS "${BUSGAME_SIMDJSON_DIR}/simdjson.cpp")
  message(FATAL_ERROR "simdjson's sources are missing: run scripts/web --setup")
endif()
add_library(busgame_web_simdjson STATIC "${BUSGAME_SIMDJSON_DIR}/simdjson.cpp")
target_include_directories(busgame_web_simdjson SYSTEM PUBLIC "${BUSGAME_SIMDJSON_DIR}")
# WebAssembly has no SIMD kernel here: the portable one, without exceptions.
target_compile_definitions(busgame_web_simdjson PUBLIC SIMDJSON_EXCEPTIONS=0 SIMDJSON_THREADS_ENABLED=0)
add_library(simdjson::simdjson ALIAS busgame_web_simdjson)

# Single-threaded: work the desktop does on threads goes through the browser's event loop.
add_library(Threads::Threads INTERFACE IMPORTED)

# Bullet: the headers of the Debian package; the physics module's browser variant brings the
# running code.
if(NOT TARGET PkgConfig::BULLET)
  add_library(PkgConfig::BULLET INTERFACE IMPORTED)
  target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${BUSGAME_WEB_HEADERS}/bullet")
endif()
