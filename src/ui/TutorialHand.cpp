/*
 * Drives the hand in one of two ways, chosen by the index given to Init. Index 0 runs a timed
 * chain in code: a delay, a move to the parent item, a press, a ride to the hero, a release, a
 * fade and the end of the object. Indices 1 to 3 set off a gesture of the animation controller,
 * which can call back the operations registered in onCreate. The delayed steps hold a Ref to the
 * component and test it first, because the hand may be destroyed in between.
 */
#include "ui/TutorialHand.h"

#include <string_view>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/animation/AnimationController.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "services/Timing.h"
#include "ui/HeroProvider.h"

namespace ui {
namespace {

// Searches the components of the object tagged MainCamera for one that implements HeroProvider.
// Null means no such camera or no such component; Init then leaves pemmo as it was, and
// carryToHero does nothing if that is empty.
HeroProvider* heroProvider(platform::Engine& engine) {
    platform::SceneObject* camera = engine.findWithTag("MainCamera");
    if (camera == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < camera->componentCount(); ++i) {
        if (auto* provider = dynamic_cast<HeroProvider*>(&camera->component(i))) {
            return provider;
        }
    }
    return nullptr;
}

}  // namespace

void TutorialHand::onCreate() {
    if (auto* controller = object().getComponent<platform::AnimationController>()) {
        // The controller knows the steps by these strings, so a method renamed in C++ has to keep
        // its string here.
        controller->addOperation("ShowPressedSprite", *this, &TutorialHand::ShowPressedSprite);
        controller->addOperation("ShowReleasedSprite", *this, &TutorialHand::ShowReleasedSprite);
        controller->addOperation("TutorialHandMoveToBox", *this,
                                 &TutorialHand::TutorialHandMoveToBox);
    }
}

void TutorialHand::setTrigger(const char* name) {
    if (auto* controller = object().getComponent<platform::AnimationController>()) {
        // A hand frozen by an earlier gesture moves again for a new one.
        controller->setEnabled(true);
        controller->setTrigger(name);
        // Leaves one of the four flags true: for "book" the other three are cleared. The
        // string_view makes this a comparison of text; two plain char pointers would compare
        // addresses.
        for (const char* gesture : {"chasing", "book", "houseMoveObjects", "houseOpenDoors"}) {
            controller->setBool(gesture, std::string_view(gesture) == name);
        }
    }
}

void TutorialHand::Init(int modeIndex) {
    gameModeIndex = modeIndex;
    switch (modeIndex) {
        case 0: {
            gameMode = GameMode::Chasing;
            setTrigger("chasing");
            if (HeroProvider* provider = heroProvider(engine())) {
                pemmo = platform::Ref<platform::SceneObject>(provider->GetPemmoObject());
            }
            // Remembered for MoveToItem, which runs 1.5 s later; the hand has to be a child of the
            // toy when Init is called.
            parentItem = platform::Ref<platform::SceneObject>(object().parent());
            transform().setLocalPosition({-0.2f, 4.0f, 0.0f});
            // The toy under the hand may be gone by then (tripped over and destroyed).
            services::Timing::Instance().CallAction(1.5f,
                                                    [self = platform::Ref<TutorialHand>(*this)] {
                                                        if (self) {
                                                            self->MoveToItem();
                                                        }
                                                    });
            break;
        }
        case 1:
            gameMode = GameMode::FlyingBook;
            setTrigger("book");
            break;
        case 2:
            gameMode = GameMode::HouseMoveObject;
            setTrigger("houseMoveObjects");
            break;
        case 3:
            gameMode = GameMode::HouseOpenDoors;
            setTrigger("houseOpenDoors");
            break;
        // An index outside 0 to 3 starts no gesture and leaves gameMode alone.
        default:
            break;
    }
}

void TutorialHand::MoveToItem() {
    platform::SceneObject* item = parentItem.get();
    if (item == nullptr) {
        return;
    }
    const platform::Ref<TutorialHand> self(*this);
    // The target is worked out once, here, so the hand does not follow a toy that moves during the
    // 0.6 s. A toy at (2, 0, 0) sends it to (1.8, -1.02, 0).
    auto gesture = platform::Tweens::sequence(engine());
    gesture
        ->append(platform::Tweens::move(
            object(), item->transform().position() + platform::Vec3{-0.2f, -1.02f, 0}, 0.6f))
        .appendInterval(0.1f)
        .appendCallback([self] {
            if (self) {
                self->ShowPressedSprite();
            }
        })
        .appendInterval(0.3f)
        .appendCallback([self] {
            if (self) {
                self->carryToHero();
            }
        });
}

void TutorialHand::carryToHero() {
    platform::SceneObject* hero = pemmo.get();
    if (hero == nullptr) {
        return;
    }
    // Must come before the localMove below, whose target is measured from the hero; as his child
    // the hand also follows him while he moves.
    object().setParent(hero, true);
    const platform::Ref<TutorialHand> self(*this);
    auto gesture = platform::Tweens::sequence(engine());
    gesture->append(platform::Tweens::localMove(object(), {0.58f, -1.04f, 0}, 0.6f))
        .appendInterval(0.15f)
        .appendCallback([self] {
            if (self) {
                self->ShowReleasedSprite();
            }
        })
        .appendInterval(0.3f);
    // Without a renderer the fade is left out, but the closing callback is still appended and
    // removes the hand.
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        gesture->append(platform::TweenTargets::fade(*renderer, 0.0f, 0.5f));
    }
    gesture->appendCallback([self] {
        if (self) {
            self->engine().destroy(self->object(), 1.0f);
        }
    });
}

void TutorialHand::ShowPressedSprite() {
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        renderer->setSprite(pressedSprite);
    }
}

void TutorialHand::ShowReleasedSprite() {
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        renderer->setSprite(nonpressedSprite);
    }
}

void TutorialHand::TutorialHandMoveToBox() {
    // Read before the controller is switched off and written back by the routine at the end of the
    // frame, which undoes a change made to the local position in between.
    const platform::Vec3 here = transform().localPosition();
    if (auto* controller = object().getComponent<platform::AnimationController>()) {
        controller->setEnabled(false);
    }
    startRoutine(holdPlaceUntilEndOfFrame(here));
}

// Takes the position by value: the coroutine goes on after its caller has returned, when a
// reference to the caller's local would dangle.
platform::Routine TutorialHand::holdPlaceUntilEndOfFrame(platform::Vec3 localPosition) {
    co_await platform::EndOfFrame{};
    transform().setLocalPosition(localPosition);
}

}  // namespace ui
