# The Book game's atlases. The hero program writes many atlases at once (each left-facing one a
# manifest over its right-facing twin's page) and the stool animations' collection.
set(book_dir ${CMAKE_CURRENT_SOURCE_DIR}/art/book)
add_library(pemmo_book_art STATIC ${book_dir}/HeroSheet.cpp ${book_dir}/BookProps.cpp
                              ${book_dir}/BookLand.cpp)
target_include_directories(pemmo_book_art PUBLIC ${book_dir})
target_link_libraries(pemmo_book_art PUBLIC pemmo_art)

# Pages of pictures, and the hero's atlases as manifests over them.
set(book_hero_pages book-hero-1 book-hero-2 book-hero-3 pemmo-stool)
set(book_hero_atlases
    pemmo-run-right pemmo-turn-right pemmo-jump-right pemmo-jump-catch-right pemmo-wait
    pemmo-wait-right pemmo-wait-turn-right pemmo-scratch pemmo-scratch-right
    pemmo-scratch-turn-right pemmo-prowl-right pemmo-fall-right pemmo-standup-right
    pemmo-brushoff pemmo-ball-turn-right pemmo-ball-right pemmo-basket-right-2 pemmo-basket-left
    pemmo-run-left pemmo-turn-left pemmo-jump-left pemmo-jump-catch-left pemmo-wait-left
    pemmo-wait-turn-left pemmo-scratch-left pemmo-scratch-turn-left pemmo-prowl-left
    pemmo-fall-left pemmo-standup-left pemmo-ball-turn-left pemmo-ball-left pemmo-basket-right
    pemmo-balance-left)
set(book_hero_outputs ${out}/data/PemmoStoolAnimations.json)
foreach(page IN LISTS book_hero_pages)
  list(APPEND book_hero_outputs ${out}/atlases/${page}.png ${out}/atlases/${page}.json)
endforeach()
foreach(atlas IN LISTS book_hero_atlases)
  list(APPEND book_hero_outputs ${out}/atlases/${atlas}.json)
endforeach()
add_executable(bake-book-hero ${book_dir}/book-hero.cpp)
target_link_libraries(bake-book-hero PRIVATE pemmo_book_art)
add_custom_command(OUTPUT ${book_hero_outputs}
                   COMMAND bake-book-hero ${out}/atlases
                   DEPENDS bake-book-hero
                   COMMENT "Baking the Book game's hero atlases" VERBATIM)
list(APPEND baked ${book_hero_outputs})

set(book_raven_outputs "")
foreach(atlas raven-fly raven-fly-down raven-catch)
  list(APPEND book_raven_outputs ${out}/atlases/${atlas}.png ${out}/atlases/${atlas}.json)
endforeach()
add_executable(bake-book-raven ${book_dir}/book-raven.cpp)
target_link_libraries(bake-book-raven PRIVATE pemmo_art_library)
add_custom_command(OUTPUT ${book_raven_outputs}
                   COMMAND bake-book-raven ${out}/atlases
                   DEPENDS bake-book-raven
                   COMMENT "Baking the Book game's raven" VERBATIM)
list(APPEND baked ${book_raven_outputs})

pemmo_atlas(flying-book SOURCES ${book_dir}/flying-book.cpp LINK pemmo_art_library)
pemmo_atlas(book-world SOURCES ${book_dir}/book-world.cpp LINK pemmo_book_art)
pemmo_atlas(book-land SOURCES ${book_dir}/book-land.cpp LINK pemmo_book_art)

pemmo_contact_sheet(book-hero ${book_hero_pages})
pemmo_contact_sheet(book flying-book book-world book-land raven-fly raven-fly-down raven-catch)
