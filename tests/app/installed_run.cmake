# Installs the game into a fresh prefix and runs the installed program headless from a folder
# outside both the prefix and the source tree: it must find its content beside itself.
file(REMOVE_RECURSE "${PREFIX}")
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}/usr"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}${err}")
endif()
foreach(installed bin/busgame share/busgame/build.json share/busgame/textures/asphalt.png
                  share/busgame/sounds/engine.wav share/applications/busgame.desktop
                  share/icons/hicolor/256x256/apps/busgame.png)
  if(NOT EXISTS "${PREFIX}/usr/${installed}")
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/usr/bin/busgame" --headless --play city:1 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
set(text "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed busgame exited with ${rc}:\n${text}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/headless_support.cmake)
expect("${text}" "content from ${PREFIX}/usr/share/busgame" "play: [1/1] City Parking level 1: won after")
