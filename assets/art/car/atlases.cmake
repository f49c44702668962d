# The Car game's atlases (see each program's opening comment) and their contact sheet.
set(car_art art/car/CarTopViews.cpp art/car/CarScenery.cpp)
pemmo_atlas(car-cars SOURCES art/car/car-cars.cpp art/car/CarTopViews.cpp LINK pemmo_art)
pemmo_atlas(car-board SOURCES art/car/car-board.cpp art/car/CarTopViews.cpp LINK pemmo_art)
pemmo_atlas(car-scenery SOURCES art/car/car-scenery.cpp art/car/CarScenery.cpp LINK pemmo_art)
pemmo_atlas(car-textures SOURCES art/car/car-textures.cpp LINK pemmo_art)
pemmo_atlas(car-menu SOURCES art/car/car-menu.cpp LINK pemmo_art)
pemmo_atlas(car-thumbs SOURCES art/car/car-thumbs.cpp ${car_art} LINK pemmo_art)
pemmo_contact_sheet(car car-cars car-board car-scenery car-textures car-menu car-thumbs)
