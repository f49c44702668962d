/*
 * Builds one table that ties names to drawing functions and grip points, and looks names up in it.
 * The first call of all(), directly or through find(), runs makeAll(); later calls share that same
 * table. Nothing is painted here: a caller takes an entry and runs its `draw` on a cairo context
 * of its own. One drawing may stand under two names, as `van` does, while others have a decorated
 * form for the sticker and a bare one to be held, as with rocketPicture and rocket.
 */
#include "ArtLibrary.h"

#include "Books.h"
#include "Collectables.h"
#include "FlyingToys.h"
#include "HouseThings.h"
#include "Vehicles.h"

using namespace art::library;

namespace {

// Binds a cover to coverBookPicture so that it fits the one-argument form of a Picture. The cover
// is captured by value because the parameter is gone by the time the picture is drawn.
Picture book(BookCover cover) {
    return [cover](cairo_t* cr) { coverBookPicture(cr, cover); };
}

// An entry without grip numbers keeps the default (0, 0), so its hand point is the drawing's
// centre. Names are views of string literals, which live as long as the program; a name built at
// run time would leave its view dangling. Keep names unique, since a lookup stops at the first
// match.
std::vector<ArtLibrary::Drawing> makeAll() {
    return {
        // Stickers, by sticker name.
        {"car-van", van},
        {"car-car", car},
        {"car-jeep", jeep},
        {"car-cabrio", cabrio},
        {"car-racingcar", racingCar},
        {"downhill-basketball", basketball},
        {"downhill-football", football},
        {"downhill-paperplane", paperPlanePicture},
        {"downhill-bookflying", flappingBookPicture},
        {"downhill-clothflying", tshirtPicture},
        {"downhill-beachball", beachBall},
        {"downhill-paperflying", paperSheetPicture},
        {"downhill-fork", forkPicture},
        {"downhill-towelflying", towelPicture},
        {"downhill-underpants", underpantsPicture},
        {"downhill-eraser", eraserPicture},
        {"downhill-specialflying", shootingStarPicture},
        {"chase-helicopter", helicopter},
        {"chase-plane", plane},
        {"chase-fast-plane", fastPlanePicture},
        {"chase-rocket", rocketPicture},
        {"chase-ufo", ufoPicture},
        {"book-star", book(BookCover::Star)},
        {"book-heart", book(BookCover::Heart)},
        {"book-moon", book(BookCover::Moon)},
        {"book-sun", book(BookCover::Sun)},
        {"book-flower", book(BookCover::Flower)},
        {"book-rainbow", book(BookCover::Rainbow)},
        {"book-balloon", book(BookCover::Balloon)},
        {"book-crown", book(BookCover::Crown)},
        {"book-snowflake", book(BookCover::Snowflake)},
        {"house-book", openBook},
        {"house-butterfly", butterfly},
        {"house-frog", frog},
        {"house-ghost", ghost},
        {"house-scarf", scarf},
        {"house-scissors", scissors},
        {"house-socks", socks},
        // The bare things, with where a hand holds them.
        {"van", van},
        {"car", car},
        {"jeep", jeep},
        {"cabrio", cabrio},
        {"racing-car", racingCar},
        {"helicopter", helicopter, 12, 72},
        {"plane", plane, 10, 16},
        {"fast-plane", fastPlane, 0, 14},
        {"rocket", rocket, 0, 30},
        {"ufo", ufo, 0, 50},
        {"basketball", basketball, 0, 70},
        {"football", football, 0, 70},
        {"beach-ball", beachBall, 0, 70},
        {"paper-plane", paperPlane, -30, 6},
        {"tshirt", tshirt, -40, -40},
        {"paper-sheet", paperSheet, -50, 0},
        {"fork", fork, 0, 70},
        {"towel", towel, -60, 0},
        {"underpants", underpants, -70, -52},
        {"eraser", eraser},
        {"shooting-star", shootingStar},
        {"winged-book", [](cairo_t* cr) { coverBook(cr, BookCover::Star); }, -50, 20},
        {"flapping-book", flappingBook, 0, 40},
        {"open-book", openBook, 0, 50},
        {"butterfly", butterfly},
        {"frog", frog},
        {"ghost", ghost},
        {"scarf", scarf},
        {"scissors", scissors, 34, 62},
        {"sock", [](cairo_t* cr) { sock(cr, kBlue, kLemon); }, 0, -74},
        {"socks", socks},
    };
}

}  // namespace

// The table is a local static, so it is built on first use and does not depend on the order in
// which globals are initialised. It is const and never grows, which keeps pointers to its entries
// valid until the program ends.
const std::vector<ArtLibrary::Drawing>& ArtLibrary::all() {
    static const std::vector<Drawing> drawings = makeAll();
    return drawings;
}

// Walks the table from the top and compares whole names, case included. The result points into the
// shared table, so the caller must not free it.
const ArtLibrary::Drawing* ArtLibrary::find(std::string_view name) {
    for (const Drawing& d : all()) {
        if (d.name == name) {
            return &d;
        }
    }
    return nullptr;
}
