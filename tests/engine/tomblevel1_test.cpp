// The first tomb level's way on, played on the engine and the built game library: the hall is closed before the
// coffin room until the ankh in the side room is taken, so no player reaches the next levels without the attack
// and the blink the side room gives; nothing in the side room hurts.
#include "levelrunner.h"

#include "transforminterface.h"

#include <gtest/gtest.h>

namespace
{
// Long enough for the level's fade-in.
constexpr int kSettle = 90;

// Holds W (the camera looks down the hall) for that many frames from there; how far down the hall it got.
float WalkOnFrom(LevelRunner& runner, const Vector3& start, int frames)
{
    runner.WalkPlayer(start, {SDLK_w}, frames);
    runner.Frames(1);
    return runner.Position("Player").z;
}

TEST(TombLevel1, TheHallOpensToTheCoffinRoomOnlyOnceTheAnkhIsTaken)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel1");
    runner.Frames(kSettle);
    const float gate = runner.Position("ankhdoor").z;

    EXPECT_LT(WalkOnFrom(runner, {0.0f, 1.2f, gate - 6.0f}, 120), gate) << "the closed door holds the player";
    EXPECT_EQ(runner.Factory().GetLevelName(), "TombLevel1");

    runner.Object("Player").GetTransform()->SetPosition(runner.Position("Ankh"));
    // The door crumbles for a little under 2.5 s.
    runner.Frames(160);
    EXPECT_EQ(runner.Factory().FindObject("ankhdoor"), nullptr) << "the ankh opens the door";
    EXPECT_GT(WalkOnFrom(runner, {0.0f, 1.2f, gate - 6.0f}, 120), gate + 2.0f) << "through the open door";
}

// Nothing in the side room hurts: a player who walks in and stays by the scarab for six seconds keeps every heart.
TEST(TombLevel1, APlayerWhoLingersInTheSideRoomKeepsEveryHeart)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel1");
    runner.Frames(kSettle);
    const int hearts = runner.HeartsShown();
    // A goes towards +x, into the side room, as the camera looks down the hall.
    runner.WalkPlayer({6.0f, 1.2f, 14.0f}, {SDLK_a}, 90);
    EXPECT_GT(runner.Position("Player").x, 12.0f) << "in the side room";
    runner.Frames(6 * 60);
    EXPECT_EQ(runner.HeartsShown(), hearts);
}

} // namespace
