# Initial cache of the browser build (scripts/web.sh passes it with -C, under emcmake): the game
# only, optimised at -O2 without link-time optimisation, with C++ exceptions caught (the engine
# catches what a handler throws), no threads.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS "-fexceptions -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_CURRENT_LIST_DIR}/web-include" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fexceptions" CACHE STRING "")
set(PEMMO_BUILD_TESTS OFF CACHE BOOL "")
set(PEMMO_BUILD_BENCHMARKS OFF CACHE BOOL "")
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/WebTargets.cmake CACHE FILEPATH "")
