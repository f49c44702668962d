/*
 * Runs the scene transitions frame by frame: the overlay's fade-out, the scene change, the
 * fade-in, the history behind GoBack and the detour through the intro video. The fixture registers
 * small scenes, writes a short clip and records the scenes entered; tests then request a
 * transition and count frames of 1/60 s. For a video the manager enters the playback scene first
 * and holds the overlay opaque until a picture appears, while the static fields of
 * VideoPlaybackScene carry the clip and the scene to enter afterwards. Several checks depend on
 * the exact frame, so an added or removed step can change their meaning.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SoundAssets.h"
#include "TestClipWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/Analytics.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "services/LoadMainMenu.h"
#include "services/PreferenceKeys.h"
#include "services/SceneTransitionManager.h"
#include "services/VideoPlaybackScene.h"

using platform::Color;
using platform::Engine;
using platform::LogLevel;
using services::SceneTransitionManager;
using services::VideoPlaybackScene;
using History = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Scenes "Start" (leaves for "MainMenu" after `startDelay`), "MainMenu" (with a background colour),
// "GameSelectionMenu", "HouseGame" and "VideoPlaybackScene"; one 0.5 s test video.
class SceneTransitionTest : public ::testing::Test {
protected:
    // The members, the engine included, are already built when this body runs. The clip, the
    // catalogue and the scenes therefore only have to be in place before startScene at the end.
    SceneTransitionTest() {
        std::filesystem::create_directories(files.assets() / "videos");
        std::string error;
        EXPECT_TRUE(TestClipWriter::write(files.assets() / "videos" / "video-house.webm", 64, 48,
                                          15, true, error))
            << error;
        files.catalogue(R"({"soundEffects": [], "music": []})");
        platform::Log::clear();
        // Both fields are static and survive a fixture, so a clip or target left by one test would
        // otherwise leak into the next.
        VideoPlaybackScene::nextVideoToPlay.reset();
        VideoPlaybackScene::sceneAfterVideoEnd.reset();

        // The builder runs at each entry to the scene and reads startDelay through this, so a test
        // can change the delay before it returns here. The video scene reads skipVideo in the same
        // way.
        engine.scenes().add("Start", [this](Engine& e) {
            e.createObject("start").addComponent<services::LoadMainMenu>().delayInSeconds =
                startDelay;
        });
        engine.scenes().add("MainMenu", [](Engine& e) {
            auto& canvas = e.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            e.createObject("background-color", &canvas)
                .addComponent<platform::Image>()
                .setColor(kMenuColor);
        });
        engine.scenes().add("GameSelectionMenu", [](Engine& e) { e.createObject("selection"); });
        engine.scenes().add("HouseGame", [](Engine& e) { e.createObject("house"); });
        engine.scenes().add("VideoPlaybackScene", [this](Engine& e) {
            auto& o = e.createObject("video");
            o.addComponent<platform::VideoPlayer>();
            o.addComponent<VideoPlaybackScene>().SkipVideo = skipVideo;
        });
        engine.onSceneLoaded().addListener(
            [this](const std::string& name) { entered.push_back(name); });
        engine.startScene("Start");
        // Drops any entry for the start scene itself, so that tests compare only the scenes they
        // caused to load.
        entered.clear();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
        }
    }
    // Runs frames until the scene is `name` (at most `limit`); the frames it took.
    int until(const std::string& name, int limit = 300) {
        // Steps before it looks, so the result is at least 1 and a scene that is already active
        // still costs one frame. On failure the limit is returned and the test runs on, marked as
        // failed.
        for (int i = 1; i <= limit; ++i) {
            engine.step(kFrame);
            if (engine.activeSceneName() == name) {
                return i;
            }
        }
        ADD_FAILURE() << "never entered " << name << ", still in " << engine.activeSceneName();
        return limit;
    }
    void tap() {
        engine.input().queue({platform::PointerPhase::Down, 0, {100, 100}});
        engine.step(kFrame);
        // The release is only queued here; the next step delivers it. Two taps in a row therefore
        // need a frame between them, or the release and the next press arrive in the same step.
        engine.input().queue({platform::PointerPhase::Up, 0, {100, 100}});
    }
    platform::Image* overlay() const {
        platform::SceneObject* o = engine.find("_transition");
        return o != nullptr ? o->getComponent<platform::Image>() : nullptr;
    }
    // The value -1 lies outside the range of an alpha, so a missing overlay cannot pass for a
    // transparent one.
    float overlayAlpha() const { return overlay() != nullptr ? overlay()->color().a : -1.0f; }
    std::string analyticsLog() {
        std::ifstream in(platform::Analytics::of(engine).logFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Walks into `scene` (by its own transition) and through its fade-in.
    void enter(const std::string& scene) {
        SceneTransitionManager::Instance().TransitionToScene(scene);
        until(scene);
        // Twenty frames are 0.33 s, just over the 0.3 s fade-in, so the next request starts from a
        // transparent overlay.
        frames(20);
    }

    static constexpr Color kMenuColor{0.2f, 0.4f, 0.6f, 1.0f};
    // Must stay declared before the engine, whose configuration is built from it.
    SoundAssets files{"transition"};
    Engine engine{configOf(files)};
    std::vector<std::string> entered;
    bool skipVideo = false;
    float startDelay = 1000.0f;  // the start scene stays unless a test shortens this
};

TEST_F(SceneTransitionTest, FadesOutChangesSceneFadesInAndNotesTheScreen) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    EXPECT_EQ(manager.previousStates(), History{"Start"});
    EXPECT_EQ(manager.transitionColor(), Color::fromBytes(223, 188, 168, 0));

    manager.TransitionToScene("GameSelectionMenu");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlayAlpha(), 0.0f);
    EXPECT_TRUE(manager.isTransitioning());
    frames(9);  // 0.15 s
    // Nine frames are half of the 0.3 s fade. A linear fade would stand at 0.5 here, so a value
    // near 0.75 tells the easing apart from it.
    EXPECT_NEAR(overlayAlpha(), 0.75f, 0.06f) << "the default easing, fast at the start";
    EXPECT_EQ(engine.activeSceneName(), "Start");
    const int frameOfChange = until("GameSelectionMenu");
    // 0.3 s at 60 frames a second makes 18 frames: the nine already run and nine more.
    EXPECT_EQ(9 + frameOfChange, 18) << "the change follows the 0.3 s fade-out";
    EXPECT_FALSE(manager.isTransitioning());
    EXPECT_EQ(overlayAlpha(), 1.0f);
    EXPECT_EQ(manager.previousStates(), (History{"Start", "GameSelectionMenu"}));
    EXPECT_NE(analyticsLog().find("screen GameSelectionMenu class GameSelectionMenu"),
              std::string::npos);
    // One frame more than the 18 of the fade, which leaves room for rounding in the summed frame
    // times.
    frames(19);
    EXPECT_EQ(overlayAlpha(), 0.0f) << "faded in over 0.3 s";

    // The overlay: above every canvas, across scenes, never catching a touch.
    platform::SceneObject& o = overlay()->object();
    auto* canvas = o.getComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->mode(), platform::Canvas::Mode::ScreenOverlay);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 1000);
    EXPECT_FALSE(overlay()->raycastTarget());
    EXPECT_TRUE(platform::Log::contains(
        LogLevel::Error, "Cound not find canvas that we can use to transition between menus"))
        << "the start scene has no canvas";
}

TEST_F(SceneTransitionTest, ASecondRequestDuringTheFadeOutIsDroppedOneDuringTheFadeInIsTaken) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    manager.TransitionToScene("GameSelectionMenu");
    // Ten of the fade-out's 18 frames, so the second request falls before the scene change. It
    // leaves no trace in the history either, as the check after the wait shows.
    frames(10);
    manager.TransitionToScene("HouseGame");  // 0.17 s later: dropped
    until("GameSelectionMenu");
    frames(30);
    EXPECT_EQ(engine.activeSceneName(), "GameSelectionMenu");
    EXPECT_EQ(manager.previousStates(), (History{"Start", "GameSelectionMenu"}));

    manager.TransitionToScene("MainMenu");
    until("MainMenu");
    frames(5);  // fading in
    EXPECT_GT(overlayAlpha(), 0.0f);
    manager.TransitionToScene("HouseGame");
    // The manager counts as transitioning only up to the scene change. That is why a request made
    // five frames into the fade-in is accepted.
    EXPECT_TRUE(manager.isTransitioning());
    until("HouseGame");
    EXPECT_EQ(manager.previousStates(),
              (History{"Start", "GameSelectionMenu", "MainMenu", "HouseGame"}));
    EXPECT_EQ(entered, (History{"GameSelectionMenu", "MainMenu", "HouseGame"}));
}

TEST_F(SceneTransitionTest, FadesTakeTheColourOfTheScenesBackground) {
    // The menu must be the active scene before the request, because the colour comes from its
    // background image. From the start scene the fade would use the default colour.
    enter("MainMenu");
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    manager.TransitionToScene("HouseGame");
    const Color c = overlay()->color();
    EXPECT_EQ(c, kMenuColor.withAlpha(0.0f));
    EXPECT_EQ(manager.previousTransitionColor(), kMenuColor);
    until("HouseGame");
    EXPECT_EQ(overlay()->color(), kMenuColor.withAlpha(1.0f));
    frames(20);
    // The fade-in colour is looked up before the old scene has gone: the menu's again.
    EXPECT_EQ(overlay()->color(), kMenuColor.withAlpha(0.0f));
}

TEST_F(SceneTransitionTest, GoingBackTreatsTheHistoryAsAStack) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    manager.GoBack();  // one entry: nothing
    frames(30);
    EXPECT_EQ(manager.previousStates(), History{"Start"});
    EXPECT_FALSE(manager.isTransitioning());

    enter("MainMenu");
    enter("GameSelectionMenu");
    // Entering the game by way of its video must add one history entry, not two; the steps below
    // would otherwise go back into the video scene.
    manager.TransitionToScene("HouseGame", std::string("video-house"), false);
    until("HouseGame");
    frames(40);
    ASSERT_EQ(manager.previousStates(),
              (History{"Start", "MainMenu", "GameSelectionMenu", "HouseGame"}));

    // GoBack removes the current scene and the one before it, then transitions to the latter,
    // which enters itself again. From Start, MainMenu, GameSelectionMenu, HouseGame two entries
    // go, and arriving in GameSelectionMenu makes it three.
    const struct {
        const char* scene;
        History history;
    } steps[] = {
        {"GameSelectionMenu", {"Start", "MainMenu", "GameSelectionMenu"}},
        {"MainMenu", {"Start", "MainMenu"}},
        {"Start", {"Start"}},
    };
    // Long enough for the last round: the 20 frames after the return to Start take 0.33 s, so its
    // history is checked before the 0.5 s delay sends the scene on to the menu.
    startDelay = 0.5f;
    for (const auto& step : steps) {
        manager.GoBack();
        until(step.scene);
        frames(20);
        EXPECT_EQ(manager.previousStates(), step.history) << step.scene;
    }
    // The start scene leaves for the menu again by itself.
    until("MainMenu");
    EXPECT_EQ(manager.previousStates(), (History{"Start", "MainMenu"}));
}

TEST_F(SceneTransitionTest, GoingBackIntoAGameSkipsItsVideoAndABackDuringAFadeLosesTheEntries) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    enter("HouseGame");
    enter("MainMenu");
    entered.clear();
    manager.GoBack();
    until("HouseGame");
    EXPECT_EQ(entered, History{"HouseGame"}) << "straight in, no video scene";
    frames(20);
    EXPECT_EQ(overlayAlpha(), 0.0f) << "faded in by itself";

    enter("MainMenu");
    manager.TransitionToScene("GameSelectionMenu");
    manager.GoBack();  // dropped, but the last two entries are gone
    until("GameSelectionMenu");
    // Before the request the history was Start, HouseGame, MainMenu. GoBack takes off the last two
    // although its own transition is dropped, and the running one then adds its scene on arrival.
    EXPECT_EQ(manager.previousStates(), (History{"Start", "GameSelectionMenu"}));
}

TEST_F(SceneTransitionTest, AHeldOverlayWaitsForTheFirstPictureAndATapSkipsOnlyAfterTheReveal) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    // With false as the last argument the manager does not fade in by itself: the overlay stays
    // opaque until the video scene gives the signal.
    manager.TransitionToScene("HouseGame", std::string("video-house"), false);
    until("VideoPlaybackScene");
    // The history and the analytics already name the game while the video scene is active, so the
    // later load of the game must not note it again.
    EXPECT_EQ(manager.previousStates(), (History{"Start", "HouseGame"}));
    EXPECT_NE(analyticsLog().find("screen HouseGame class HouseGame"), std::string::npos);
    EXPECT_EQ(VideoPlaybackScene::sceneAfterVideoEnd, "HouseGame");
    EXPECT_EQ(overlayAlpha(), 1.0f) << "held opaque";
    EXPECT_TRUE(manager.isWatingForTransitionSignal());

    frames(1);  // the video scene starts and shows its first picture
    auto* scene = engine.findObjectOfType<VideoPlaybackScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(manager.isWatingForTransitionSignal()) << "released by the first picture";
    EXPECT_LT(overlay()->color().r, SceneTransitionManager::kTransitionColor.r)
        << "towards transparent black";
    tap();  // during the reveal
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "VideoPlaybackScene");
    EXPECT_FALSE(scene->canTransitionOut);
    // The tap's own step, the two after it and these 17 make 20 frames since the first picture,
    // past the 18 of the reveal.
    frames(17);  // the 0.3 s reveal is over
    EXPECT_TRUE(scene->canTransitionOut);
    EXPECT_EQ(overlay()->color(), Color(0, 0, 0, 0));
    auto* player = engine.findObjectOfType<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->audioMute(0));
    EXPECT_FLOAT_EQ(player->audioVolume(0), 0.5f);

    entered.clear();
    // The same tap that was ignored during the reveal now ends the scene, since canTransitionOut
    // has become true. The stored target is used up in the process, which keeps it from being
    // entered a second time.
    tap();
    EXPECT_EQ(entered, History{"HouseGame"}) << "loaded at the end of the tap's frame";
    EXPECT_FALSE(VideoPlaybackScene::sceneAfterVideoEnd.has_value());
    EXPECT_EQ(manager.previousStates(), (History{"Start", "HouseGame"})) << "no second entry";
}

TEST_F(SceneTransitionTest, WithTheMusicOffTheIntroVideoIsMuted) {
    // Set before the request, so the preference is in place when the video scene sets up its
    // player.
    platform::PreferenceStore::of(engine).setInt(services::PreferenceKeys::EnableMusic, 0);
    SceneTransitionManager::Instance().TransitionToScene("HouseGame", std::string("video-house"),
                                                         false);
    until("VideoPlaybackScene");
    frames(1);
    auto* player = engine.findObjectOfType<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->audioMute(0));
}

// Runs are deterministic, so a first pass finds the frame in which the video ends by itself,
// and a second one taps in exactly that frame.
TEST_F(SceneTransitionTest, AVideoEndingInTheFrameOfATapLoadsTheGameOnce) {
    SceneTransitionManager& manager = SceneTransitionManager::Instance();
    const auto intoVideo = [this, &manager] {
        manager.TransitionToScene("HouseGame", std::string("video-house"), false);
        until("VideoPlaybackScene");
    };
    intoVideo();
    // Counted from the entry into the video scene, so it can be replayed below after another call
    // of intoVideo.
    const int endFrame = until("HouseGame");
    ASSERT_GT(endFrame, 25) << "the 0.5 s clip plays past the 0.3 s reveal";

    // Returns to a scene without a video. It stays there, as startDelay is still 1000 s, and the
    // second pass begins with the same steps as the first.
    enter("Start");
    intoVideo();
    // Stops one frame short, because tap runs a step of its own: that step is number endFrame. The
    // assertions below confirm that the clip is still playing and that a tap would count.
    frames(endFrame - 1);
    auto* scene = engine.findObjectOfType<VideoPlaybackScene>();
    auto* player = engine.findObjectOfType<platform::VideoPlayer>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(scene->canTransitionOut);
    // Clearing here limits the checks to the shared frame and what follows: a second completion
    // would show up as another entry or as a warning about the missing target.
    platform::Log::clear();
    entered.clear();
    tap();  // the frame in which playback ends: both the end and the tap complete the scene
    frames(5);
    EXPECT_EQ(entered, History{"HouseGame"});
    EXPECT_EQ(platform::Log::count(LogLevel::Warning), 0u);
}

TEST_F(SceneTransitionTest, TheVideoSceneWithoutAVideoOrATargetWarnsAndStays) {
    const struct {
        std::optional<std::string> video;
        std::optional<std::string> target;
        const char* warning;
    } cases[] = {
        {std::nullopt, std::string("HouseGame"), "VideoPlaybackScene no video to play!"},
        {std::string("video-house"), std::nullopt,
         "VideoPlaybackScene no scene to enter after playback!"},
    };
    for (const auto& c : cases) {
        platform::Log::clear();
        engine.loadScene("VideoPlaybackScene");
        frames(1);
        // Set after the step that switches scenes, so the scene left from the previous round does
        // not run with these values. The new one still finds them, as the warnings show.
        VideoPlaybackScene::nextVideoToPlay = c.video;
        VideoPlaybackScene::sceneAfterVideoEnd = c.target;
        // One second is twice the clip's length, so a scene that wrongly left at the end of
        // playback would have done so by now.
        frames(60);
        EXPECT_EQ(engine.activeSceneName(), "VideoPlaybackScene") << c.warning;
        EXPECT_TRUE(platform::Log::contains(LogLevel::Warning, c.warning)) << c.warning;
    }
}

TEST_F(SceneTransitionTest, WithNothingHeldTapsNeverSkipAndTheVideoEndsByItself) {
    VideoPlaybackScene::nextVideoToPlay = "video-house";
    VideoPlaybackScene::sceneAfterVideoEnd = "HouseGame";
    engine.loadScene("VideoPlaybackScene");  // entered without a transition: nothing is held
    frames(1);
    // Each round takes two frames, one in tap and one to deliver the release, so twelve rounds
    // cover 24 frames or 0.4 s. That is past the length of a reveal but short of the clip's end.
    for (int i = 0; i < 12; ++i) {
        tap();
        frames(1);
    }
    EXPECT_EQ(engine.activeSceneName(), "VideoPlaybackScene") << "0.4 s in, taps did nothing";
    until("HouseGame", 60);
}

// The video covers the screen: the sides are cut on a screen narrower than the clip, the top and
// bottom on a wider one (the clip is 64 × 48).
TEST_F(SceneTransitionTest, TheVideoIsScaledToCoverTheScreen) {
    // The larger of the two ratios sets the scale. For 1280 × 800 they are 1280 / 64 = 20 and 800
    // / 48 = 16.67, giving 1280 × 960; for 600 × 800 they are 9.375 and 16.67, giving 1066.67 ×
    // 800.
    const struct {
        int width;
        int height;
        platform::Vec2 size;
    } screens[] = {
        {1280, 800, {1280, 960}},  // wider than 4:3
        {600, 800, {1066.67f, 800}},
        {640, 480, {640, 480}},
    };
    engine.scenes().add("Covered", [](Engine& e) {
        auto& canvas = e.createObject("Canvas");
        canvas.addComponent<platform::RectTransform>();
        canvas.addComponent<platform::Canvas>();
        auto& video = e.createObject("video", &canvas);
        video.addComponent<platform::RectTransform>();
        video.addComponent<platform::VideoPlayer>();
        video.addComponent<VideoPlaybackScene>();
    });
    for (const auto& screen : screens) {
        engine.setScreenSize(screen.width, screen.height);
        VideoPlaybackScene::nextVideoToPlay = "video-house";
        engine.loadScene("Covered");
        // One frame to switch to the scene and one for it to start and size the video.
        frames(2);
        const auto* rect = engine.find("video")->getComponent<platform::RectTransform>();
        EXPECT_NEAR(rect->rect().width, screen.size.x, 0.05f) << screen.width;
        EXPECT_NEAR(rect->rect().height, screen.size.y, 0.05f) << screen.width;
    }
}

// Skipped, missing, or found not to open only on the decoder's thread (a codec no decoder
// knows; likewise when the decoding module does not load): the game comes on, never a screen
// held blank.
TEST_F(SceneTransitionTest, AVideoSkippedOrNotPlayingEntersTheGameAndLiftsTheOverlay) {
    std::ifstream in(files.assets() / "videos" / "video-house.webm", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t codec = bytes.find("V_VP8");
    ASSERT_NE(codec, std::string::npos);
    // The replacement has the same five characters in length, so the sizes and offsets stored in
    // the file still hold and only the codec is unknown. The temporary stream closes at the end of
    // the statement, before the clip is requested.
    std::ofstream(files.assets() / "videos" / "video-unknown.webm", std::ios::binary)
        << bytes.replace(codec, 5, "V_QQQ");
    for (const auto& [skip, clip] : {std::pair{true, "video-house"}, std::pair{false, "video-none"},
                                     std::pair{false, "video-unknown"}}) {
        SCOPED_TRACE(clip);
        // Must be set before the transition, since the builder of the video scene reads it on
        // entry.
        skipVideo = skip;
        SceneTransitionManager::Instance().TransitionToScene("HouseGame", std::string(clip), false);
        until("VideoPlaybackScene");
        until("HouseGame");
        frames(20);
        EXPECT_EQ(overlayAlpha(), 0.0f);
        EXPECT_FALSE(SceneTransitionManager::Instance().isWatingForTransitionSignal());
        // Also proves that the manager takes a new request after the failed video: enter reports a
        // failure if the menu never comes.
        enter("MainMenu");
    }
}

}  // namespace
