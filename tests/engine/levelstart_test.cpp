// The temple level as the game reaches it, at the frame rates players have: a player who does nothing keeps
// every heart and stands on the floor, however long the frames after the load are.
#include "core.h"
#include "levelrunner.h"
#include "meshrendererinterface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct FramePattern
{
    const char* name;
    float firstFrame;
    float frame;
    float seconds;
};

TEST(LevelStart, AStandingPlayerKeepsEveryHeartOnTheFloorAtEveryFrameRate)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    // The level before it, left as the game leaves it: the next one loads between two frames.
    LevelRunner runner("", "TombLevel1");
    runner.Frames(2);
    const FramePattern patterns[] = {
        {"a long frame right after the load, then eight a second", 1.0f, 1.0f / 8.0f, 3.0f},
        {"a quarter-second frame right after the load, then eight a second", 0.25f, 1.0f / 8.0f, 3.0f},
        {"eight a second", 1.0f / 8.0f, 1.0f / 8.0f, 3.0f},
        {"two hundred and forty a second", 1.0f / 240.0f, 1.0f / 240.0f, 1.0f},
    };
    for (const FramePattern& pattern : patterns)
    {
        SCOPED_TRACE(pattern.name);
        runner.Factory().LoadLevel("TombLevel2");
        runner.GetCore().SetTargetFrameRate(1.0f / pattern.firstFrame);
        runner.Frames(1);
        runner.GetCore().SetTargetFrameRate(1.0f / pattern.frame);
        // The capsule's centre stands 0.95 above the floor.
        float lowest = runner.Position("Player").y;
        bool hurt = false;
        for (int frame = std::lround(pattern.seconds / pattern.frame); frame > 0 && !hurt; --frame)
        {
            runner.Frames(1);
            lowest = std::min(lowest, runner.Position("Player").y);
            hurt = runner.AnimationState("Player") == "Death" ||
                   runner.Object("Player").GetMeshRenderer()->GetMaterialName(0) == "mainChar1Damaged";
        }
        EXPECT_FALSE(hurt);
        EXPECT_GT(lowest, 0.9f) << "sunk into the floor";
        EXPECT_NEAR(runner.Position("Player").y, 0.95f, 0.01f);
    }
}
} // namespace
