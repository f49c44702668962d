# Runs a copy of the program alone in a folder, without the video module beside it: it must
# start, run the game selection (five preview videos) and end normally, saying once why videos
# do not play. Arguments: PROGRAM (the built program), DIR (a scratch folder).
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(COPY ${PROGRAM} DESTINATION ${DIR})
get_filename_component(name ${PROGRAM} NAME)
execute_process(COMMAND ${DIR}/${name} --headless --frames 120 --seed 1
                        --scene GameSelectionMenu --data-dir ${DIR}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the program ended with ${result}")
endif()
string(REGEX MATCHALL "Videos will not play" notices "${err}")
list(LENGTH notices count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one notice that videos will not play, saw ${count}")
endif()
