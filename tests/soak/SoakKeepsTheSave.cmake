# `sigilcast --soak` without --data-dir must leave the player's saved game alone: a save at level 25
# in $XDG_DATA_HOME/sigilcast is still 25, byte for byte, after a soak run.
# Run as: cmake -DGAME=<sigilcast> -DHOME_DIR=<scratch> -P SoakKeepsTheSave.cmake
file(REMOVE_RECURSE ${HOME_DIR})
set(_save "{\n  \"PREF_CURRENT_LEVEL\": 25\n}\n")
file(WRITE ${HOME_DIR}/sigilcast/preferences.json "${_save}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${HOME_DIR} ${GAME} --soak --runs 2 --seed 3
                RESULT_VARIABLE _code OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
file(READ ${HOME_DIR}/sigilcast/preferences.json _after)
if(NOT _after STREQUAL _save)
  message(FATAL_ERROR "the soak changed the saved game:\n${_after}\nstdout:\n${_out}\nstderr:\n${_err}")
endif()
if(NOT _out MATCHES "soak: playing in the fresh data folder ")
  message(FATAL_ERROR "the soak did not say where it played:\n${_out}")
endif()
if(NOT _code EQUAL 0)
  message(FATAL_ERROR "the soak failed (${_code}):\n${_out}\n${_err}")
endif()
file(GLOB _left ${HOME_DIR}/sigilcast/*)
list(LENGTH _left _count)
if(NOT _count EQUAL 1)
  message(FATAL_ERROR "files appeared beside the saved game: ${_left}")
endif()
file(REMOVE_RECURSE ${HOME_DIR})
