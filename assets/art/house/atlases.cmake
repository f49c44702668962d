# The House game's atlases. The drawings live in one library; each atlas is its own small
# program built from HouseAtlasMain.cpp with the atlas's name, so a bake writes one atlas.
add_library(pemmo_house_art STATIC
  art/house/HouseArt.cpp art/house/RoomsArt.cpp art/house/MotionArt.cpp
  art/house/ThingsArt.cpp art/house/InterfaceArt.cpp)
target_include_directories(pemmo_house_art PUBLIC art/house)
target_link_libraries(pemmo_house_art PUBLIC pemmo_art_library)

set(house_atlases
  house-common house-fireplace house-dining house-bedroom house-bathroom house-kitchen
  house-fire house-curtain house-door-wood house-door-white house-door-glass
  house-wardrobe-door house-entrance-door house-fridge-door house-toybox-lid house-tablecloth
  house-shower-curtain house-tap-water house-shower-water house-steam
  house-book-peek house-book-hop house-butterfly-peek house-butterfly-hop house-frog-peek
  house-frog-hop house-scarf-peek house-scarf-hop house-scissors-peek house-scissors-hop
  house-socks-peek house-socks-hop house-ghost-float house-ui)
foreach(atlas IN LISTS house_atlases)
  pemmo_atlas(${atlas} SOURCES art/house/HouseAtlasMain.cpp LINK pemmo_house_art)
  target_compile_definitions(bake-${atlas} PRIVATE HOUSE_ATLAS="${atlas}")
endforeach()
# The hero's own moments in the House game.
foreach(atlas hands-over house-seeker)
  pemmo_atlas(${atlas} SOURCES art/house/${atlas}.cpp LINK pemmo_art)
endforeach()

pemmo_contact_sheet(house ${house_atlases} hands-over house-seeker)
