# Plays REPLAY with the program PEMMO in a fresh data folder DATA and checks that the save file
# holds the first level's sticker, won once.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PEMMO} --headless --seed 1 --scene DownhillDrivingGame
                        --replay ${REPLAY} --data-dir ${DATA}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pemmo failed (${result}): ${errors}")
endif()
if(NOT EXISTS ${DATA}/data.gd)
  message(FATAL_ERROR "no save file was written: no sticker was won")
endif()
file(READ ${DATA}/data.gd saved)
if(NOT saved MATCHES "\"stickerName\":\"downhill-basketball\",\"amount\":1,")
  message(FATAL_ERROR "data.gd does not hold downhill-basketball at amount 1: ${saved}")
endif()
