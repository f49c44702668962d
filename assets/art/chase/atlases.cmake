# The Chase game's art: the hero's chase animations, the flying toys, the toys on the ground and
# the meadow. Each family's drawings are one library and one page program, so editing a drawing
# re-bakes only its family. A page program draws several whole atlases onto one shared page and
# writes a manifest per atlas pointing at it:
#   chase_page(<page> <program> <atlases...>)
set(chase_art_dir ${CMAKE_CURRENT_LIST_DIR})
foreach(family Hero Flyers Toys Meadow)
  string(TOLOWER ${family} lower)
  add_library(pemmo_chase_${lower}_art STATIC ${chase_art_dir}/Chase${family}.cpp)
  target_include_directories(pemmo_chase_${lower}_art PUBLIC ${chase_art_dir})
  target_link_libraries(pemmo_chase_${lower}_art PUBLIC pemmo_chase_pages)
endforeach()
add_library(pemmo_chase_pages STATIC ${chase_art_dir}/ChasePages.cpp)
target_include_directories(pemmo_chase_pages PUBLIC ${chase_art_dir})
target_link_libraries(pemmo_chase_pages PUBLIC pemmo_art)
# The hero carries the toy car and the bucket.
target_link_libraries(pemmo_chase_hero_art PUBLIC pemmo_chase_toys_art)

foreach(family hero flyer toy)
  add_executable(bake-chase-${family} ${chase_art_dir}/${family}-atlas.cpp)
endforeach()
target_link_libraries(bake-chase-hero PRIVATE pemmo_chase_hero_art)
target_link_libraries(bake-chase-flyer PRIVATE pemmo_chase_flyers_art)
# The toys and the meadow are small enough to share a page.
target_link_libraries(bake-chase-toy PRIVATE pemmo_chase_toys_art pemmo_chase_meadow_art)

function(chase_page page program)
  set(outputs ${out}/atlases/${page}.png)
  foreach(atlas IN LISTS ARGN)
    list(APPEND outputs ${out}/atlases/${atlas}.json)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
                     COMMAND ${program} ${out}/atlases ${page} ${ARGN}
                     DEPENDS ${program}
                     COMMENT "Baking the page ${page}" VERBATIM)
  set(baked ${baked} ${outputs} PARENT_SCOPE)
endfunction()

set(chase_hero_running
  pemmo-run pemmo-fall pemmo-jump pemmo-grab-end pemmo-run-fast-plane pemmo-car-drive
  pemmo-bucket-walking)
set(chase_hero_tumbles
  pemmo-bucket-fall pemmo-car-fall pemmo-grab-helicopter pemmo-grab-plane pemmo-grab-plane-fast
  pemmo-grab-rocket pemmo-grab-ufo)
set(chase_flyers
  helicopter-fly helicopter-dip plane-fly plane-rotate rocket-fly rocket-fire fast-plane
  fast-plane-smoke ufo-fly)
set(chase_toys
  toy-car toy-bucket toy-basketball toy-football toy-beachball toy-skate toy-box toy-bricks
  toy-basket)
chase_page(chase-hero-running bake-chase-hero ${chase_hero_running})
chase_page(chase-hero-tumbles bake-chase-hero ${chase_hero_tumbles})
chase_page(chase-flyers bake-chase-flyer ${chase_flyers})
chase_page(chase-toys bake-chase-toy ${chase_toys} chase-meadow)

# The hero's animation collection: the jump and the aeroplane, as their atlases number them.
add_executable(bake-chase-collection ${chase_art_dir}/chase-collection.cpp)
target_link_libraries(bake-chase-collection PRIVATE pemmo_chase_hero_art)
add_custom_command(OUTPUT ${out}/data/ChasePemmoAnimations.json
                   COMMAND bake-chase-collection ${out}/data/ChasePemmoAnimations.json
                   DEPENDS bake-chase-collection
                   COMMENT "Writing the chase hero's animation collection" VERBATIM)
list(APPEND baked ${out}/data/ChasePemmoAnimations.json)

pemmo_contact_sheet(chase-hero ${chase_hero_running} ${chase_hero_tumbles})
pemmo_contact_sheet(chase-toys ${chase_flyers} ${chase_toys} chase-meadow)
