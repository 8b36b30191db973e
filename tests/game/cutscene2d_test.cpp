// The panel cutscenes: one confirm completes a slide, the next advances; after the last panel the fade runs
// out before the next level loads.
#include "fakeworld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
constexpr std::uint16_t kEnter = 13;

class Cutscene2DTest : public ::testing::Test
{
protected:
    // The strip is placed and the script's cutscene and next level are set before the first step,
    // so the script's start reads them.
    Cutscene2D& Begin(int cutscene, const std::string& nextLevel = "")
    {
        strip.position = {6500.0f, 0.0f, -1.0f};
        auto& script = world.Attach<Cutscene2D>(holder);
        script.cutscene = cutscene;
        script.nextLevel = nextLevel;
        world.Step();
        return script;
    }
    // Snap the slide, then advance: the panel after the current one.
    void NextPanel()
    {
        world.Press(kEnter);
        world.Press(kEnter);
    }

    FakeWorld world;
    FakeObject& holder = world.Object("CutsceneLogic");
    FakeAudioSource& voice = holder.Add<FakeAudioSource>();
    FakeRectTransform& strip = world.Object("Cutscene").Add<FakeRectTransform>();
    FakeImage& subtitle = world.Object("Subtitle").Add<FakeImage>();
    FakeImage& band = world.Object("Background").Add<FakeImage>();
    FadeInFadeOut& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
};

TEST_F(Cutscene2DTest, TheFirstPressDuringASlideSnapsTheNextAdvancesAndTheStripMovesThirtyASixtiethOfASecond)
{
    Cutscene2D& cutscene = Begin(1);
    EXPECT_TRUE(fade.fadingIn);
    EXPECT_EQ(voice.clip, "CutScene_2_Panel_1");
    EXPECT_EQ(subtitle.material, "Subtitle2D_Cutscene1_1");
    EXPECT_EQ(subtitle.GetAlpha(), 1.0f);
    EXPECT_EQ(band.GetAlpha(), 1.0f);
    // 30 a frame of 1/60 s, 225 in one of 1/8 s: as fast a slide at any frame rate.
    world.frameTime = 0.125f;
    // The first step of Begin moved the strip by 30 to 6470, and this 1/8 s frame moves it 225
    // more to 6245.
    world.Step();
    EXPECT_EQ(strip.position, Vector3(6245.0f, 0.0f, -1.0f));
    EXPECT_TRUE(cutscene.moving);
    world.frameTime = 1.0f / 60.0f;

    world.Press(kEnter);
    // The first press snaps the slide to 6000, where the first panel rests.
    EXPECT_EQ(strip.position, Vector3(6000.0f, 0.0f, -1.0f));
    EXPECT_EQ(cutscene.panel, 0);
    EXPECT_FALSE(cutscene.moving);

    // The second press moves to panel 1, stopping the old voice and playing the next clip, and the
    // strip is already 60 past 6000.
    world.Press(kEnter);
    EXPECT_EQ(cutscene.panel, 1);
    EXPECT_TRUE(cutscene.moving);
    EXPECT_EQ(voice.stops, 1);
    EXPECT_EQ(voice.plays, 2);
    EXPECT_EQ(voice.clip, "CutScene_2_Panel_2");
    EXPECT_EQ(subtitle.material, "Subtitle2D_Cutscene1_2");
    EXPECT_EQ(strip.position.x, 5940.0f);
    // 2,000 units at 30 a frame: the slide ends by itself on its 67th frame.
    world.Steps(64);
    EXPECT_TRUE(cutscene.moving);
    world.Step();
    EXPECT_FALSE(cutscene.moving);
    EXPECT_EQ(strip.position.x, 4000.0f);
}

TEST_F(Cutscene2DTest, CutsceneZeroRunsSevenPanelsTheLastSilentThenFadesOutAndLoadsTheMenu)
{
    Cutscene2D& cutscene = Begin(0);
    // Cutscene 0 has seven panels, and six calls reach panel 6. Its voice plays only six times, so
    // the last panel is silent and the clip stays at Panel_6.
    EXPECT_EQ(cutscene.panelCount, 7);
    for (int panel = 1; panel < 7; ++panel)
        NextPanel();
    EXPECT_EQ(cutscene.panel, 6);
    EXPECT_EQ(voice.plays, 6);
    EXPECT_EQ(voice.clip, "CutScene_1_Panel_6");
    // On the last panel the subtitle and its background band are hidden.
    EXPECT_EQ(subtitle.GetAlpha(), 0.0f);
    EXPECT_EQ(band.GetAlpha(), 0.0f);

    int stopsAtLoad = -1;
    // The hook records the world's stop-all count at the first level load only, to show the audio
    // was stopped before the load.
    world.factory.onLoadLevel = [&](const std::string&) {
        if (stopsAtLoad < 0)
            stopsAtLoad = world.audio.stopAlls;
    };
    NextPanel();
    EXPECT_TRUE(cutscene.finished);
    EXPECT_TRUE(fade.fadingOut);
    EXPECT_THAT(voice.fades, ElementsAre(false));
    // Presses after the finish change nothing.
    NextPanel();
    EXPECT_EQ(cutscene.panel, 7);
    EXPECT_EQ(voice.plays, 6);
    EXPECT_TRUE(world.factory.loadedLevels.empty());

    // The fade's second: five frames have passed since the finish.
    world.Steps(50);
    EXPECT_TRUE(world.factory.loadedLevels.empty());
    world.Steps(5);
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "MainMenuLevel");
    EXPECT_EQ(stopsAtLoad, 1);
}

TEST_F(Cutscene2DTest, EachCutsceneHasItsPanelsVoicesCountedFromOneAndSubtitlesFromZero)
{
    struct Case
    {
        int cutscene;
        int panels;
        const char* lastClip;
        const char* lastSubtitle;
    };
    // Voice clips use the cutscene number plus one, and subtitles use the number as is. For
    // cutscene 1 the fifth panel plays CutScene_2_Panel_5 and shows Subtitle2D_Cutscene1_5.
    for (const Case& each : {Case{1, 5, "CutScene_2_Panel_5", "Subtitle2D_Cutscene1_5"},
                             Case{2, 5, "CutScene_3_Panel_5", "Subtitle2D_Cutscene2_5"},
                             Case{3, 4, "CutScene_4_Panel_4", "Subtitle2D_Cutscene3_4"}})
    {
        SCOPED_TRACE(each.cutscene);
        FakeWorld world;
        FakeObject& holder = world.Object("CutsceneLogic");
        auto& voice = holder.Add<FakeAudioSource>();
        auto& subtitle = world.Object("Subtitle").Add<FakeImage>();
        world.Object("Cutscene").Add<FakeRectTransform>();
        auto& cutscene = world.Attach<Cutscene2D>(holder);
        cutscene.cutscene = each.cutscene;
        cutscene.nextLevel = "Level2";
        world.Step();
        EXPECT_EQ(cutscene.panelCount, each.panels);
        for (int panel = 1; panel < each.panels; ++panel)
        {
            world.Press(kEnter);
            world.Press(kEnter);
        }
        EXPECT_EQ(voice.clip, each.lastClip);
        EXPECT_EQ(subtitle.material, each.lastSubtitle);
        world.Press(kEnter);
        world.Press(kEnter);
        // Without a fade the level loads in the next frame.
        world.Step();
        EXPECT_THAT(world.factory.loadedLevels, ::testing::Contains("Level2"));
    }
}

TEST_F(Cutscene2DTest, ACutsceneOutsideTheFourIsReportedAndItsFirstConfirmLeaves)
{
    Cutscene2D* cutscene = nullptr;
    // Cutscene 4 lies outside 0 to 3: it is reported once and gets no panels and no voice, and a
    // single press finishes it.
    const std::string reports = ReportsOf([&] { cutscene = &Begin(4, "Level1"); });
    EXPECT_EQ(CountOf(reports, "Cutscene2D. Cutscene must be 0 to 3"), 1);
    EXPECT_EQ(cutscene->panelCount, 0);
    EXPECT_EQ(voice.plays, 0);
    world.Press(kEnter);
    EXPECT_TRUE(cutscene->finished);
    EXPECT_TRUE(fade.fadingOut);
    world.Steps(60);
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "Level1");
}

TEST_F(Cutscene2DTest, WithoutItsAudioSourceThePanelsShowSilently)
{
    // This world has no audio source on the logic object, and no background and no fade. The
    // default cutscene 0 still advances to panel 1 and shows its subtitle.
    FakeWorld silent;
    auto& subtitleImage = silent.Object("Subtitle").Add<FakeImage>();
    silent.Object("Cutscene").Add<FakeRectTransform>();
    auto& cutscene = silent.Attach<Cutscene2D>(silent.Object("CutsceneLogic"));
    silent.Step();
    silent.Press(kEnter);
    silent.Press(kEnter);
    EXPECT_EQ(cutscene.panel, 1);
    EXPECT_EQ(subtitleImage.material, "Subtitle2D_Cutscene0_2");
}
} // namespace
