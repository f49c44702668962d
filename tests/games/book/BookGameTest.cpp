/*
 * Plays the Book game's scene through BookGameDriver and checks its rules for letters, levels and
 * stickers, the hero's states, the raven, the pause and the tutorial hand. A test puts the book,
 * the hero or a letter where a contact should happen, lets frames pass and reads the game's state
 * back. SetState takes effect at once, but contacts need physics steps, which moveBookTo and
 * collect provide by running frames themselves. Each test builds its own driver, which starts the
 * scene anew with a fixed random seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookGameDriver.h"
#include "games/book/PaperSpawner.h"
#include "games/book/SpawnerItems.h"
#include "games/book/Stool.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "services/SoundEffectNames.h"
#include "ui/GameScreen.h"

namespace {

using book::FlyingbookGame;
using State = book::FlyingbookState;

// Objects under a switched-off parent do not count, because activity is asked through the
// hierarchy. Matching the start of the name also finds objects with something added after it.
bool anyActive(platform::Engine& engine, std::string_view prefix) {
    bool found = false;
    engine.forEachObject([&](platform::SceneObject& o) {
        found = found || (o.activeInHierarchy() && o.name().starts_with(prefix));
    });
    return found;
}

// Puts the hero on the track at x in a state, the book far away up on the left.
void placeHero(BookGameDriver& d, float x, State state) {
    FlyingbookGame& g = d.game();
    // Stopped first, so that a wait or scratch already under way does not replace the state set
    // below.
    g.StopWaitOrScratchTimer();
    platform::Vec3 p = g.pemmo->transform().position();
    p.x = x;
    g.pemmo->transform().setPosition(p);
    g.SetState(state);
    // This also runs two frames, so the game has already reacted to the new place and state when
    // placeHero returns. With the book this far off, no catch gets in the way.
    d.moveBookTo({-7.0f, 2.6f, 0});
}

TEST(BookGame, LevelZeroIsTheBookAloneAndThreeAsWinTheFirstSticker) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    EXPECT_EQ(g.Difficulty(), 0);
    EXPECT_FALSE(g.pemmo->activeSelf()) << "no hero at level 0";
    EXPECT_FALSE(g.raven->object().activeSelf()) << "no raven at level 0";
    EXPECT_EQ(g.AvailableSymbols, (std::vector<char>{'A', 'A'}));

    d.collect('A', 2);
    // Two of the three letters are in, one short of the award; the sticker count must still be 0
    // here.
    EXPECT_EQ(g.SymbolsCollectedCount(), 2);
    EXPECT_EQ(d.amount("book-star"), 0);
    d.collect('A');
    EXPECT_EQ(d.amount("book-star"), 2) << "the first award counts twice, saved at once";
    EXPECT_TRUE(g.IsShowingRewardPopup());
    EXPECT_TRUE(g.isCollectingDisabled);
    EXPECT_TRUE(g.raven->preventBookCatching);

    // Beside the popup the hidden hero starts nothing that would cut into his run-in later.
    d.seconds(1.5f);
    EXPECT_EQ(g.CurrentState(), State::None);
    EXPECT_FALSE(g.IsPemmoWaiting());

    // Waits for at most the driver's default of 1200 frames, 20 s at its 60 frames a second.
    ASSERT_TRUE(d.until([&] { return !g.IsShowingRewardPopup(); }));
    EXPECT_EQ(g.Difficulty(), 1);
    EXPECT_EQ(g.CurrentSymbolToCollect(), 'B');
    EXPECT_EQ(g.AvailableSymbols, (std::vector<char>{'A', 'B', 'B'}));
    ASSERT_TRUE(g.pemmo->activeSelf());
    // The run-in: in from the left, then a prowl, then the chase.
    const float startX = g.pemmo->transform().position().x;
    d.seconds(0.5f);
    EXPECT_EQ(g.CurrentState(), State::RunRight);
    EXPECT_GT(g.pemmo->transform().position().x, startX + 1.0f);
    EXPECT_TRUE(g.IsPreventBookCatching()) << "nobody catches the book during the run-in";
    // Together with the half second above this is 1.1 s into the run-in, when the run has given
    // way to the prowl.
    d.seconds(0.6f);
    EXPECT_EQ(g.CurrentState(), State::ProwlingRight);
    EXPECT_EQ(d.hero().CurrentAnimationName(), "pemmo-prowl-right");
    ASSERT_TRUE(d.until([&] { return !g.IsPreventBookCatching(); }, 120));
    // Several states are accepted because the chase may set out either way, and a change to the
    // left passes through TurnLeft before RunLeft.
    EXPECT_TRUE(g.CurrentState() == State::RunLeft || g.CurrentState() == State::TurnLeft ||
                g.CurrentState() == State::RunRight)
        << static_cast<int>(g.CurrentState());
}

TEST(BookGame, AWrongLetterIsPickedUpButDoesNotCount) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    // A Ref can still be asked after its object is destroyed and is then false; a plain reference
    // would dangle.
    const platform::Ref<platform::SceneObject> letter(d.letterAtBook('B'));
    d.frames(3);
    EXPECT_FALSE(letter) << "the book took it";
    EXPECT_EQ(g.SymbolsCollectedCount(), 0);
    EXPECT_TRUE(anyActive(d.engine, "FXWrongPaperCollected"));
    EXPECT_FALSE(anyActive(d.engine, "FXPaperCollected"));
    d.collect('A');
    EXPECT_EQ(g.SymbolsCollectedCount(), 1);
    EXPECT_TRUE(anyActive(d.engine, "FXPaperCollected"));
}

TEST(BookGame, AnOwnedStickerMovesOnAtOnceWithoutPopup) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    stickers::StickersManager::Instance().IncreaseStickerAmount("book-star");
    d.collect('A', 3);
    // From 1 to 2: a sticker already owned goes up by one, while a first award takes it from 0 to
    // 2.
    EXPECT_EQ(d.amount("book-star"), 2) << "one more";
    EXPECT_FALSE(g.IsShowingRewardPopup());
    EXPECT_EQ(g.Difficulty(), 1);
}

TEST(BookGame, ACatchAtThreeOfFourLosesTheLettersButNotTheLevel) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    // Owning the sticker skips the popup, so three As lead straight to level 1.
    stickers::StickersManager::Instance().IncreaseStickerAmount("book-star");
    d.collect('A', 3);
    ASSERT_EQ(g.Difficulty(), 1);
    ASSERT_TRUE(d.until([&] { return !g.IsPreventBookCatching(); }, 300)) << "run-in over";
    // Keeps the book up and away from the hero while the three letters come in.
    d.moveBookTo({2.0f, 2.5f, 0});
    d.collect('B', 3);
    ASSERT_EQ(g.SymbolsCollectedCount(), 3);

    g.StopWaitOrScratchTimer();
    platform::Vec3 heroAt = g.pemmo->transform().position();
    heroAt.x = 0;
    g.pemmo->transform().setPosition(heroAt);
    // The direction is set before the book arrives, since the catch follows it: running right
    // gives CatchRight. The book is then put 0.3 to his right and 0.4 above him, and the two
    // frames of moveBookTo make the contact.
    g.SetState(State::RunRight);
    d.moveBookTo(heroAt + platform::Vec3{0.3f, 0.4f, 0});
    EXPECT_TRUE(g.IsBookCaught());
    EXPECT_EQ(g.CurrentState(), State::CatchRight);
    EXPECT_FALSE(g.workbookObject->activeSelf()) << "the book is in his paws";
    EXPECT_EQ(g.SymbolsCollectedCount(), 0);
    EXPECT_EQ(g.Difficulty(), 1);

    // 1.5 s after the catch jump he lets it go and prowls on; he never runs in again.
    d.seconds(2.5f);
    EXPECT_TRUE(g.workbookObject->activeSelf());
    EXPECT_FALSE(g.IsBookCaught());
    // A new run-in would have begun on the left, so a place within half a unit of the catch shows
    // there was none.
    EXPECT_NEAR(g.pemmo->transform().position().x, heroAt.x, 0.5f);
    EXPECT_TRUE(g.CurrentState() == State::ProwlingRight || g.CurrentState() == State::ScratchRight)
        << static_cast<int>(g.CurrentState());
}

TEST(BookGame, TheRightEdgeOfTheTrackStopsAndPutsHimBack) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    // Goes straight to a level that has the hero, without collecting letters.
    g.SetDifficulty(2, false);
    placeHero(d, 5.4f, State::RunRight);
    EXPECT_TRUE(g.IsPemmoWaiting()) << "beyond 5.3 running right he stops to idle";
    EXPECT_TRUE(FlyingbookGame::IsWaiting(g.CurrentState())) << static_cast<int>(g.CurrentState());

    // In State::None he does not run, so a changed position is the work of the edge rule: 6.8
    // becomes 5.1, while 6.6, still inside the limit of 6.7, stays.
    placeHero(d, 6.8f, State::None);
    EXPECT_FLOAT_EQ(g.pemmo->transform().position().x, 5.1f) << "beyond 6.7 he is put back";
    placeHero(d, 6.6f, State::None);
    EXPECT_FLOAT_EQ(g.pemmo->transform().position().x, 6.6f);
}

TEST(BookGame, LevelNineAsksForElevenAs) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(9, false);
    EXPECT_EQ(g.AvailableSymbols, (std::vector<char>{'A', 'A'}));
    EXPECT_EQ(g.CurrentSymbolToCollect(), 'A');
    // Ten letters, one short of what this level asks for. It wants the same letter as level 0,
    // where three are enough.
    d.collect('A', 10);
    EXPECT_EQ(g.SymbolsCollectedCount(), 10);
    EXPECT_EQ(d.amount("book-star"), 0);
    d.collect('A');
    EXPECT_EQ(d.amount("book-star"), 2) << "level 9 awards the first sticker again";
}

TEST(BookGame, HeJumpsAtTheBookOverheadAndCatchesIt) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    d.seconds(1.6f);  // past the first jump's cool-down
    placeHero(d, 0.0f, State::None);
    // Set only now because placeHero runs two frames; had he been running during them, he would no
    // longer be at 0 when the book appears above him.
    g.SetState(State::RunRight);
    d.moveBookTo({0.15f, 0.35f, 0});
    EXPECT_EQ(g.CurrentState(), State::JumpingRight) << "the book is right above him";
    // 40 frames are two thirds of a second, so the jump already under way has to make the catch.
    ASSERT_TRUE(d.until([&] { return g.IsBookCaught(); }, 40)) << "his jump reaches it";
    EXPECT_EQ(g.CurrentState(), State::CatchRight);
}

TEST(BookGame, TurningCannotBeInterrupted) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    placeHero(d, 0.0f, State::RunRight);
    // He is running right, so the request to run left first gives the turn.
    g.SetState(State::RunLeft);
    ASSERT_EQ(g.CurrentState(), State::TurnLeft);
    // No frame passes between the requests, so it is SetState itself that must refuse them, and
    // not a later update.
    for (State asked : {State::JumpingLeft, State::CatchLeft, State::RunRight, State::Wait}) {
        g.SetState(asked);
        EXPECT_EQ(g.CurrentState(), State::TurnLeft) << static_cast<int>(asked);
    }
    EXPECT_TRUE(g.workbookObject->activeSelf()) << "no catch started";
    // Once the turn is over he runs left, as asked before it began; the RunRight asked for during
    // the turn was dropped, not kept for later.
    d.seconds(0.4f);
    EXPECT_EQ(g.CurrentState(), State::RunLeft);
    EXPECT_EQ(d.hero().CurrentAnimationName(), "pemmo-run-left");
}

TEST(BookGame, AStoolStillAppearingIsIgnoredAndAReadyOneIsClimbed) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    // Keeps the spawner from adding items of its own, so that he meets the stools made by this
    // test.
    g.SpawnerItems->StopSpawningItems();
    placeHero(d, 0.0f, State::None);
    platform::SceneObject& early = d.engine.instantiate(book::BookTemplates::stool());
    early.transform().setPosition({0.0f, -2.58f, 0});
    // A third of a second is too short for the stool to be ready, though he stands right at it.
    d.frames(20);
    EXPECT_EQ(g.CurrentState(), State::None) << "the stool is still appearing";

    const platform::Ref<platform::SceneObject> ready(
        d.engine.instantiate(book::BookTemplates::stool()));
    // Three units away from him, so he does not touch it during the second it is given to finish
    // appearing.
    ready->transform().setPosition({3.0f, -2.58f, 0});
    d.seconds(1.0f);
    placeHero(d, 3.0f, State::None);
    EXPECT_EQ(g.CurrentState(), State::BalanceRight);
    EXPECT_FALSE(ready) << "the climb takes the stool away (his frames show it)";
    EXPECT_EQ(d.hero().CurrentAnimationName(), "pemmo-balance-right");

    // A ball during the balance: the trip cuts the stool chain off cleanly and he gets up and
    // runs again.
    ASSERT_TRUE(d.until([&] { return g.CurrentState() == State::Balance; }, 120));
    platform::SceneObject& ball = d.engine.instantiate(book::BookTemplates::ball());
    // The ball is far from him because the trip is started by the direct call below and not by a
    // contact.
    ball.transform().setPosition({-5.0f, -2.58f, 0});
    g.StartBallProcedure(ball);
    EXPECT_EQ(g.CurrentState(), State::BallTrippedRight);
    EXPECT_EQ(d.hero().CurrentAnimationName(), "pemmo-ball-right");
    EXPECT_FALSE(ball.activeSelf());
    // Collects the states in the order they come, with one entry for as long as a state lasts. The
    // passing ones, StandUpRight and BrushOff, could not be seen at the end, when he is running
    // again.
    std::vector<State> seen;
    ASSERT_TRUE(d.until(
        [&] {
            if (seen.empty() || seen.back() != g.CurrentState()) {
                seen.push_back(g.CurrentState());
            }
            return g.CurrentState() == State::RunLeft || g.CurrentState() == State::RunRight;
        },
        600));
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::StandUpRight), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::BrushOff), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), State::ChairWatch), seen.end())
        << "the cut-off balance does not go on to the watch";
    EXPECT_TRUE(d.hero().CurrentAnimationName().starts_with("pemmo-run-"));
    EXPECT_TRUE(d.hero().ColliderMiddle->enabled()) << "his big colliders are back";
}

TEST(BookGame, TheRavenIsLockedOutForThreeSecondsAndDuringThePopup) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(4, false);
    book::Raven& raven = *g.raven;
    ASSERT_TRUE(raven.object().activeSelf());
    ASSERT_EQ(raven.CurrentBehaviour(), book::Raven::RavenBehaviour::ChasingBook);
    // Gives the raven something to take: without letters in the book, the zero checked below would
    // prove nothing.
    d.collect('E', 2);
    d.moveBookTo(raven.transform().position());
    EXPECT_TRUE(g.IsBookCaught());
    EXPECT_EQ(g.SymbolsCollectedCount(), 0) << "the raven took the letters too";
    EXPECT_TRUE(raven.preventBookCatching);
    // Just past the 1.5 s for which the book is held.
    d.seconds(1.55f);
    EXPECT_TRUE(g.workbookObject->activeSelf()) << "dropped after 1.5 s";
    EXPECT_FALSE(g.IsBookCaught());
    // Out of the raven's way, so that it cannot catch it again as soon as it may.
    d.moveBookTo({6.0f, -1.0f, 0});
    // 1.55 and 1.25 s plus the two frames of moveBookTo come to a little under 3 s since the
    // catch, so the lock must still hold; the 0.3 s that follow take it past the limit.
    d.seconds(1.25f);
    EXPECT_TRUE(raven.preventBookCatching) << "2.85 s after the catch";
    d.seconds(0.3f);
    EXPECT_FALSE(raven.preventBookCatching) << "3.15 s after the catch";

    // The popup: seven Es win the level's sticker; the raven cannot catch while it shows.
    d.collect('E', 7);
    ASSERT_TRUE(g.IsShowingRewardPopup());
    EXPECT_TRUE(raven.preventBookCatching);
    // The same contact as before, which led to a catch then; the popup alone makes the difference
    // now.
    d.moveBookTo(raven.transform().position());
    d.frames(10);
    EXPECT_FALSE(g.IsBookCaught());
}

TEST(BookGame, TheBridgeSoundsWoodenStepsAndTheRestDirt) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    g.walkDuration = 0;  // running on the spot
    const auto stepsAt = [&](float x) {
        placeHero(d, x, State::None);
        g.SetState(State::RunRight);
        std::vector<std::string_view> steps;
        // Emptied after placeHero, whose frames may already have sounded a step. The loop empties
        // it again after each step it notes, so the same sound twice in a row counts as two steps.
        d.hero().lastStepSound = {};
        for (int i = 0; i < 100; ++i) {
            d.frames(1);
            if (!d.hero().lastStepSound.empty()) {
                steps.push_back(d.hero().lastStepSound);
                d.hero().lastStepSound = {};
            }
        }
        return steps;
    };
    using services::SoundEffectNames;
    const std::vector<std::string_view> bridge = stepsAt(-5.5f);
    // An ASSERT, because the three elements are read by index below.
    ASSERT_GE(bridge.size(), 3u);
    EXPECT_EQ(bridge[0], SoundEffectNames::BookBridgeStep01);
    EXPECT_EQ(bridge[1], SoundEffectNames::BookBridgeStep02);
    EXPECT_EQ(bridge[2], SoundEffectNames::BookBridgeStep01);
    for (std::string_view step : stepsAt(0.0f)) {
        EXPECT_TRUE(step.starts_with("book-dirt-step-")) << step;
    }
}

TEST(BookGame, PauseStopsTimeWithoutSteeringTheBook) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    d.tap("PauseButton");
    // The driver counts frames here, and frames go on while the time scale is 0, so the popup can
    // still come up.
    d.seconds(0.3f);
    EXPECT_TRUE(g.IsShowingPausePopup());
    EXPECT_EQ(d.engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(g.IsGameStarted()) << "the pause button's press does not start the flight";
    d.tap("Resume");
    EXPECT_EQ(d.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(g.IsShowingPausePopup());
    d.seconds(0.3f);
    // The first touch of the sky starts the game: letters come.
    d.tapAt({900, 300});
    EXPECT_TRUE(g.IsGameStarted());
    EXPECT_TRUE(g.paperSpawner->object().activeSelf());
}

TEST(BookGame, TheTutorialHandShowsAfterFiveSecondsAndGoesAtTheFirstTouch) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    // 4.8 s and then 0.4 s more enclose the five seconds from both sides: no hand yet at the first
    // look, a hand at the second.
    d.seconds(4.8f);
    EXPECT_FALSE(g.TutorialHandObject());
    d.seconds(0.4f);
    ASSERT_TRUE(g.TutorialHandObject());
    EXPECT_TRUE(g.TutorialHandObject()->activeSelf());
    d.tapAt({700, 500});
    // The touch switches the hand off; the object itself still exists, which is why it can be
    // asked.
    EXPECT_FALSE(g.TutorialHandObject()->activeSelf());
}

TEST(BookGame, TheBackgroundLoopPlaysAndGoesWithTheSceneOnly) {
    // Leaves the scene twice, once with the loop still playing and once with it destroyed
    // beforehand, since the end of the scene has to cope with both.
    for (const bool goneEarlier : {false, true}) {
        BookGameDriver d;
        // Both Refs are taken before the scene changes, so that they can tell afterwards which of
        // the two objects is gone.
        const platform::Ref<platform::SceneObject> manager(d.find("SoundManager"));
        const platform::Ref<platform::AudioSource> loop = d.game().BackgroundLoop();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(loop);
        EXPECT_TRUE(loop->isPlaying()) << "the meadow's loop plays";
        EXPECT_TRUE(loop->loop());
        if (goneEarlier) {
            d.engine.destroy(*loop);  // a loop that is gone (or never was) by the end
            d.frames(2);
        }
        d.engine.loadScene("MainMenu");
        d.frames(20);
        EXPECT_TRUE(manager) << "the sound manager outlives the game";
        EXPECT_FALSE(loop) << "its loop does not";
        // A step of the scene's end that logs an error instead of crashing would show up here.
        EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    }
}

// --- Mended faults ------------------------------------------------------------------------

TEST(BookGame, NoBookStickerOrFewPicturesNeitherCrashesNorAdvances) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    // With two pictures left, level 7 has none of its own and must get by without. Going back to
    // level 0 makes A the wanted letter again for the collecting below.
    g.ProgressIndicatorImages.resize(2);
    g.SetDifficulty(7, false);  // picture 7 of 2
    g.SetDifficulty(0, false);
    auto& all = stickers::StickersManager::Instance().stickersList.Stickers;
    // Takes out the stickers whose names start with "book", so the third A completes the level
    // with nothing to award. The game then logs a warning and stays at level 0, without a popup.
    std::erase_if(all, [](const stickers::Sticker& s) { return s.name.starts_with("book"); });
    d.collect('A', 3);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Warning, "Next sticker name is:"));
    EXPECT_EQ(g.Difficulty(), 0);
    EXPECT_FALSE(g.IsShowingRewardPopup());
}

TEST(BookGame, DelayedActionsOutliveTheSceneSafely) {
    BookGameDriver d;
    FlyingbookGame& g = d.game();
    g.SetDifficulty(2, false);
    g.StopWaitOrScratchTimer();
    g.SetState(State::RunLeft);
    // Slightly to his left and above, since he is running left; the catch starts the delayed
    // actions this test is about.
    d.moveBookTo(g.pemmo->transform().position() + platform::Vec3{-0.3f, 0.4f, 0});
    ASSERT_TRUE(g.IsBookCaught());
    d.tap("PauseButton");
    d.frames(2);
    // The scene goes while the catch and the pause still have actions waiting, so these come due
    // when the objects they were meant for are gone.
    d.engine.loadScene("MainMenu");
    d.seconds(4.0f);  // past the 2.8 s music, the 1.5 s releases and the 0.15 s pause step
    EXPECT_EQ(d.engine.activeSceneName(), "MainMenu");
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

}  // namespace
