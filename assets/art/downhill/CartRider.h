#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "PemmoPose.h"

// The hero in his soapbox cart, as the Downhill game draws him: a red cart with a wooden box
// at the back (its lid opens for catching) and the hero seated in it, the cart seen from the
// side and the hero turned to us, towards where he is going. Every frame is the same canvas with
// the same pivot (the ground under the middle of the cart), so the frames stay in register; the
// baker trims away the empty part.
namespace downhill_art {

// A unit of the ride is 64 pixels on a 1280 × 800 screen, the game's pixels per unit.
constexpr int kWorldPixelsPerUnit = 64;
// The cart and its rider are drawn in cart units of 52 pixels: the scene scales the cart by
// 52 / 64, so its frames show pixel for pixel on that screen.
constexpr int kRiderPixelsPerUnit = 52;
constexpr double kCartScale = static_cast<double>(kRiderPixelsPerUnit) / kWorldPixelsPerUnit;
constexpr int kFrameW = 260;
constexpr int kFrameH = 376;
constexpr double kOriginX = 130;                // frame pixels of the cart's origin
constexpr double kOriginY = kFrameH - 34;       // the ground under the middle of the cart
constexpr double kPivotX = kOriginX / kFrameW;  // fractions from the bottom left
constexpr double kPivotY = (kFrameH - kOriginY) / kFrameH;
constexpr double kHeroScale = 0.52;  // frame pixels per pixel of the hero painter

// Heights of the hops, in units (the scene puts the masks and curves there).
constexpr double kJumpLift = 1.5;
constexpr double kDoubleJumpLift = 2.9;

// The box at the back of the cart, in units from the cart's origin.
constexpr double kCrateLeft = -1.38, kCrateRight = -0.46, kCrateBottom = 0.55, kCrateTop = 1.42;

// How the cart itself is posed in a frame.
struct CartPose {
    double lift = 0;       // units above the ground
    double tilt = 0;       // degrees, nose up
    double squash = 0;     // the springs: + pressed down on landing, - stretched
    double lid = 0;        // 0 shut, 1 wide open
    double wheelTurn = 0;  // how far the wheels have turned, in turns
    double dust = 0;       // 0..1, puffs kicked up behind
    bool withCart = true;  // false: the hero alone, thrown out
    // Where the hero is, from his seat (frame pixels, y down) and his scale.
    double heroX = 0, heroY = 0;
    double heroScale = 1;
    bool heroBehindBody = true;  // his legs in the cart, hidden by its side

    bool operator==(const CartPose&) const = default;
};

struct RiderFrame {
    PemmoPose hero;
    CartPose cart;
    bool operator==(const RiderFrame&) const = default;
};

void drawRider(cairo_t* cr, const RiderFrame& frame);
// The empty cart as it is left standing after a fall (the same canvas and pivot), drawn at
// `pixelsPerUnit` (the rider's own, or the world's for an atlas of world pictures).
void drawEmptyCart(cairo_t* cr, double pixelsPerUnit);
// The front of the box, for the mask that hides what falls in (centred on the box).
void drawCrateFront(cairo_t* cr, double pixelsPerUnit);

// The frames of one of the hero's atlases ("pemmo-drive-ff", ...); throws for an unknown one.
std::vector<RiderFrame> clipFrames(const std::string& atlas);
// Every hero atlas this game bakes.
const std::vector<std::string>& heroAtlases();

// Adds the frames as "<atlas>_1".., drawing each distinct frame once: a frame equal to an
// earlier one shares its pixels.
void addFrames(art::AtlasWriter& atlas, const std::vector<RiderFrame>& frames);

}  // namespace downhill_art
