# The sticker album's atlases: the book (cover pieces, paper, gutter, counter badges), the ten
# printed pages and the book's soft shadow. The page art reads the album's layout
# (src/stickers/AlbumLayout.h), which the scene builds its places from.
foreach(atlas album-book album-pages album-shadow)
  pemmo_atlas(${atlas} SOURCES art/album/${atlas}.cpp LINK pemmo_art_library)
  target_include_directories(bake-${atlas} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endforeach()
pemmo_contact_sheet(album album-book album-pages album-shadow)
