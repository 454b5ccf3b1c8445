# Two headless runs with the same --seed, each in a fresh data directory, in which the player
# withdraws consent after the first level, gives it again and plays the second: both win both
# levels (the second one opens only if the first one's progress survived the withdrawal), and
# both show the same ads in the same order.
function(run_seeded out_var data_dir)
  file(REMOVE_RECURSE "${data_dir}")
  execute_process(COMMAND "${BUSGAME}" --headless --data-dir "${data_dir}" --seed 11 --withdraw-consent
                          --play passenger:1,passenger:2
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "busgame exited with ${rc}:\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect text)
  foreach(expected IN LISTS ARGN)
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing \"${expected}\" in:\n${text}")
    endif()
  endforeach()
endfunction()

run_seeded(first "${DATA_DIR}-1")
run_seeded(second "${DATA_DIR}-2")
expect("${first}" "consent: withdrawn; back to the first scene" "tour: consent withdrawn and given again; playing on"
       "play: [1/2] Offroad Passenger level 1: won after" "play: [2/2] Offroad Passenger level 2: won after")
string(REGEX MATCHALL "ad: [^\n]*" first_ads "${first}")
string(REGEX MATCHALL "ad: [^\n]*" second_ads "${second}")
list(LENGTH first_ads count)
if(count LESS 5)
  message(FATAL_ERROR "too few ad events to compare (${count}):\n${first}")
endif()
if(NOT first_ads STREQUAL second_ads)
  message(FATAL_ERROR "the same seed showed other ads:\n${first_ads}\n----\n${second_ads}")
endif()
