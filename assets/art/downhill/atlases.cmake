# The Downhill game's atlases: the hero in his cart (one atlas per animation, named as the
# animation, all drawn by one program), the things to catch, the obstacles and the ramp, the
# backdrop and the ground.
add_library(pemmo_downhill_art STATIC art/downhill/CartRider.cpp art/downhill/HeroClips.cpp)
target_include_directories(pemmo_downhill_art PUBLIC art/downhill)
target_link_libraries(pemmo_downhill_art PUBLIC pemmo_art)

set(downhill_hero_atlases
    pemmo-entering pemmo-standing pemmo-drive-ff pemmo-drive-fc pemmo-turn-standing-1
    pemmo-turn-standing-2 pemmo-jump-ff pemmo-jump-fc pemmo-jump-ffnob pemmo-jump-fcnob
    pemmo-double-jump pemmo-double-jump-fc pemmo-double-jump-land pemmo-fall-ff pemmo-fall-cycle
    pemmo-rampa-ff pemmo-sjump-u pemmo-sjump-fall-loop pemmo-sjump-landing pemmo-sjump-miss
    pemmo-collect-special-start pemmo-collect-special-loop pemmo-collect-special-end)
foreach(atlas IN LISTS downhill_hero_atlases)
  pemmo_atlas(${atlas} SOURCES art/downhill/downhill-hero.cpp LINK pemmo_downhill_art)
  target_compile_definitions(bake-${atlas} PRIVATE DOWNHILL_HERO_ATLAS="${atlas}")
endforeach()

set(downhill_atlases downhill-bounce downhill-flyers paper-flying downhill-props
    downhill-backdrop downhill-ground)
foreach(atlas IN LISTS downhill_atlases)
  pemmo_atlas(${atlas} SOURCES art/downhill/${atlas}.cpp LINK pemmo_downhill_art)
endforeach()

pemmo_contact_sheet(downhill-hero ${downhill_hero_atlases})
pemmo_contact_sheet(downhill ${downhill_atlases})
