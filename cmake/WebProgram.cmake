# Links `pemmo` as a page's program: pemmo.js and pemmo.wasm, with the baked assets packed into
# pemmo.data (mounted at /assets). The data folder is the browser's storage (IDBFS at /data),
# mounted by the page before the program starts.
set(PEMMO_WEB_ASSETS "" CACHE PATH "A native bake's asset folder to pack")
if(NOT IS_DIRECTORY "${PEMMO_WEB_ASSETS}/atlases")
  message(FATAL_ERROR "PEMMO_WEB_ASSETS must name a baked asset folder (got \"${PEMMO_WEB_ASSETS}\")")
endif()
target_link_options(pemmo PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sMODULARIZE=0
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency
  -sENVIRONMENT=web
  -lidbfs.js
  --js-library ${PROJECT_SOURCE_DIR}/cmake/WebRuntime.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=pemmo_web_runtime
  --preload-file "${PEMMO_WEB_ASSETS}@/assets"
  --exclude-file "${PEMMO_WEB_ASSETS}/contact-sheets")

# The browser build's clang 14 crashes splitting one of this file's routines at -O2.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/games/book/FlyingbookGame.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/src/games
                            PROPERTIES COMPILE_OPTIONS -O1)

# vorbisfile's package names only itself; its static library needs these after it.
find_library(PEMMO_WEB_VORBIS vorbis REQUIRED)
find_library(PEMMO_WEB_OGG ogg REQUIRED)
target_link_libraries(pemmo PRIVATE ${PEMMO_WEB_VORBIS} ${PEMMO_WEB_OGG})
