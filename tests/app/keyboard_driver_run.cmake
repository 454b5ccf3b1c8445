# The keyboard driver, from a fresh store, on a few levels of every mode (Offroad Passenger in
# full, as it opens Challenging Mode; five of each parking mode that opens the next): the run
# fails unless it wins at least 90 % of them, as a person at the keys should.
file(REMOVE_RECURSE "${DATA_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/headless_support.cmake)

run_busgame(share "${DATA_DIR}" --driver keyboard --seed 3
            --play passenger:all,challenging:11-13,city:1-5,night:1-5,offroad:1-5,multiplayer:1-5,challenge:1-3)
expect("${share}" "headless run: the levels are driven from the keyboard, as a person does"
       "won %" "% of the levels won (90 % needed)")
