# The sticker album's atlases: "album-book" (the printed pages, the cover's pieces and the
# counter badges, all sharp) and "album-soft" (the book's shadow, the spine's shade, the plain
# paper and the lining, baked coarsely and stretched). Both read the album's layout
# (src/stickers/AlbumLayout.h), which the scene builds its places from.
pemmo_atlas(album-book SOURCES art/album/album-book.cpp art/album/AlbumPages.cpp
            LINK pemmo_art_library)
pemmo_atlas(album-soft SOURCES art/album/album-soft.cpp LINK pemmo_art_library)
foreach(atlas album-book album-soft)
  target_include_directories(bake-${atlas} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endforeach()
pemmo_contact_sheet(album album-book album-soft)
