# Two headless runs with the same --seed, each in a fresh data directory, in which the player
# withdraws consent after the first level, gives it again and plays the second: both win both
# levels (the second one opens only if the first one's progress survived the withdrawal), and
# both show the same ads in the same order.
include(${CMAKE_CURRENT_LIST_DIR}/headless_support.cmake)

function(run_seeded out_var data_dir)
  file(REMOVE_RECURSE "${data_dir}")
  run_busgame(out "${data_dir}" --seed 11 --withdraw-consent --play passenger:1,passenger:2)
  set(${out_var} "${out}" PARENT_SCOPE)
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
