# Included right after project() in the browser build: the libraries built for it are static
# only, and their packages then name their targets "-static"; the game links the usual names.
# pkg-config looks only at the libraries built for the browser.
list(GET CMAKE_PREFIX_PATH 0 pemmo_web_prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${pemmo_web_prefix}/lib/pkgconfig:${pemmo_web_prefix}/share/pkgconfig")

foreach(lib SDL2_image SDL2_ttf)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
