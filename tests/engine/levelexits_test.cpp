// The tomb levels' ends, played on the engine and the built game library: the whole width of a level's last
// floor leads on to the next level, and a player who walks off its end falls into the pit and comes back,
// never endlessly down outside the level.
#include "levelrunner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Long enough for a level's fade-in.
constexpr int kSettle = 90;

TEST(LevelExits, APlayerHuggingEitherSideOfTheLastFloorReachesTheNextLevel)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    const struct
    {
        const char* level;
        float z;
        const char* next;
    } exits[] = {{"TombLevel1", 76.0f, "Cutscene1"}, {"TombLevel2", 140.0f, "Cutscene2"}};
    for (const auto& exit : exits)
        for (const float x : {-7.45f, 7.45f})
        {
            LevelRunner runner("", exit.level);
            runner.Frames(kSettle);
            runner.WalkPlayer({x, 1.2f, exit.z}, {SDLK_w}, 150);
            EXPECT_EQ(runner.Factory().GetLevelName(), exit.next) << exit.level << " at x " << x;
        }
}

// Past "TombLevel2"'s exit trigger, off the end of its floor: the pit below takes the player back.
TEST(LevelExits, APlayerWhoWalksOffTheTemplesEndComesBackFromThePit)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel2");
    runner.Frames(kSettle);
    runner.WalkPlayer({0.0f, 1.2f, 153.0f}, {SDLK_w}, 60);
    runner.Frames(5 * 60);
    EXPECT_EQ(runner.Factory().GetLevelName(), "TombLevel2");
    EXPECT_GT(runner.Position("Player").y, 0.0f) << "back on a floor";
    EXPECT_LT(runner.Position("Player").z, 150.0f);
}
} // namespace
