# Installs the build into PREFIX and fails unless it holds the program and exactly the baked
# data the game reads, file for file, and nothing made only for looking at, and the installed
# program runs from there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "pemmo;pemmo_video_module.so")
  message(FATAL_ERROR "bin/ should hold the program and its video decoder, holds: ${programs}")
endif()
file(GLOB kinds RELATIVE ${PREFIX}/share/pemmo ${PREFIX}/share/pemmo/*)
list(SORT kinds)
if(NOT kinds STREQUAL "atlases;data;fonts;music;sounds;videos")
  message(FATAL_ERROR "share/pemmo should hold the data the game reads, holds: ${kinds}")
endif()
foreach(kind IN LISTS kinds)
  file(GLOB_RECURSE installed RELATIVE ${PREFIX}/share/pemmo/${kind} ${PREFIX}/share/pemmo/${kind}/*)
  file(GLOB_RECURSE baked RELATIVE ${BAKED}/${kind} ${BAKED}/${kind}/*)
  list(SORT installed)
  list(SORT baked)
  if(NOT installed STREQUAL baked)
    message(FATAL_ERROR "${kind}: the installed files differ from the baked ones")
  endif()
endforeach()
# The installed program finds its data and its video decoder by itself: the game selection
# plays a card preview, which a missing decoder or missing pictures would report.
execute_process(COMMAND ${PREFIX}/bin/pemmo --headless --frames 240 --seed 1 --verbose
                        --scene GameSelectionMenu --data-dir ${PREFIX}/data-dir
                WORKING_DIRECTORY ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "warning|error|Videos will not play")
  message(FATAL_ERROR "the installed program did not run cleanly (exit ${rc}):\n${out}")
endif()
message(STATUS "installed: the program and ${kinds}")
