// What starts an in-level cutscene: the trigger volumes and who counts as the player for each.
#include "fakeworld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Fixture wiring one of each partner the cutscene trigger reaches: the player with its stats, the
// camera script, the fade, the level music with GameLogic, the cutscene music, the shot named
// "Shot" and the trigger volume. Members initialise in declaration order, so each reference below
// is bound before the constructor body runs.
class CutsceneTriggerTest : public ::testing::Test
{
protected:
    CutsceneTriggerTest()
    {
        // The partners' own scripts stay still: only the fields the triggers write are looked at.
        player.active = false;
        camera.active = false;
        music.active = false;
        // The shot object carries a camera, and it is this object's id that the tests expect to
        // become the main camera.
        shotObject.Add<FakeCamera>();
        // Ten seconds of shot keeps it running well past the frame counts these tests step
        // through.
        shot.cutsceneTime = 10.0f;
        trigger.cameraName = "Shot";
    }

    // Declared first because every member after it is made through it.
    FakeWorld world;
    FakeObject& player = world.Object("Player");
    PlayerStats& stats = world.Attach<PlayerStats>(player);
    FakeObject& camera = world.Object("Camera");
    CameraScript& cameraScript = world.Attach<CameraScript>(camera);
    FadeInFadeOut& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    FakeObject& music = world.Object("LevelMusic");
    FakeAudioSource& levelMusic = music.Add<FakeAudioSource>();
    // GameLogic sits on the LevelMusic object beside that object's audio source.
    GameLogic& gameLogic = world.Attach<GameLogic>(music);
    FakeAudioSource& cutsceneMusic = world.Object("Cutscene BGM").Add<FakeAudioSource>();
    FakeObject& shotObject = world.Object("Shot");
    CutsceneCamera& shot = world.Attach<CutsceneCamera>(shotObject);
    FakeObject& volume = world.Object("CutsceneVolume");
    CutsceneTrigger& trigger = world.Attach<CutsceneTrigger>(volume);
};

// Worked timing: the enter starts the fade-out at once; 55 frames later the shot is still off and
// by 62 it is on, so the handover waits for the fade. Level music records one fade with false, the
// cutscene music one with true, and the volume is destroyed afterwards.
TEST_F(CutsceneTriggerTest, ThePlayerFadesOutLocksAndAfterTheFadeTheShotTakesOverWithItsMusic)
{
    world.Step();
    // Cleared after the first frame so that fadingOut, read next, reflects only what the trigger
    // starts.
    fade.fadingIn = false;
    world.TriggerEnter(volume, player, {});
    EXPECT_TRUE(fade.fadingOut);
    EXPECT_TRUE(cameraScript.suspended);
    EXPECT_TRUE(stats.invulnerable);
    EXPECT_THAT(levelMusic.fades, ElementsAre(false));
    world.Steps(55);
    EXPECT_FALSE(shot.active);
    world.Steps(7);
    EXPECT_TRUE(shot.active);
    EXPECT_EQ(world.core.mainCamera, shotObject.id);
    EXPECT_EQ(cutsceneMusic.clip, "CutScene_BGM");
    EXPECT_EQ(cutsceneMusic.plays, 1);
    EXPECT_THAT(cutsceneMusic.fades, ElementsAre(true));
    EXPECT_TRUE(world.factory.WasDestroyed("CutsceneVolume"));
}

// The reload lands 30 frames into the fade. With 25 more frames, 55 in all, the shot is still off,
// and with 7 more it is on. That is the same 55/62 split as without the reload, so the fade's
// progress survives it.
TEST_F(CutsceneTriggerTest, AReloadWhileTheScreenDarkensStillBringsTheShotOnTime)
{
    world.Object("Fade").Add<FakeImage>();
    world.Step();
    fade.fadingIn = false;
    world.TriggerEnter(volume, player, {});
    world.Steps(30);
    world.HotReload();
    // Scripts are looked up by object and script name after the reload, since the fixture's
    // references point at the scripts from before it.
    const auto script = [&](const char* object, const char* name) {
        return world.factory.FindObject(object)->FindScript(name);
    };
    EXPECT_TRUE(dynamic_cast<CameraScript&>(*script("Camera", "CameraScript")).suspended);
    EXPECT_TRUE(dynamic_cast<PlayerStats&>(*script("Player", "PlayerStats")).invulnerable);
    world.Steps(25);
    EXPECT_TRUE(dynamic_cast<FadeInFadeOut&>(*script("FadeLogic", "FadeInFadeOut")).fadingOut);
    EXPECT_FALSE(dynamic_cast<CutsceneCamera&>(*script("Shot", "CutsceneCamera")).active);
    world.Steps(7);
    EXPECT_TRUE(dynamic_cast<CutsceneCamera&>(*script("Shot", "CutsceneCamera")).active);
    EXPECT_EQ(world.core.mainCamera, shotObject.id);
    EXPECT_TRUE(world.factory.WasDestroyed("CutsceneVolume"));
}

// With transitionIn off, the trigger starts no fade-out and the shot comes on one step later
// instead of after 62.
TEST_F(CutsceneTriggerTest, AFirstShotWithoutTransitionStartsOnTheNextFrameWithoutAFade)
{
    shot.transitionIn = false;
    world.Step();
    fade.fadingIn = false;
    world.TriggerEnter(volume, player, {});
    EXPECT_FALSE(fade.fadingOut);
    EXPECT_FALSE(shot.active);
    world.Step();
    EXPECT_TRUE(shot.active);
    EXPECT_EQ(world.core.mainCamera, shotObject.id);
}

// The missing shot is reported exactly once during the first step. After that, an enter changes
// nothing over 70 frames and the volume is kept.
TEST_F(CutsceneTriggerTest, ATriggerWithoutItsShotIsReportedAtStartAndIgnoresThePlayer)
{
    trigger.cameraName = "Missing";
    const std::string reports = ReportsOf([&] { world.Step(); });
    EXPECT_EQ(CountOf(reports, "CutsceneTrigger. Missing CutsceneCamera on Missing"), 1);
    world.TriggerEnter(volume, player, {});
    world.Steps(70);
    EXPECT_FALSE(cameraScript.suspended);
    EXPECT_FALSE(stats.invulnerable);
    EXPECT_FALSE(world.factory.WasDestroyed("CutsceneVolume"));
}

TEST_F(CutsceneTriggerTest, AfterAHotReloadInTheMiddleOfAShotNothingCrashesAndTheBombTriggerStillWaitsASecond)
{
    world.Attach<CutsceneBombTrigger>(world.Object("BombVolume"));
    world.Attach<Cutscene_Final>(world.Object("FinalVolume"));
    world.Attach<Cutscene2D>(world.Object("Panels"));
    // Reports from these scenes' first frames are captured and discarded; only that nothing
    // crashes and the delay are checked.
    ReportsOf([&] { world.Steps(2); });
    world.TriggerEnter(volume, player, {});
    world.Steps(70);
    ASSERT_TRUE(shot.active);
    ReportsOf([&] {
        world.HotReload();
        world.Steps(5);
        world.Press(13);
        world.Steps(120);
    });
    // The scripts held before the reload are gone: look the new one up.
    auto* reloaded =
        dynamic_cast<CutsceneBombTrigger*>(world.factory.FindObject("BombVolume")->FindScript("CutsceneBombTrigger"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->delay, 1.0f);
}

// One volume carries three scripts. Case by case: "Player" fires all three; "PlayerMelee" and
// "OldPlayer" fire only the CutsceneTrigger, which accepts a name with Player in it; "Enemy" fires
// none.
TEST(CutsceneTriggerNames, TheCutsceneTriggerTakesAnyNameWithPlayerTheOthersOnlyPlayerItself)
{
    struct Case
    {
        const char* name;
        bool cutscene;
        bool exact;
    };
    for (const Case& each : {Case{"Player", true, true}, Case{"PlayerMelee", true, false},
                             Case{"OldPlayer", true, false}, Case{"Enemy", false, false}})
    {
        SCOPED_TRACE(each.name);
        // A fresh world per case keeps one case's triggered flags from leaking into the next.
        FakeWorld world;
        world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
        world.Attach<CutsceneCamera>(world.Object("Shot"));
        FakeObject& visitor = world.Object(each.name);
        FakeObject& volume = world.Object("Volume");
        auto& cutscene = world.Attach<CutsceneTrigger>(volume);
        cutscene.cameraName = "Shot";
        auto& bomb = world.Attach<CutsceneBombTrigger>(volume);
        auto& sequence = world.Attach<Cutscene_L1S3>(volume);
        ReportsOf([&] { world.Step(); });
        world.TriggerEnter(volume, visitor, {});
        EXPECT_EQ(cutscene.triggered, each.cutscene);
        EXPECT_EQ(bomb.triggered, each.exact);
        EXPECT_EQ(sequence.started, each.exact);
    }
}

// Timing: 58 frames after the enter the bomb is not armed, and by 62 it is, which brackets the
// one-second delay at sixty frames a second. triggered reads false again once the bomb is armed.
TEST(CutsceneBombTrigger, ArmsTheTutorialBombOnceASecondHasPassed)
{
    FakeWorld world;
    FakeObject& bombObject = world.Object("PuzzleBombTutorial");
    // The bomb object starts inactive; arming is read from the script's armed flag.
    bombObject.active = false;
    auto& bomb = world.Attach<PuzzleBombTutorial>(bombObject);
    FakeObject& player = world.Object("Player");
    FakeObject& volume = world.Object("BombVolume");
    auto& trigger = world.Attach<CutsceneBombTrigger>(volume);
    world.Step();
    EXPECT_EQ(trigger.delay, 1.0f);
    world.TriggerEnter(volume, player, {});
    world.Steps(58);
    EXPECT_FALSE(bomb.armed);
    world.Steps(4);
    EXPECT_TRUE(bomb.armed);
    EXPECT_FALSE(trigger.triggered);
}
} // namespace
