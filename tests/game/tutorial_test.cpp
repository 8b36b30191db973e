// Tutorial signs: the picture paired by the last character of the volume's name, and the pages walked past.
#include "fakeworld.h"

#include "playerpref.h"
#include "playerstats.h"

#include <gtest/gtest.h>

namespace
{
class TutorialTest : public ::testing::Test
{
protected:
    // The constructor body runs after every member below is built, so this step gives the sign's
    // script its Awake and Start before any test enters the volume.
    TutorialTest() { world.Step(); }

    FakeWorld world;
    FakeObject& player = world.Object("Player");
    FakeImage& picture = world.Object("Tutorial3").Add<FakeImage>();
    FakeObject& volume = world.Object("TutorialVolume3");
    Tutorial& tutorial = world.Attach<Tutorial>(volume);
};

TEST_F(TutorialTest, ThePlayerSeesThePictureWhileInsideAndEachPageIsRecordedOnceItWasOnScreen)
{
    EXPECT_EQ(picture.GetAlpha(), 0.0f);
    world.TriggerEnter(volume, player, {});
    EXPECT_EQ(picture.material, "Tutorial3");
    EXPECT_EQ(picture.GetAlpha(), 1.0f);
    // The first step after entering lists nothing; only the second, once a frame has shown the
    // picture, writes "3".
    world.Step();
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "") << "no frame has drawn it yet";
    world.Step();
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "3");
    world.TriggerExit(volume, player);
    EXPECT_EQ(picture.GetAlpha(), 0.0f);

    // Another sign first met later, this one again and again after the level loaded anew: each page once.
    FakeObject& other = world.Object("TutorialVolume5");
    world.Object("Tutorial5").Add<FakeImage>();
    world.Attach<Tutorial>(other);
    world.Step();
    world.TriggerEnter(other, player, {});
    world.TriggerEnter(volume, player, {});
    world.Steps(2);
    // Calling Start again stands for the level loading anew, so the sign meets the player a second
    // time with "3" already stored.
    tutorial.Start();
    world.TriggerEnter(volume, player, {});
    world.Steps(2);
    // "35": 3 from the first entry, then 5, and the entries after the restart add no second 3.
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "35");
}

TEST_F(TutorialTest, ASignAShotOrADarkFadeCoversOrThatGoesBeforeAFrameShowedItListsNoPage)
{
    FakeObject& camera = world.Object("Camera");
    CameraScript& cameraScript = world.Attach<CameraScript>(camera);
    // Disabled so the world never updates these scripts; the test writes suspended and the fade
    // alpha itself.
    cameraScript.state = ScriptState::Disabled;
    FakeImage& fadeImage = world.Object("Fade").Add<FakeImage>();
    FadeInFadeOut& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    fade.state = ScriptState::Disabled;
    fade.fadeImage = &fadeImage;
    tutorial.Reload();
    const struct
    {
        bool shot;
        float fade;
        bool listed;
    } cases[] = {{true, 0.0f, false}, {false, 1.0f, false}, {false, 0.4f, true}, {false, 0.0f, true}};
    for (const auto& c : cases)
    {
        // Each case starts from an empty store so an earlier listing cannot pass for this one.
        PlayerPref::SetString("unlockedTutorials", "");
        cameraScript.suspended = c.shot;
        fadeImage.SetAlpha(c.fade);
        world.TriggerEnter(volume, player, {});
        world.Steps(3);
        EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), c.listed ? "3" : "") << c.shot << " " << c.fade;
        world.TriggerExit(volume, player);
    }
    // The shot over with the player still inside, the page is listed.
    PlayerPref::SetString("unlockedTutorials", "");
    cameraScript.suspended = true;
    world.TriggerEnter(volume, player, {});
    world.Steps(3);
    cameraScript.suspended = false;
    world.Steps(2);
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "3");

    // In and out again before any frame drew it.
    world.TriggerExit(volume, player);
    PlayerPref::SetString("unlockedTutorials", "");
    world.TriggerEnter(volume, player, {});
    // Leaving before any step means no frame ever drew the picture, so even three steps list
    // nothing.
    world.TriggerExit(volume, player);
    world.Steps(3);
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "");
}

TEST_F(TutorialTest, AConnectedGamepadShowsTheGamepadPictureFromTheNextEntry)
{
    world.TriggerEnter(volume, player, {});
    // The picture chosen on entry stays while inside; only the next entry switches to
    // "TutorialController3".
    world.input.gamepadConnected = true;
    EXPECT_EQ(picture.material, "Tutorial3");
    world.TriggerExit(volume, player);
    world.TriggerEnter(volume, player, {});
    EXPECT_EQ(picture.material, "TutorialController3");
}

TEST_F(TutorialTest, OnlyThePlayerItselfCountsAndANamelessVolumeDoesNothing)
{
    // An object named other than "Player" does not show the picture.
    world.TriggerEnter(volume, world.Object("PlayerMelee"), {});
    EXPECT_EQ(picture.GetAlpha(), 0.0f);
    FakeObject& nameless = world.Object("");
    world.Attach<Tutorial>(nameless);
    world.Step();
    world.TriggerEnter(nameless, player, {});
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "");
}
} // namespace
