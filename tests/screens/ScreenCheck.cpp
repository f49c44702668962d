/*
 * Finds touch targets that are covered, crossed by other pictures or off the screen, by running
 * scenes in an engine and comparing boxes in screen pixels. looks starts one scene on fresh data,
 * takes it through the views from viewsOf and runs check in those not meant as pictures only.
 * check gathers elements, colliders and pictures in one walk and hands them to a Checker, which
 * collects the findings. report turns these into text, writeContactSheet into a picture with red
 * outlines. The sticker manager is one global instance, so looks resets it before and after its
 * run.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <system_error>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointerListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/DragHandler.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/PointerClickHandler.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollView.h"
#include "platform/toolkit/Text.h"
#include "scenes/CardFlipper.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"
#include "scenes/UiShowcase.h"
#include "services/DraggableComponent.h"
#include "services/VideoPlaybackScene.h"
#include "stickers/GamesTable.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/Menu.h"
#include "ui/SlideView.h"

namespace screens {
namespace {

using platform::SceneObject;
using platform::Vec2;

// Starts inside out, so the first point added sets both corners: (3, 4) gives min = max = (3, 4).
// Only add boxes that already hold a point, since the start values of an untouched one would
// stretch the result to 1e30.
struct Box {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    void add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void add(const Box& b) {
        add(b.min);
        add(b.max);
    }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool overlaps(const Box& o) const {
        // Strict, unlike contains: boxes that merely share an edge, such as 0 to 10 beside 10 to
        // 20, do not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Moved in from every side by that share of its size: round buttons fill the middle of
    // their rectangles, not the corners.
    Box inset(float share) const {
        // A share of 0.12 takes 12 from each side of a width of 100 and leaves 76. The share must
        // stay below 0.5, or min passes max.
        const Vec2 d = (max - min) * share;
        return {min + d, max - d};
    }
};

// Climbs from the object to its root and puts each parent's name in front, so a button two levels
// down reads "Root/Panel/Button".
std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

// The climb starts at the object itself, so an object counts as above itself. coveredAt needs
// this: a touch that lands on the element is no cover.
bool isAbove(const SceneObject& ancestor, const SceneObject& o) {
    for (const SceneObject* p = &o; p != nullptr; p = p->parent()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

// The bounds of the four corners: a turned rectangle gets the upright box around it, which is
// larger than the rectangle.
Box boxOf(const platform::RectTransform& rect) {
    Vec2 corners[4];
    platform::Canvas::screenCorners(rect, corners);
    Box b;
    for (const Vec2& c : corners) {
        b.add(c);
    }
    return b;
}

// Components are read in order and the first answer counts. Handlers are recognised by the
// interface they implement, so a new kind of control is checked without being listed here.
bool answersPointer(const SceneObject& o) {
    for (platform::Component* c : o.getComponents<platform::Component>()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* button = dynamic_cast<const platform::Button*>(c)) {
            if (!button->isInteractable()) {
                return false;  // greyed out: nothing to press
            }
        }
        if (dynamic_cast<platform::PointerDownHandler*>(c) != nullptr ||
            dynamic_cast<platform::PointerClickHandler*>(c) != nullptr ||
            dynamic_cast<platform::DragHandler*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

// One group with blocksRaycasts off, on the object or anywhere above it, is enough, even if a
// nearer group blocks. check leaves such elements out, as no touch is meant for them.
bool touchesPassThrough(const SceneObject& o) {
    for (const SceneObject* p = &o; p != nullptr; p = p->parent()) {
        if (const auto* group = p->getComponent<platform::CanvasGroup>();
            group != nullptr && !group->blocksRaycasts) {
            return true;
        }
    }
    return false;
}

// Drawn at all: active, with some colour left.
bool shows(const platform::Graphic& g) {
    // Each alpha is held against 0.3 by itself, not multiplied: a picture at 0.5 in a group at 0.5
    // counts as shown.
    if (!g.isActiveAndEnabled() || g.color().a < 0.3f) {
        return false;
    }
    for (const SceneObject* p = &g.object(); p != nullptr; p = p->parent()) {
        if (const auto* group = p->getComponent<platform::CanvasGroup>();
            group != nullptr && group->alpha < 0.3f) {
            return false;
        }
    }
    return true;
}

// The content a scroll view moves under its object, if it is one.
const SceneObject* scrolledContent(const SceneObject& o) {
    for (platform::Component* c : o.getComponents<platform::Component>()) {
        if (const auto* scroll = dynamic_cast<const platform::ScrollView*>(c);
            scroll != nullptr && scroll->content() != nullptr) {
            return &scroll->content()->object();
        }
    }
    return nullptr;
}

// The element and the pictures that belong to it, as drawn (a scroll view's pages are checked
// on their own).
Box drawnBox(const SceneObject& element) {
    // The element must have a RectTransform; check collects only elements that do.
    Box b = boxOf(*element.getComponent<platform::RectTransform>());
    // Null when the element scrolls nothing. No child's address equals null, so the loop then
    // leaves out inactive children only.
    const SceneObject* scrolled = scrolledContent(element);
    // A stack in place of recursion. The order of the visits does not matter, since the box only
    // grows.
    std::vector<const SceneObject*> todo{&element};
    while (!todo.empty()) {
        const SceneObject* o = todo.back();
        todo.pop_back();
        for (std::size_t i = 0; i < o->childCount(); ++i) {
            const SceneObject& child = o->child(i);
            // A child skipped here is not pushed, so everything below it is left out too.
            if (!child.activeInHierarchy() || &child == scrolled) {
                continue;
            }
            const auto* g = child.getComponent<platform::Graphic>();
            const auto* rect = child.getComponent<platform::RectTransform>();
            if (g != nullptr && rect != nullptr && shows(*g) &&
                dynamic_cast<const platform::Text*>(g) == nullptr) {
                b.add(boxOf(*rect));
            }
            // Pushed even if it did not widen the box: an object without a picture, or a text, may
            // have pictures below it.
            todo.push_back(&child);
        }
    }
    return b;
}

// The viewport an element scrolls in, when it lies on a scrolling page.
const platform::RectTransform* scrollViewportOf(const SceneObject& element) {
    // Starts at the parent, so a scroll view is not taken to scroll within itself. With nested
    // views the nearest one whose content holds the element wins.
    for (const SceneObject* p = element.parent(); p != nullptr; p = p->parent()) {
        for (platform::Component* c : p->getComponents<platform::Component>()) {
            const auto* scroll = dynamic_cast<const platform::ScrollView*>(c);
            // Lying under the scroll view's object is not enough: a button beside the content
            // stays put when the pages move, and must be checked as an ordinary one.
            if (scroll != nullptr && scroll->content() != nullptr &&
                isAbove(scroll->content()->object(), element)) {
                return scroll->viewport();
            }
        }
    }
    return nullptr;
}

// The state of one check. screen must be filled before checkElement or checkCollider runs: it
// starts inside out, and contains would turn down every point. Both methods add to findings
// through note, in the order they are called.
struct Checker {
    platform::Engine& engine;
    Box screen;
    std::vector<Finding> findings;

    // The box given here is the one that writeContactSheet outlines, so pass the part that shows
    // the problem.
    void note(const SceneObject& o, std::string problem, const Box& where) {
        findings.push_back({pathOf(o), std::move(problem), where.min, where.max});
    }

    // The screen starts at (0, 0), so the lower sides are held against zero. On a height of 800 a
    // box down to 800.5 passes and one down to 801 is noted.
    bool insideScreen(const Box& b) const {
        constexpr float kSlack = 0.5f;  // pixels of rounding
        return b.min.x >= -kSlack && b.min.y >= -kSlack && b.max.x <= screen.max.x + kSlack &&
               b.max.y <= screen.max.y + kSlack;
    }
    // One pixel may be missing on each side: on 1280 by 800, a box from (1, 1) to (1279, 799)
    // still covers the screen.
    bool coversScreen(const Box& b) const {
        return b.min.x <= 1.0f && b.min.y <= 1.0f && b.max.x >= screen.max.x - 1.0f &&
               b.max.y >= screen.max.y - 1.0f;
    }

    // What takes a touch at `point` when it is not `element` (or part of it); null when the
    // element does, or when a screen-wide shade holds every touch there (a pause screen).
    const SceneObject* coveredAt(const SceneObject& element, Vec2 point, bool& underShade) {
        SceneObject* top = platform::InterfaceEvents::of(engine).hitTest(point);
        if (top == nullptr || isAbove(element, *top)) {
            return nullptr;
        }
        // Two cases count as shade: the object hit is screen-wide itself, or it belongs to another
        // root that holds a shade, like a button on a pause screen. Within the element's own root
        // a smaller object remains a cover, even if that root has a shade.
        const auto* rect = top->getComponent<platform::RectTransform>();
        if ((rect != nullptr && coversScreen(boxOf(*rect))) ||
            (rootOf(*top) != rootOf(element) && holdsShade(*rootOf(*top)))) {
            underShade = true;
            return nullptr;
        }
        return top;
    }

    // The topmost parent stands for the layer: two objects are in the same layer when this returns
    // the same pointer.
    static const SceneObject* rootOf(const SceneObject& o) {
        const SceneObject* r = &o;
        while (r->parent() != nullptr) {
            r = r->parent();
        }
        return r;
    }
    // A screen-wide picture that takes touches (a pause screen's or a question's shade), under
    // the root: what it shows above that shade is a layer of its own.
    bool holdsShade(const SceneObject& root) {
        bool found = false;
        // A std::function, because the lambda has to call itself by name. Once found is set, the
        // remaining calls return at once.
        const std::function<void(const SceneObject&)> look = [&](const SceneObject& o) {
            // Stops at inactive objects, so the shade of a pause screen that is not open does not
            // count.
            if (found || !o.activeInHierarchy()) {
                return;
            }
            const auto* g = o.getComponent<platform::Graphic>();
            const auto* rect = o.getComponent<platform::RectTransform>();
            if (g != nullptr && g->raycastTarget() && rect != nullptr &&
                coversScreen(boxOf(*rect))) {
                found = true;
                return;
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                look(o.child(i));
            }
        };
        look(root);
        return found;
    }

    // Tries touches at five points, then compares the drawn box with the screen and the core of
    // the element with the other pictures. One element can give several findings: at most one
    // "outside", at most one "under", and an "across" for each picture that crosses it.
    void checkElement(const SceneObject& element,
                      const std::vector<const platform::Graphic*>& pictures) {
        const Box own = boxOf(*element.getComponent<platform::RectTransform>());
        if (own.empty()) {
            return;
        }
        if (const platform::RectTransform* viewport = scrollViewportOf(element)) {
            // The centre decides: a button cut by the viewport's edge is still checked while its
            // centre is in view.
            if (!boxOf(*viewport).contains(own.centre())) {
                return;  // on a page not in view: it comes in with a swipe
            }
        }
        bool underShade = false;
        const Vec2 c = own.centre();
        // A quarter of the size each way from the centre. A button of 200 by 80 around (500, 400)
        // is tried there and at (550, 420), (450, 380), (550, 380) and (450, 420), which keeps
        // clear of its corners.
        const Vec2 q = (own.max - own.min) * 0.25f;
        const Vec2 points[] = {c, c + q, c - q, {c.x + q.x, c.y - q.y}, {c.x - q.x, c.y + q.y}};
        const SceneObject* cover = nullptr;
        for (const Vec2 p : points) {
            // No touch can land off the screen, so such points tell nothing about a cover. An
            // element wholly outside is still noted below by its box.
            if (screen.contains(p)) {
                if (const SceneObject* found = coveredAt(element, p, underShade)) {
                    cover = found;
                    break;
                }
            }
        }
        // A cover found at any point outweighs the shade, so the element is reported even if other
        // points were shaded. Without one, the return also skips the "outside" and "across" tests.
        if (underShade && cover == nullptr) {
            return;  // behind a shade that holds every touch until it goes
        }
        // Pictures may reach beyond the element's own rectangle, so the screen test uses the drawn
        // box while the other findings use the rectangle.
        const Box drawn = drawnBox(element);
        if (!insideScreen(drawn)) {
            note(element, "outside the screen", drawn);
        }
        if (cover != nullptr) {
            note(element, "under " + pathOf(*cover), own);
        }
        // Takes 12 percent off each side: 200 by 80 becomes 152 by 60.8, so a neighbour that just
        // touches the rim is not reported.
        const Box core = own.inset(0.12f);
        for (const platform::Graphic* g : pictures) {
            const SceneObject& other = g->object();
            // Left out are the element's own parts, the panels it lies on and the cover already
            // noted as "under". For the rest the drawing order plays no part: a picture below the
            // element counts like one above it.
            if (isAbove(element, other) || isAbove(other, element) || &other == cover) {
                continue;
            }
            // The shade of the element's layer hides what lies under it.
            if (rootOf(other) != rootOf(element) && holdsShade(*rootOf(element))) {
                continue;
            }
            const Box b = boxOf(*other.getComponent<platform::RectTransform>());
            // Backgrounds and shades fill the screen and would otherwise be reported across every
            // element.
            if (coversScreen(b) || !core.overlaps(b)) {
                continue;
            }
            note(element, "across " + pathOf(other), own);
        }
    }

    // Asks the same of a collider in the world as checkElement does of an interface element, after
    // projecting its bounds through the camera. Touches are tried at the centre only.
    void checkCollider(const SceneObject& o, const platform::Camera& camera,
                       const std::vector<const platform::Graphic*>& pictures) {
        for (const platform::Collider2D* collider : o.getComponents<platform::Collider2D>()) {
            if (!collider->isActiveAndEnabled()) {
                continue;
            }
            const platform::Bounds2D b = collider->bounds();
            // The bounds are flat, so the object's own z supplies the depth that the projection
            // needs.
            const float depth = o.transform().position().z;
            Box box;
            // Two opposite corners are enough, and their order is free: Box::add sorts each axis,
            // so it does not matter which one ends up lower on the screen.
            box.add(camera.worldToScreenPoint({b.min.x, b.min.y, depth}).xy());
            box.add(camera.worldToScreenPoint({b.max.x, b.max.y, depth}).xy());
            if (!screen.contains(box.centre())) {
                continue;  // not come in yet
            }
            if (!insideScreen(box)) {
                note(o, "outside the screen", box);
            }
            const SceneObject* cover = nullptr;
            // hitTest knows interface objects, and the collider's object has no RectTransform, so
            // whatever is hit here lies over the collider and not within it.
            if (SceneObject* top = platform::InterfaceEvents::of(engine).hitTest(box.centre())) {
                const auto* rect = top->getComponent<platform::RectTransform>();
                if ((rect != nullptr && coversScreen(boxOf(*rect))) || holdsShade(*rootOf(*top))) {
                    // Skips the picture test for this collider; an "outside" finding noted above
                    // stands.
                    continue;  // behind a shade that holds every touch (a pause screen)
                }
                cover = top;
                note(o, "under " + pathOf(*top), box);
            }
            const Box core = box.inset(0.12f);
            for (const platform::Graphic* g : pictures) {
                const Box picture = boxOf(*g->object().getComponent<platform::RectTransform>());
                // The cover is left out because it has its "under" finding already.
                if (&g->object() != cover && !coversScreen(picture) && core.overlaps(picture)) {
                    note(o, "across " + pathOf(g->object()), box);
                }
            }
        }
    }
};

// Tells things to press from colliders that only serve the physics. A DraggableComponent counts
// even while disabled, whereas a PointerListener must be enabled.
bool pressableCollider(const SceneObject& o) {
    if (o.getComponent<services::DraggableComponent>() != nullptr) {
        return true;
    }
    for (platform::Component* c : o.getComponents<platform::Component>()) {
        if (c->isActiveAndEnabled() && dynamic_cast<platform::PointerListener*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

platform::EngineConfig configFor(const std::filesystem::path& assets,
                                 const std::filesystem::path& data, int width, int height) {
    platform::EngineConfig c;
    c.screenWidth = width;
    c.screenHeight = height;
    c.assetDir = assets;
    c.dataDir = data;
    return c;
}

// Steps of a sixtieth of a second, so frame counts in a View read as time: 120 frames are two
// seconds of game time and 540 are nine.
void frames(platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.step(1.0f / 60.0f);
    }
}

}  // namespace

// Judges the engine as it stands, without stepping it. The walk only collects, and the tests come
// after it, because each element has to be compared with pictures that the walk may meet later.
std::vector<Finding> ScreenCheck::check(platform::Engine& engine) {
    Checker checker{engine, {}, {}};
    // The two corners turn the inside-out box into the screen, for example (0, 0) to (1280, 800).
    checker.screen.add({0, 0});
    checker.screen.add(
        {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())});
    std::vector<const SceneObject*> elements;
    std::vector<const SceneObject*> colliders;
    std::vector<const platform::Graphic*> pictures;
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        // An object with a RectTransform is judged as interface alone; the collider branch is for
        // objects of the world.
        if (o.getComponent<platform::RectTransform>() != nullptr) {
            if (answersPointer(o) && !touchesPassThrough(o)) {
                elements.push_back(&o);
            }
            // Asked apart from the touch test above: a picture that takes no touch can still lie
            // across a button.
            const auto* g = o.getComponent<platform::Graphic>();
            if (g != nullptr && shows(*g) && dynamic_cast<const platform::Text*>(g) == nullptr) {
                pictures.push_back(g);
            }
        } else if (o.getComponent<platform::Collider2D>() != nullptr && pressableCollider(o)) {
            colliders.push_back(&o);
        }
    });
    for (const SceneObject* element : elements) {
        checker.checkElement(*element, pictures);
    }
    // The main camera, or else the first one. Without a camera the colliders have no place on the
    // screen, and only the interface is checked.
    const platform::Camera* camera = platform::Camera::main(engine);
    if (camera == nullptr) {
        camera = platform::Camera::first(engine);
    }
    if (camera != nullptr) {
        for (const SceneObject* o : colliders) {
            checker.checkCollider(*o, *camera, pictures);
        }
    }
    return checker.findings;
}

// The views form a sequence, not a set of separate starts: looks reaches each from the state the
// one before left. "parent check passed" therefore has to follow "parent check", which opens the
// question it answers. A View holds a name, an optional action, the frames to wait after it and
// whether it is for pictures only.
std::vector<View> ScreenCheck::viewsOf(std::string_view scene) {
    const View opened{"opened", {}, 20, false};
    if (scene == scenes::SceneNames::GameSelectionMenu) {
        std::vector<View> views;
        for (int page = 0; page < 5; ++page) {
            // page is captured by value, because the action is called after this loop has ended.
            views.push_back({"page " + std::to_string(page),
                             [page](platform::Engine& engine) {
                                 // If there is no slide view the action does nothing, and the view
                                 // is looked at as the scene stands.
                                 if (auto* slides = engine.findObjectOfType<ui::SlideView>()) {
                                     slides->GoToPage(page, false, true);
                                 }
                             },
                             20, false});
        }
        views.push_back({"card turned",
                         [](platform::Engine& engine) {
                             if (auto* flipper = engine.findObjectOfType<scenes::CardFlipper>()) {
                                 flipper->Toggle();
                             }
                         },
                         40, false});
        return views;
    }
    if (scene == scenes::SceneNames::VideoPlaybackScene) {
        return {{"intro", {}, 120, false}};
    }
    if (scene == scenes::UiShowcase::kName) {
        // The reward popup as the sticker flies.
        return {opened, {"reward", {}, 540, true}};
    }
    if (scene == scenes::SceneNames::SettingsMenu) {
        // The grown-ups' check over the settings, asking and, after two fingers' hold, answered.
        return {opened,
                {"parent check",
                 [](platform::Engine& engine) {
                     if (auto* menu = engine.findObjectOfType<ui::Menu>()) {
                         menu->ResetProgress();
                     }
                 },
                 10, false},
                {"parent check passed",
                 [](platform::Engine& engine) {
                     const auto w = static_cast<float>(engine.screenWidth());
                     const auto h = static_cast<float>(engine.screenHeight());
                     // Two pointers, 0 and 1, go down at a tenth and nine tenths of the width:
                     // (128, 720) and (1152, 720) on 1280 by 800. No release is queued, so they
                     // stay down through the 130 frames that follow, a little over two seconds.
                     engine.input().queue({platform::PointerPhase::Down, 0, {w * 0.1f, h * 0.9f}});
                     engine.input().queue({platform::PointerPhase::Down, 1, {w * 0.9f, h * 0.9f}});
                 },
                 130, false}};
    }
    // A scene listed in the games table also gets a paused view, so a game added there is covered
    // without a change here. Scenes not matched at all are looked at once, as opened.
    for (const auto& game : stickers::GamesTable::kGames) {
        if (scene == game.scene) {
            return {opened,
                    {"paused",
                     [](platform::Engine& engine) {
                         if (auto* s = engine.findObjectOfType<ui::GameScreen>()) {
                             s->PauseGame();
                         }
                     },
                     25, false}};
        }
    }
    return {opened};
}

// Each call starts from an emptied data folder and an engine of its own, so the result depends on
// the scene and size given and not on earlier calls.
std::vector<Look> ScreenCheck::looks(const std::filesystem::path& assets,
                                     const std::filesystem::path& scratch, std::string_view scene,
                                     int width, int height, bool pictures) {
    const std::filesystem::path data = scratch / "data";
    std::error_code ec;
    // Deletes everything under scratch/data, so that no saved progress of an earlier run shows. Do
    // not pass a folder whose data must be kept.
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    // These statics outlive an engine, so what a previous run left in them is cleared before the
    // new engine starts.
    stickers::StickersManager::resetInstance();
    services::VideoPlaybackScene::nextVideoToPlay.reset();
    services::VideoPlaybackScene::sceneAfterVideoEnd.reset();
    // The video scene takes its video and the scene after it from these two, so they must be set
    // before it starts. The first game's intro serves as the example.
    if (scene == scenes::SceneNames::VideoPlaybackScene) {
        const auto& first = stickers::GamesTable::kGames.front();
        services::VideoPlaybackScene::nextVideoToPlay = std::string(first.introVideo);
        services::VideoPlaybackScene::sceneAfterVideoEnd = std::string(first.scene);
    }
    std::vector<Look> result;
    {
        // The engine lives in this block only: it has gone by the time the sticker manager is
        // reset below, while the looks live on in result.
        platform::Engine engine(configFor(assets, data, width, height));
        // Scenes are started by name, so they have to be registered before startScene.
        scenes::SceneCatalog::registerAll(engine.scenes());
        platform::Renderer& renderer = platform::Renderer::of(engine);
        // A child who has played a little: a sticker of every game waits in the album, so the
        // badges and the stickers won show.
        auto& album = stickers::StickersManager::Instance();
        for (const auto& game : stickers::GamesTable::kGames) {
            const auto stickersOfGame = album.StickersForGame(game.game);
            if (!stickersOfGame.empty()) {
                album.IncreaseStickerAmount(stickersOfGame.front().name);
            }
        }
        engine.startScene(scene);
        frames(engine, 10);
        for (const View& view : viewsOf(scene)) {
            // Skips the action and the waiting too, so no later view may build on a picture-only
            // one. The showcase has its reward view last.
            if (view.pictureOnly && !pictures) {
                continue;
            }
            if (view.reach) {
                view.reach(engine);
            }
            frames(engine, view.frames);
            Look look{std::string(scene), view.name, width, height, {}, nullptr};
            // A picture-only view keeps an empty list of findings, which here means not checked.
            if (!view.pictureOnly) {
                look.findings = check(engine);
            }
            if (pictures) {
                std::string error;
                look.picture = platform::Screenshot::capture(renderer.drawList(), error);
            }
            result.push_back(std::move(look));
        }
    }
    stickers::StickersManager::resetInstance();
    return result;
}

namespace {

// Box filter from one picture into a rectangle of another.
void shrinkInto(const platform::Texture& from, platform::Texture& into, int x0, int y0, int w,
                int h) {
    const auto& src = from.pixels();
    auto& dst = into.editPixels();
    // Source pixels for each target pixel. From a height of 800 to 270, sy is about 2.96, so
    // target row 1 averages source rows 2, 3 and 4. The target rectangle must lie within the
    // texture, as the writes below are not clipped.
    const double sx = static_cast<double>(from.width()) / w;
    const double sy = static_cast<double>(from.height()) / h;
    for (int y = 0; y < h; ++y) {
        const int fy0 = static_cast<int>(y * sy);
        // At least one source row, also when enlarging: from 100 rows to 270, target row 0 would
        // otherwise span 0 to 0 and average nothing.
        const int fy1 = std::max(fy0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            const int fx0 = static_cast<int>(x * sx);
            const int fx1 = std::max(fx0 + 1, static_cast<int>((x + 1) * sx));
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned n = 0;
            for (int fy = fy0; fy < fy1 && fy < from.height(); ++fy) {
                for (int fx = fx0; fx < fx1 && fx < from.width(); ++fx) {
                    const std::size_t i = (static_cast<std::size_t>(fy) * from.width() + fx) * 4;
                    for (int k = 0; k < 4; ++k) {
                        sum[k] += src[i + k];
                    }
                    ++n;
                }
            }
            const std::size_t o = (static_cast<std::size_t>(y0 + y) * into.width() + (x0 + x)) * 4;
            for (int k = 0; k < 3; ++k) {
                // n stays zero if the source range lies past the picture's edge; the test keeps
                // that from dividing by zero and gives black.
                dst[o + k] = static_cast<std::uint8_t>(n > 0 ? sum[k] / n : 0);
            }
            dst[o + 3] = 255;
        }
    }
}

// Clipped to the texture on all sides. A width or height of zero or less fills nothing.
void fillRect(platform::Texture& into, int x0, int y0, int w, int h, platform::Color c) {
    auto& dst = into.editPixels();
    for (int y = std::max(0, y0); y < std::min(into.height(), y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(into.width(), x0 + w); ++x) {
            const std::size_t o = (static_cast<std::size_t>(y) * into.width() + x) * 4;
            // The channels must lie between 0 and 1, which map to 0 and 255.
            dst[o] = static_cast<std::uint8_t>(c.r * 255);
            dst[o + 1] = static_cast<std::uint8_t>(c.g * 255);
            dst[o + 2] = static_cast<std::uint8_t>(c.b * 255);
            dst[o + 3] = 255;
        }
    }
}

// The lines lie inside the rectangle, so the outline does not reach beyond it. Below six pixels
// opposite lines run into each other, hence the minimum size in writeContactSheet.
void outline(platform::Texture& into, int x0, int y0, int w, int h, platform::Color c) {
    constexpr int kLine = 3;
    fillRect(into, x0, y0, w, kLine, c);
    fillRect(into, x0, y0 + h - kLine, w, kLine, c);
    fillRect(into, x0, y0, kLine, h, c);
    fillRect(into, x0 + w - kLine, y0, kLine, h, c);
}

// White text (from the font module) drawn in ink.
void label(platform::Texture& into, const platform::Texture& text, int x0, int y0) {
    auto& dst = into.editPixels();
    const auto& src = text.pixels();
    for (int y = 0; y < text.height() && y0 + y < into.height(); ++y) {
        for (int x = 0; x < text.width() && x0 + x < into.width(); ++x) {
            // The text's alpha is the share of ink: at 0.5 a sheet value of 236 becomes 118 + 20 =
            // 138. Only the right and bottom edges are clipped, so x0 and y0 must not be negative.
            const float a = src[(static_cast<std::size_t>(y) * text.width() + x) * 4 + 3] / 255.0f;
            const std::size_t o = (static_cast<std::size_t>(y0 + y) * into.width() + (x0 + x)) * 4;
            for (int k = 0; k < 3; ++k) {
                dst[o + k] = static_cast<std::uint8_t>(dst[o + k] * (1.0f - a) + 40 * a);
            }
        }
    }
}

}  // namespace

// Lays the looks out with a row for each view name and a column for each entry of kSizes. Cells
// are chosen by view and size alone, so pass the looks of one scene: a second scene's "opened"
// would be drawn over the first's.
bool ScreenCheck::writeContactSheet(const std::vector<Look>& looks,
                                    const std::filesystem::path& file, std::string& error) {
    constexpr int kThumbHeight = 270;
    constexpr int kGap = 16;
    constexpr int kLabel = 44;
    std::vector<std::string> views;
    for (const Look& l : looks) {
        // Keeps the order of first appearance, so the rows follow the sequence of the views.
        if (std::find(views.begin(), views.end(), l.view) == views.end()) {
            views.push_back(l.view);
        }
    }
    std::vector<int> columnX;
    int width = kGap;
    for (const auto& [w, h] : kSizes) {
        columnX.push_back(width);
        // Each column is as wide as its thumbnail: 1280 by 800 gives 432 pixels plus the gap, 448.
        // The rounding must match that of w below, or thumbnails would not fit their columns.
        width += static_cast<int>(std::lround(static_cast<double>(w) * kThumbHeight / h)) + kGap;
    }
    const int rowHeight = kLabel + kThumbHeight + kGap;
    // A row takes 44 + 270 + 16 = 330 pixels, so two views make a sheet 676 high.
    const int height = kGap + static_cast<int>(views.size()) * rowHeight;
    platform::Texture sheet(width, height);
    sheet.clear(platform::Color::fromBytes(236, 232, 226));

    // A throw-away engine for the font.
    platform::EngineConfig config;
    platform::Engine engine(config);
    auto& fonts = platform::Fonts::of(engine);
    for (const Look& l : looks) {
        const auto row =
            static_cast<int>(std::find(views.begin(), views.end(), l.view) - views.begin());
        std::size_t column = 0;
        while (column < kSizes.size() &&
               (kSizes[column].first != l.width || kSizes[column].second != l.height)) {
            ++column;
        }
        // A size that is not in kSizes has no column, and a look without a picture has nothing to
        // draw; both are passed over.
        if (column == kSizes.size() || !l.picture) {
            continue;
        }
        const int x = columnX[column];
        const int y = kGap + row * rowHeight + kLabel;
        const int w =
            static_cast<int>(std::lround(static_cast<double>(l.width) * kThumbHeight / l.height));
        shrinkInto(*l.picture, sheet, x, y, w, kThumbHeight);
        // Findings are in screen pixels. At a height of 800 the factor is 0.3375, so x = 400 lands
        // 135 pixels into the thumbnail.
        const double k = static_cast<double>(kThumbHeight) / l.height;
        for (const Finding& f : l.findings) {
            const int fx = x + static_cast<int>(std::floor(std::max(0.0f, f.min.x) * k));
            const int fy = y + static_cast<int>(std::floor(std::max(0.0f, f.min.y) * k));
            // At least six pixels, so that even a tiny element gets a visible outline; the call
            // below then cuts it at the thumbnail's right and bottom edges.
            const int fw = std::max(6, static_cast<int>(std::ceil((f.max.x - f.min.x) * k)));
            const int fh = std::max(6, static_cast<int>(std::ceil((f.max.y - f.min.y) * k)));
            outline(sheet, fx, fy, std::min(fw, x + w - fx), std::min(fh, y + kThumbHeight - fy),
                    platform::Color::fromBytes(230, 30, 30));
        }
        std::string caption =
            l.view + ", " + std::to_string(l.width) + "x" + std::to_string(l.height);
        if (!l.findings.empty()) {
            caption += ": " + std::to_string(l.findings.size()) + " problem" +
                       (l.findings.size() == 1 ? "" : "s");
        }
        // A caption that cannot be made is left out and the thumbnail stays.
        if (auto text = fonts.text(caption, 18)) {
            label(sheet, *text, x, y - kLabel + 10);
        }
    }
    std::error_code ec;
    // writePng needs the folder to exist. With the error code this call does not throw for a
    // folder that cannot be made; the caller learns the outcome from writePng's result and error.
    std::filesystem::create_directories(file.parent_path(), ec);
    return platform::Screenshot::writePng(sheet, file, error);
}

// One line for each finding, with scene, view, size, element path and problem. Looks without
// findings add nothing, so an empty string means that no problem was found.
std::string ScreenCheck::report(const std::vector<Look>& looks) {
    std::ostringstream out;
    for (const Look& l : looks) {
        for (const Finding& f : l.findings) {
            out << l.scene << " " << l.view << " " << l.width << "x" << l.height << ": "
                << f.element << ": " << f.problem << "\n";
        }
    }
    return out.str();
}

}  // namespace screens
