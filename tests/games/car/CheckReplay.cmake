# Plays a recorded finger through the Car game in the program itself and checks that the
# van's sticker was won and saved: cmake -DPEMMO=... -DREPLAY=... -DDATA=... -P CheckReplay.cmake
file(REMOVE_RECURSE ${DATA})
file(STRINGS ${REPLAY} header REGEX "^# frames [0-9]+$")
string(REGEX MATCH "[0-9]+" frames "${header}")
if(NOT frames)
  message(FATAL_ERROR "${REPLAY} says nothing of its frames")
endif()
execute_process(COMMAND ${PEMMO} --headless --seed 1 --scene RoadDrawingGame --replay ${REPLAY}
                        --frames ${frames} --data-dir ${DATA}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pemmo ended with ${result}:\n${log}")
endif()
file(READ ${DATA}/data.gd saved)
if(NOT saved MATCHES "\"stickerName\":\"car-van\",\"amount\":1,")
  message(FATAL_ERROR "the van's sticker was not won once; data.gd holds:\n${saved}")
endif()
