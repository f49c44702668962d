/*
 * Supplies the templates for the game's small interface objects. Each template pairs a name with a
 * build function that fills in a root object. The public methods keep theirs in function-local
 * statics, made on the first call and then returned by reference for the rest of the run. The
 * per-item ones come from perItem() as an array, and indexOf() turns an item into its place there.
 */
#include "games/house/HouseTemplates.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "games/house/TutorialHandAnchor.h"
#include "games/house/UICollectedItemAnimation.h"
#include "games/house/UIPregameItemAnimation.h"
#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "ui/SharedUiTemplates.h"

namespace house {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr std::string_view kAtlas = "house-ui";

// A name of "Book" becomes "icon-book", so the atlas sprites must be named in lower case. The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string iconName(HouseItem item) {
    std::string name(houseItemName(item));
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "icon-" + name;
}

platform::RectTransform& rectOf(SceneObject& o, Vec2 size) {
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setSizeDelta(size);
    return rect;
}

// A child filling its parent's rectangle, `inset` canvas units in from each edge.
platform::Image& filling(SceneObject& parent, const char* name, float inset) {
    SceneObject& o = parent.engine().createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is the difference from the parent: an inset of 6 gives
    // -12, and an inset of -4 gives +8, so that child reaches 4 units past each edge.
    rect.setSizeDelta({-2 * inset, -2 * inset});
    auto& image = o.addComponent<platform::Image>();
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

// Makes a new material on each call, so changing the flash amount for one image leaves the others
// as they are.
std::shared_ptr<platform::Material> whiteMaterial() {
    auto white = std::make_shared<platform::Material>();
    white->setFloat(platform::Material::kFlashAmount, 1.0f);
    return white;
}

void trail(SceneObject& root) {
    auto& ribbon = root.addComponent<platform::TrailRenderer>();
    ribbon.time = 0.3f;
    ribbon.startWidth = 44.0f;  // canvas units: the trail draws through the canvas
    ribbon.endWidth = 0.0f;
    ribbon.minVertexDistance = 6.0f;
    ribbon.startColor = Color::fromBytes(255, 230, 120, 220);
    ribbon.endColor = Color::fromBytes(255, 255, 255, 0);
    ribbon.emitting = false;
}

void buildSlot(SceneObject& root, HouseItem item) {
    platform::Atlases& atlases = platform::Atlases::of(root.engine());
    rectOf(root, {HouseTemplates::kSlotSide, HouseTemplates::kSlotSide});
    auto& badge = root.addComponent<platform::Image>();
    badge.setSprite(atlases.sprite(kAtlas, "slot"));
    badge.setPreserveAspect(true);
    badge.setRaycastTarget(false);
    const auto icon = atlases.sprite(kAtlas, iconName(item));
    filling(root, "Icon", 6.0f).setSprite(icon);
    // Same sprite and inset as the icon, so the white copy covers it exactly. Enabling it is not
    // enough to show it, since its alpha also starts at 0.
    platform::Image& white = filling(root, "WhiteIcon", 6.0f);
    white.setSprite(icon);
    white.setMaterial(whiteMaterial());
    white.setColor(Color::white().withAlpha(0.0f));
    white.setEnabled(false);  // drawn only while it flashes
}

void buildPregameIcon(SceneObject& root, HouseItem item) {
    platform::Atlases& atlases = platform::Atlases::of(root.engine());
    rectOf(root, {HouseTemplates::kSlotSide, HouseTemplates::kSlotSide});
    auto& glow = root.addComponent<platform::Image>();
    glow.setSprite(atlases.sprite(kAtlas, "glow"));
    glow.setRaycastTarget(false);
    const auto icon = atlases.sprite(kAtlas, iconName(item));
    // On a 100-unit root the outline's box is 108 wide and the icon's 92, which leaves white
    // showing round the icon.
    platform::Image& outline = filling(root, "Outline", -4.0f);
    outline.setSprite(icon);
    outline.setMaterial(whiteMaterial());
    filling(root, "Icon", 4.0f).setSprite(icon);
    trail(root);
    root.addComponent<UIPregameItemAnimation>();
}

// No sprite is set here, so whoever creates the icon must give it one.
void buildCollectedIcon(SceneObject& root) {
    rectOf(root, {HouseTemplates::kSlotSide - 20.0f, HouseTemplates::kSlotSide - 20.0f});
    auto& image = root.addComponent<platform::Image>();
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    trail(root);
    root.addComponent<UICollectedItemAnimation>();
}

void buildTutorialHand(SceneObject& root) {
    root.addComponent<TutorialHandAnchor>();
    platform::InstantiateOptions under;
    under.parent = &root;
    root.engine().instantiate(ui::SharedUiTemplates::tutorialHand(), under);
}

template <class Build>
std::array<platform::ObjectTemplate, kHouseItemCount> perItem(const char* prefix,
                                                              const char* suffix, Build build) {
    auto made = [&](HouseItem item) {
        // The inner lambda copies build and item because the template keeps it after this function
        // returns. Prefix "Pregame" and item name "Book" give a template called "PregameBook".
        return platform::ObjectTemplate(
            std::string(prefix) + std::string(houseItemName(item)) + suffix,
            [build, item](SceneObject& root) { build(root, item); });
    };
    // The order must match the numbers of HouseItem, which indexOf() relies on; two entries
    // swapped would hand out the wrong icons.
    return {made(HouseItem::Book),  made(HouseItem::Butterfly), made(HouseItem::Frog),
            made(HouseItem::Ghost), made(HouseItem::Scarf),     made(HouseItem::Scissors),
            made(HouseItem::Socks)};
}

// Item numbers start at 1 and the array at 0, so 3 becomes 2. A number below 1 or above
// kHouseItemCount falls back to 0, the Book entry, instead of reading outside the array.
std::size_t indexOf(HouseItem item) {
    const int value = static_cast<int>(item);
    return value >= 1 && value <= kHouseItemCount ? static_cast<std::size_t>(value - 1) : 0;
}

}  // namespace

const platform::ObjectTemplate& HouseTemplates::slot(HouseItem item) {
    static const auto slots = perItem("", "GUI", buildSlot);
    return slots[indexOf(item)];
}

const platform::ObjectTemplate& HouseTemplates::pregameIcon(HouseItem item) {
    static const auto icons = perItem("Pregame", "", buildPregameIcon);
    return icons[indexOf(item)];
}

const platform::ObjectTemplate& HouseTemplates::collectedIcon() {
    static const platform::ObjectTemplate icon("OnItemCollected", buildCollectedIcon);
    return icon;
}

const platform::ObjectTemplate& HouseTemplates::tutorialHand() {
    static const platform::ObjectTemplate hand("TutorialHandPrefab", buildTutorialHand);
    return hand;
}

}  // namespace house
