# Project-wide warning and sanitizer flags, applied to our own targets through busgame_options.
add_library(busgame_options INTERFACE)
target_compile_options(busgame_options INTERFACE -Wall -Wextra -Wpedantic)
if(BUSGAME_WERROR)
  target_compile_options(busgame_options INTERFACE -Werror)
endif()
if(BUSGAME_SANITIZE)
  target_compile_options(busgame_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(busgame_options INTERFACE -fsanitize=address,undefined)
endif()
if(BUSGAME_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz targets link libFuzzer's main.
  # clang 14 cannot emit the "function" check into coroutine frames beside the coverage
  # counters ("cannot represent a difference across sections"), so that one check is left out.
  target_compile_options(busgame_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-sanitize=function -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(busgame_options INTERFACE -fsanitize=address,undefined)
endif()

# With BUSGAME_UNITY_BUILD, a library or test program is compiled as a few large translation
# units: a clean build (CI) does the work of the shared headers a dozen times less often.
function(busgame_unity name)
  if(BUSGAME_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # gcc takes the .cpp files a unit includes for headers and warns when their file-local types
    # reach a coroutine frame; in a unit of its own each file is fine.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Declares a module library: busgame_module(name SOURCES... DEPS...)
function(busgame_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  busgame_unity(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC busgame_options ${M_DEPS})
endfunction()
