/*
 * These tests cover the credits roll. Panels named Panel1, Panel2 and Panel4 start below the view
 * and move up at the roll's speed, scaled by the frame time. When the last panel arrives, the roll
 * ends, the fade runs out and the main menu level loads. A confirm press drops the speed to 5, and
 * a roll with no panels ends at once.
 */
#include "menuworld.h"

#include <gtest/gtest.h>

using namespace menuworld;

namespace
{
class CreditsRollingTest : public ::testing::Test
{
protected:
    CreditsRollingTest()
    {
        UiObject(world, "Panel1", {0, -100, 0});
        UiObject(world, "Panel2", {0, -300, 0});
        UiObject(world, "Panel4", {0, -900, 0});
        // A speed of 10 moves a panel 10 units in a 1/60 s frame, so Panel1 goes from -100 to -90
        // in the first step.
        roll.speed = 10.0f;
    }

    FakeWorld world;
    FadeInFadeOut& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    CreditsRolling& roll = world.Attach<CreditsRolling>(world.Object("Credits"));
};

TEST_F(CreditsRollingTest, PanelsMovePerFrameUntilTheLastArrivesAndTheMenuLoadsOneAndAHalfSecondsLater)
{
    world.Step();
    EXPECT_TRUE(fade.fadingIn);
    EXPECT_FLOAT_EQ(RectOf(world, "Panel1").position.y, -90.0f);
    EXPECT_FLOAT_EQ(RectOf(world, "Panel4").position.y, -900.0f);
    // After thirty steps Panel2 has reached -300 + 30 × 10 = 0, which ends the roll.
    world.Steps(28);
    EXPECT_TRUE(roll.rolling);
    world.Step();
    EXPECT_FLOAT_EQ(RectOf(world, "Panel2").position.y, 0.0f);
    EXPECT_TRUE(roll.ending);
    EXPECT_TRUE(fade.fadingOut);
    world.Steps(88);
    EXPECT_TRUE(world.factory.loadedLevels.empty());
    world.Steps(2);
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "MainMenuLevel");
    EXPECT_FLOAT_EQ(RectOf(world, "Panel2").position.y, 0.0f);
}

TEST_F(CreditsRollingTest, TheRollTakesAsLongAtEightFramesASecond)
{
    // Half a second brings the last panel up: thirty frames of 1/60 s, or four of 1/8 s (give or take a frame's
    // rounding).
    world.frameTime = 1.0f / 8.0f;
    world.Steps(3);
    EXPECT_TRUE(roll.rolling);
    // 10 per 1/60 s is 600 a second, so 75 in each frame of 1/8 s: -100 + 3 × 75 = 125.
    EXPECT_FLOAT_EQ(RectOf(world, "Panel1").position.y, -100.0f + 3.0f * 75.0f);
    world.Steps(2);
    EXPECT_TRUE(roll.ending);
}

TEST_F(CreditsRollingTest, ConfirmSetsTheSpeedToFiveEvenWhenItWasFaster)
{
    roll.speed = 20.0f;
    world.Step();
    world.input.Hold(kEnter);
    world.Step();
    EXPECT_FLOAT_EQ(roll.speed, 5.0f);
    // The first step at speed 20 takes Panel1 from -100 to -80, and the press's step at speed 5
    // takes it to -75.
    EXPECT_FLOAT_EQ(RectOf(world, "Panel1").position.y, -75.0f);
}

TEST(CreditsRollingWithoutPanels, EndsAtOnce)
{
    FakeWorld world;
    world.Attach<CreditsRolling>(world.Object("Credits"));
    // Even with nothing to roll, the menu still waits out the fade and loads between the 89th and
    // the 91st frame.
    world.Steps(88);
    EXPECT_TRUE(world.factory.loadedLevels.empty());
    world.Steps(3);
    ASSERT_FALSE(world.factory.loadedLevels.empty());
    EXPECT_EQ(world.factory.loadedLevels.front(), "MainMenuLevel");
}
} // namespace
