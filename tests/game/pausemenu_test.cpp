/*
 * Tests the pause menu, its yes/no question panel, the how-to-play pages and the SendPause script
 * by driving a FakeWorld frame by frame with key and gamepad presses. PauseLevel builds the menu
 * and panel on that world and exposes them as level.menu and level.panel. The checks read back the
 * world's paused and running flags, which images are enabled, where the selection glow sits and
 * which levels the factory was asked to load. Progress such as health, unlocks and walked-past
 * tutorials is set up and read back through PlayerPref. Most tests must first let more than
 * fifteen frames pass, because the menu ignores Escape until then.
 */
#include "menuworld.h"

#include "playerpref.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace menuworld;

namespace
{
// Button value that the tests hold and release as the gamepad Start press.
constexpr std::uint32_t kStartButton = 16;

// Each test gets a fresh world and level; level is declared after world, so world is built first,
// as PauseLevel's constructor needs.
class PauseMenuTest : public ::testing::Test
{
protected:
    // Past the trigger's first 15 frames, then a whole Escape press.
    void OpenMenu()
    {
        // Sixteen frames put the press past the fifteen frames during which the menu ignores
        // Escape.
        world.Steps(16);
        world.Press(kEscape);
        // A fatal failure here leaves only this helper, so callers that go on after it still run.
        ASSERT_TRUE(level.menu->open);
    }
    // Down to the button and confirm; the panel's first five frames pass.
    void ConfirmButton(int index)
    {
        // Index 0 is the top button; each Down press moves one button lower.
        for (int step = 0; step < index; ++step)
            world.Press(kDown);
        world.Press(kEnter);
        world.Steps(4);
    }

    FakeWorld world;
    PauseLevel level{world};
};

// One frame in, Escape is ignored; once open, a second press straight away is ignored too, and
// only the press after fourteen more steps closes the menu.
TEST_F(PauseMenuTest, EscapeOpensAfterFifteenFramesAndTogglesOnlyWithFifteenFramesBetween)
{
    world.Step();
    world.Press(kEscape);
    EXPECT_FALSE(level.menu->open);
    OpenMenu();
    EXPECT_TRUE(world.core.paused);
    EXPECT_TRUE(ImageOf(world, "Background").enabled);
    EXPECT_TRUE(ImageOf(world, "Resume Game").enabled);
    // The glow sits beside the top button at y 100; each button below is 50 lower.
    EXPECT_EQ(level.Glow().position, Vector3(-100, 100, 0.05f));
    EXPECT_EQ(level.Glow().scale, Vector2(6.0f, 0.7f));
    world.Press(kEscape);
    EXPECT_TRUE(level.menu->open);
    world.Steps(14);
    world.Press(kEscape);
    EXPECT_FALSE(level.menu->open);
    EXPECT_FALSE(world.core.paused);
    EXPECT_FALSE(ImageOf(world, "Background").enabled);
    EXPECT_FALSE(level.Glow().enabled);
}

// The wait between toggles is fifteen sixtieths of a second at any frame rate: at eight frames a second the menu
// closes on the press after a quarter second has passed, not after fifteen frames (two seconds).
TEST_F(PauseMenuTest, TheWaitBetweenTogglesLastsAsLongAtEightFramesASecond)
{
    // At 0.125 s a frame, fifteen sixtieths (0.25 s) is two frames, so the wait is measured in
    // time, not frames.
    world.frameTime = 0.125f;
    world.Steps(3);
    world.Press(kEscape);
    ASSERT_TRUE(level.menu->open);
    world.Steps(2);
    // Two steps put this press exactly at the 0.25 s mark, which is not more than the wait, so it
    // must not toggle; the next press lands past it.
    world.Press(kEscape);
    EXPECT_TRUE(level.menu->open) << "a quarter second is not more than fifteen sixtieths";
    world.Press(kEscape);
    EXPECT_FALSE(level.menu->open);
}

// A held Escape toggles once and its release does not toggle again.
TEST_F(PauseMenuTest, ALongEscapeThatClosesTheMenuDoesNotReopenIt)
{
    OpenMenu();
    world.Steps(16);
    world.input.Hold(kEscape);
    world.Steps(20);
    EXPECT_FALSE(level.menu->open);
    world.input.Release(kEscape);
    world.Steps(2);
    EXPECT_FALSE(level.menu->open);
    // This press comes two frames after the release, so it opens the menu only if the close
    // happened early in the twenty-frame hold.
    world.Press(kEscape);
    EXPECT_TRUE(level.menu->open);
}

TEST_F(PauseMenuTest, TheGamepadStartButtonOpensTheMenuButNotWhileAFadeOrACutsceneCameraRuns)
{
    auto& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    FakeObject& cameraObject = world.Object("CutsceneCamera");
    cameraObject.active = false;
    auto& camera = world.Attach<CutsceneCamera>(cameraObject);
    world.input.gamepadConnected = true;
    // The fade started by the attached FadeInFadeOut is still running at frame 21, so the first
    // Start press is refused.
    world.Steps(20);
    world.input.HoldButton(kStartButton);
    world.Step();
    world.input.ReleaseButton(kStartButton);
    EXPECT_FALSE(level.menu->open);
    // Forty-five more frames let the fade finish, which the assertion checks before the camera
    // case is tried.
    world.Steps(45);
    ASSERT_FALSE(fade.IsRunning());
    camera.active = true;
    world.input.HoldButton(kStartButton);
    world.Step();
    world.input.ReleaseButton(kStartButton);
    world.Step();
    EXPECT_FALSE(level.menu->open);
    camera.active = false;
    world.input.HoldButton(kStartButton);
    world.Step();
    EXPECT_TRUE(level.menu->open);
}

TEST_F(PauseMenuTest, QuitToMainMenuLocksMeleeAndBlinkStoresTheDefaultHealthAndLoadsTheMenuUnpaused)
{
    world.Step();
    PlayerPref::SetInt("maxHealth", 6);
    PlayerPref::SetInt("currHealth", 2);
    PlayerPref::SetInt("unlockedMelee", 1);
    PlayerPref::SetInt("unlockedBlink", 1);
    PlayerPref::SetString("unlockedTutorials", "123");
    OpenMenu();
    // Button 2 is Quit to Main Menu; its question opens with returnToMenu set.
    ConfirmButton(2);
    ASSERT_TRUE(level.panel->visible);
    EXPECT_TRUE(level.panel->returnToMenu);
    // The four steps in ConfirmButton let this Enter be taken by the panel.
    world.Press(kEnter);
    EXPECT_FALSE(world.core.paused);
    EXPECT_EQ(PlayerPref::GetInt("unlockedMelee"), 0);
    EXPECT_EQ(PlayerPref::GetInt("unlockedBlink"), 0);
    // The stored health goes to 3/3 whatever was saved before, and the unlocks and tutorial list
    // are cleared.
    EXPECT_EQ(PlayerPref::GetInt("maxHealth"), 3);
    EXPECT_EQ(PlayerPref::GetInt("currHealth"), 3);
    EXPECT_EQ(PlayerPref::GetString("unlockedTutorials"), "");
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "MainMenuLevel");
}

TEST_F(PauseMenuTest, YesOnQuitGameEndsTheProgramAndThePanelIgnoresItsFirstFiveFrames)
{
    OpenMenu();
    // Three Down presses reach button 3, Quit Game, whose question plays the pop-up sound at
    // volume 0.1.
    for (int step = 0; step < 3; ++step)
        world.Press(kDown);
    world.Press(kEnter);
    EXPECT_EQ(world.audio.played.back().name, "sfx_PauseMenuPopUp");
    EXPECT_FLOAT_EQ(world.audio.played.back().volume, 0.1f);
    world.Press(kRight);
    EXPECT_TRUE(level.panel->yesSelected);
    // This Enter still falls inside the panel's first frames and is ignored; after one more step
    // the next Enter ends the program.
    world.Press(kEnter);
    EXPECT_TRUE(world.core.running);
    world.Step();
    world.Press(kEnter);
    EXPECT_FALSE(world.core.running);
}

TEST_F(PauseMenuTest, AfterAHotReloadThePausedMenuStillMovesAndConfirms)
{
    OpenMenu();
    world.Press(kDown);
    // The fixture's player has no icons; the menus find everything.
    const std::string reports = ReportsOf([&] { world.HotReload(); });
    EXPECT_EQ(CountOf(reports, "PauseMenu"), 0) << reports;
    EXPECT_EQ(CountOf(reports, "PauseTrigger"), 0) << reports;
    const auto& menu = CurrentScript<PauseMenu>(world, "PauseMenuCanvas");
    EXPECT_TRUE(menu.open);
    EXPECT_EQ(menu.selected, 1);
    world.Press(kDown);
    // Button 2 sits at y 100 - 2 * 50 = 0, so the reloaded menu kept its selection and moves from
    // it.
    EXPECT_EQ(level.Glow().position, Vector3(-100, 0, 0.05f));
    world.Press(kEnter);
    world.Steps(4);
    world.Press(kEnter);
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "MainMenuLevel");
}

// Shown means drawn: the glow's image as well as its rect transform, through the menu and its question.
TEST_F(PauseMenuTest, TheGlowIsDrawnBesideTheSelectedButtonAndTheSelectedAnswer)
{
    // Both the rect transform and the image must be enabled for the glow to count as drawn.
    const auto drawn = [this] { return level.Glow().enabled && ImageOf(world, "Glow").enabled; };
    world.Step();
    EXPECT_FALSE(drawn());
    OpenMenu();
    EXPECT_TRUE(drawn());
    world.Press(kDown);
    EXPECT_EQ(level.Glow().position, Vector3(-100, 50, 0.05f));
    world.Press(kDown);
    world.Press(kEnter);
    EXPECT_TRUE(drawn());
    // On the question the glow jumps to the answer row at depth 0.5; Right moves it from x -300 to
    // x -100.
    EXPECT_EQ(level.Glow().position, Vector3(-300, -50, 0.5f));
    world.Steps(5);
    world.Press(kRight);
    EXPECT_EQ(level.Glow().position, Vector3(-100, -50, 0.5f));
    EXPECT_TRUE(drawn());
    world.Press(kEnter);
    world.Steps(16);
    world.Press(kEscape);
    EXPECT_FALSE(drawn());
}

// name becomes the test name's suffix, button is the menu index whose question is opened, and
// gamepad picks Start over Escape for leaving.
struct LeaveQuestionCase
{
    const char* name;
    int button;
    bool gamepad;
};

class LeaveQuestionTest : public PauseMenuTest, public ::testing::WithParamInterface<LeaveQuestionCase>
{
protected:
    // The Start path holds for one frame, then steps one more frame after the release.
    void Leave()
    {
        if (!GetParam().gamepad)
        {
            world.Press(kEscape);
            return;
        }
        world.input.HoldButton(kStartButton);
        world.Step();
        world.input.ReleaseButton(kStartButton);
        world.Step();
    }
};

// Leaving the menu while it asks closes the question unanswered; the next Enter resumes the game again.
TEST_P(LeaveQuestionTest, LeavingTheMenuOverTheQuestionClosesItUnanswered)
{
    world.input.gamepadConnected = GetParam().gamepad;
    OpenMenu();
    ConfirmButton(GetParam().button);
    ASSERT_TRUE(level.panel->visible);
    world.Steps(16);
    Leave();
    EXPECT_FALSE(level.menu->open);
    EXPECT_FALSE(world.core.paused);
    EXPECT_FALSE(level.panel->visible);
    for (const char* name : {"ConfirmPanel", "ConfirmText", "Yes", "No"})
        EXPECT_FALSE(ImageOf(world, name).enabled) << name;
    // The second Leave reopens the menu; the following Enter resumes play instead of answering the
    // question, so the selection is back on the top button.
    world.Steps(16);
    Leave();
    ASSERT_TRUE(level.menu->open);
    world.Steps(2);
    world.Press(kEnter);
    EXPECT_FALSE(level.menu->open);
    EXPECT_FALSE(level.panel->visible);
    EXPECT_TRUE(world.core.running);
    EXPECT_TRUE(world.factory.loadedLevels.empty());
}

// The lambda names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Questions, LeaveQuestionTest,
                         ::testing::Values(LeaveQuestionCase{"QuitToMenuEscape", 2, false},
                                           LeaveQuestionCase{"QuitGameEscape", 3, false},
                                           LeaveQuestionCase{"QuitGameStart", 3, true}),
                         [](const ::testing::TestParamInfo<LeaveQuestionCase>& info) { return info.param.name; });

// The game-over screen keeps its cover opaque without a fade running; a pause under it would take the Enter
// meant for "Continue".
TEST_F(PauseMenuTest, NoPauseWhileThePlayerLiesDeadOrTheCoverHidesTheGame)
{
    PlayerPref::SetInt("currHealth", 3);
    FakeObject& player = *world.factory.FindObject("Player");
    player.Add<FakeRigidBody>();
    player.Add<FakeAnimator>();
    auto& controller = world.Attach<PlayerController>(player);
    world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    FakeImage& cover = UiObject(world, "Fade").Get<FakeImage>();
    // Seventy frames let the level's opening fade clear the cover to alpha 0, as the assertion
    // checks.
    world.Steps(70);
    ASSERT_FLOAT_EQ(cover.GetAlpha(), 0.0f);
    controller.playerState = PlayerController::kDead;
    world.Press(kEscape);
    EXPECT_FALSE(level.menu->open);
    controller.playerState = PlayerController::kIdle;
    cover.SetAlpha(1.0f);
    world.Press(kEscape);
    EXPECT_FALSE(level.menu->open);
    cover.SetAlpha(0.0f);
    world.Press(kEscape);
    EXPECT_TRUE(level.menu->open);
}

// A level left running for ages: the counters stop at what they are compared with instead of overflowing.
TEST_F(PauseMenuTest, FrameCountersStopAtTheirLimits)
{
    world.Step();
    // The counter is set to the largest float; three steps must bring it back to 16 rather than
    // leave it there or wrap.
    level.menu->frameCount = std::numeric_limits<float>::max();
    world.Steps(3);
    EXPECT_EQ(level.menu->frameCount, 16);
    world.Press(kEscape);
    ASSERT_TRUE(level.menu->open);
    world.Press(kDown);
    world.Press(kDown);
    world.Press(kDown);
    world.Press(kEnter);
    world.Steps(100);
    EXPECT_EQ(level.menu->frameCount, 16);
    // The menu's counter stops at 16, one past its fifteen-frame wait, and the panel's at 5
    // however many frames pass.
    EXPECT_EQ(level.panel->frameCount, 5);
    world.Press(kLeft);
    EXPECT_FALSE(level.panel->yesSelected);
}

// The bool goes to PauseLevel as its second argument; the suite runs each test once with false and
// once with true.
class PanelNoTest : public ::testing::TestWithParam<bool>
{
protected:
    FakeWorld world;
    PauseLevel level{world, GetParam()};
};

TEST_P(PanelNoTest, NoHandsTheGlowBackToThePauseMenuWhichIgnoresThatPress)
{
    world.Steps(16);
    world.Press(kEscape);
    for (int step = 0; step < 3; ++step)
        world.Press(kDown);
    world.Press(kEnter);
    world.Steps(4);
    // Left keeps the answer on No.
    world.Press(kLeft);
    EXPECT_FALSE(level.panel->yesSelected);
    world.Press(kEnter);
    EXPECT_FALSE(level.panel->visible);
    EXPECT_FALSE(ImageOf(world, "No").enabled);
    EXPECT_TRUE(level.menu->open);
    // The glow returns to Quit Game's row (y -50) at the menu's depth and scale, and the same
    // Enter does not confirm that button again.
    EXPECT_EQ(level.Glow().position, Vector3(-100, -50, 0.05f));
    EXPECT_EQ(level.Glow().scale, Vector2(6.0f, 0.7f));
    EXPECT_TRUE(world.core.running);
}

INSTANTIATE_TEST_SUITE_P(MenuFirstOrLast, PanelNoTest, ::testing::Bool());

// walkedPast is the stored unlockedTutorials string, and shown lists the pages expected, in order.
struct PagingCase
{
    const char* walkedPast;
    bool gamepad;
    // The pages shown, by the characters that end their names.
    const char* shown;
};

class PagingTest : public PauseMenuTest, public ::testing::WithParamInterface<PagingCase>
{
};

// The pages of the signs walked past in the menu's order, whatever the order they were met in; the side pictures
// the neighbours at alpha 0.5 and hidden at the ends; turning right past the last wraps to the first, left from
// the first to the last.
TEST_P(PagingTest, HowToPlayPagesThroughThePicturesOfTheSignsWalkedPast)
{
    const auto [walkedPast, gamepad, shown] = GetParam();
    world.input.gamepadConnected = gamepad;
    PlayerPref::SetString("unlockedTutorials", walkedPast);
    OpenMenu();
    world.Press(kDown);
    std::vector<std::string> names;
    // Each page's material is "Tutorial" or "TutorialController" followed by one character of
    // shown.
    for (const char* page = shown; *page != '\0'; ++page)
        names.push_back((gamepad ? "TutorialController" : "Tutorial") + std::string(1, *page));
    const int pages = static_cast<int>(names.size());
    FakeImage& left = ImageOf(world, "TutorialImageLeft");
    FakeImage& center = ImageOf(world, "TutorialImage");
    FakeImage& right = ImageOf(world, "TutorialImageRight");
    EXPECT_EQ(center.enabled, pages > 0);
    // The loop runs pages + 1 times, so the last check sees the wrap: with "1357", pages is 4 and
    // turn 4 checks page 4 % 4 = 0.
    for (int turn = 0; turn <= pages; ++turn)
    {
        const int page = pages > 0 ? turn % pages : 0;
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(level.menu->page, page);
        EXPECT_EQ(center.material, pages > 0 ? names[static_cast<std::size_t>(page)] : "");
        if (page > 0)
        {
            EXPECT_EQ(left.material, names[static_cast<std::size_t>(page - 1)]);
        }
        // An edge picture is dimmed to 0 at the ends of a non-empty list and left at alpha 1 when
        // there are no pages.
        EXPECT_FLOAT_EQ(left.GetAlpha(), page > 0 ? 0.5f : (pages > 0 ? 0.0f : 1.0f));
        EXPECT_FLOAT_EQ(right.GetAlpha(), page < pages - 1 ? 0.5f : (pages > 0 ? 0.0f : 1.0f));
        world.Press(kRight);
    }
    // The loop's last Right left the menu on page 1 % pages; two Lefts then reach pages - 1, e.g.
    // 1, 0, 3 with four pages, and stay on 0 with one or none.
    world.Press(kLeft);
    world.Press(kLeft);
    EXPECT_EQ(level.menu->page, std::max(pages - 1, 0));
}

// "7531" is shown in ascending order, and in the last case the walked-past 9 gets no page.
INSTANTIATE_TEST_SUITE_P(WalkedPast, PagingTest,
                         ::testing::Values(PagingCase{"", false, ""}, PagingCase{"1", false, "1"},
                                           PagingCase{"123", false, "123"}, PagingCase{"123", true, "123"},
                                           PagingCase{"7531", false, "1357"}, PagingCase{"1235679", true, "123567"}),
                         [](const ::testing::TestParamInfo<PagingCase>& info) {
                             const std::string walked = info.param.walkedPast;
                             // Names read like "NoneKeyboard" or "123Gamepad".
                             return (walked.empty() ? "None" : walked) + (info.param.gamepad ? "Gamepad" : "Keyboard");
                         });

TEST(SendPause, EscapeReleasedTogglesThePausedFlagAndSaysSo)
{
    FakeWorld world;
    world.Attach<SendPause>(world.Object("Debug"));
    world.Step();
    testing::internal::CaptureStdout();
    // The captured output holds one line per press, so each press toggles the flag only once even
    // with two SendPause scripts attached.
    world.Press(kEscape);
    EXPECT_TRUE(world.core.paused);
    // The second SendPause sits on an object tagged kRunWhenPausedTag; it is this one that reacts
    // to the press that unpauses.
    world.Object("Debug2", kRunWhenPausedTag);
    world.Attach<SendPause>(*world.factory.FindObject("Debug2"));
    world.Press(kEscape);
    EXPECT_FALSE(world.core.paused);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PRESSED 0 : 1\nPRESSED 0 : 0\n");
}
} // namespace
