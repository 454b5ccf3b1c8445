# Shared by the headless run scripts: runs the game headless in a data directory and checks
# what it prints.
function(run_busgame out_var data_dir)
  execute_process(COMMAND "${BUSGAME}" --headless --data-dir "${data_dir}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "busgame ${ARGN} exited with ${rc}:\n${out}${err}")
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
