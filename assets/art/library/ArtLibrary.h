#pragma once

#include <string_view>
#include <vector>

#include "Shapes.h"

// Every drawing of the library by name, for programs that pick one from data: the sticker
// atlas (by sticker name) and the hero's props (by the plain name of the thing).
//
// Names: each sticker's picture goes by the sticker's name ("chase-rocket", "house-socks"); the
// bare things by their own ("rocket", "sock", "winged-book"). Every drawing keeps the contract
// of Shapes.h: about (0, 0) within ±120 units, y down, vehicles facing right.
class ArtLibrary {
public:
    struct Drawing {
        std::string_view name;
        art::library::Picture draw;
        // Where a hand holds it, in its units: the hero's hand is drawn over this point.
        double gripX = 0, gripY = 0;
    };

    // Null for a name the library does not have.
    static const Drawing* find(std::string_view name);
    static const std::vector<Drawing>& all();
};
