# Runs the headless game in a fresh data directory: first 100 frames, then the whole menu tour,
# and checks what it prints.
file(REMOVE_RECURSE "${DATA_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/headless_support.cmake)

run_busgame(short "${DATA_DIR}" --frames 100)
expect("${short}" "scene \"startup\" loaded (build index 0)" "progress: frame 100/100")
if(NOT EXISTS "${DATA_DIR}/progress.db" OR NOT EXISTS "${DATA_DIR}/busgame.log")
  message(FATAL_ERROR "the data directory lacks the store or the log")
endif()

run_busgame(tour "${DATA_DIR}")
expect("${tour}" "scene \"Home1\" loaded (build index 1)" "scene \"selection_scene\" loaded (build index 2)"
       "level launched: Passenger: level 1" "level launched: City Parking: level 1"
       "tour: Offroad Passenger level ended with LevelComplete"
       "tour: City Parking level ended with LevelComplete"
       "cannot press /Canvas/ParkingMoodSelection/Night" "headless run:"
       "play: [1/14] Offroad Passenger level 1: won after" "play: [6/14] City Parking level 2: won after"
       "play: [7/14] Night Parking level 1: locked" "play: all                     4    0     10        0"
       "Fetching data..." "Remote data loaded and ready (last fetch time")
# City Parking is reached through the garage: the bus painted there is the one its levels drive.
expect("${tour}" "scene \"busselection\" loaded (build index 10)" "garage: Bus1 chosen in colour #008A80FF"
       "tour: City Parking level 1 drives Bus1 painted #008A80FF"
       "tour: City Parking level 2 drives Bus1 painted #008A80FF")
if(NOT EXISTS "${DATA_DIR}/analytics.jsonl")
  message(FATAL_ERROR "the data directory lacks the analytics log")
endif()
# The levels the tour played are in the analytics log: started, and City Parking completed.
file(READ "${DATA_DIR}/analytics.jsonl" events)
expect("${events}" "\"event\":\"level_start\"" "\"event\":\"level_up\",\"params\":{\"level\":1,\"level_name\":\"City Parking\"}")
