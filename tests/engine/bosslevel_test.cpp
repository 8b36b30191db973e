// The boss fixture level played on the engine and the built game library: the first beam leaves along the
// facing the boss is drawn with, and Ctrl+Backspace ends the fight. In the shipped arena the boss's beam and
// bombs reach a player on its floor, and a player who stays in the beam's line loses the fight.
#include "c_image.h"
#include "levelrunner.h"
#include "transforminterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int kFramesPerSecond = 60;

bool Shielded(const LevelRunner& runner, const std::string& pylon)
{
    for (const GameObject* object : runner.Factory().GetObjects())
        if (object->GetName() == "PillarShield" && !object->IsDestroyed() &&
            (object->GetTransform()->GetPosition() - runner.Position(pylon)).Length() < 3.0f)
            return true;
    return false;
}

TEST(BossLevel, TheFirstBeamLeavesAlongTheDrawnFacingAndCtrlBackspaceEndsTheFight)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("player+boss", "Boss");

    // Loaded at yaw 30, the boss is drawn facing where its Transform's forward points; its first beam, 4.5 s
    // in, goes that way, however a rotation of 30 degrees set by a script would face.
    int frames = 0;
    while (!runner.Factory().FindObject("BeamProjectile") && frames < 6 * kFramesPerSecond)
    {
        runner.Frames(1);
        ++frames;
    }
    ASSERT_NE(runner.Factory().FindObject("BeamProjectile"), nullptr);
    EXPECT_NEAR(frames, 4.5f * kFramesPerSecond, 6.0f);
    const Vector3 home = runner.Position("FinalBoss");
    const Vector3 drawn = runner.Object("FinalBoss").GetTransform()->GetForward();
    const Vector3 first = runner.Position("BeamProjectile") - home;
    EXPECT_LT(first.Cross(drawn).Length(), 1e-3f);
    // One unit in front of the boss, or a frame's flight (80 / 60) farther when the beam has run already.
    EXPECT_GE(first.Dot(drawn), 1.0f - 1e-3f);
    EXPECT_LE(first.Dot(drawn), 1.0f + 80.0f / kFramesPerSecond + 1e-3f);
    runner.Frames(5);
    const Vector3 flown = runner.Position("BeamProjectile") - home - first;
    EXPECT_LT(flown.Cross(drawn).Length(), 1e-2f);
    EXPECT_GT(flown.Dot(drawn), 2.0f);

    ASSERT_NE(runner.Factory().FindObject("Bomb"), nullptr);
    runner.Hold(SDLK_LCTRL);
    runner.Frames(1);
    runner.Hold(SDLK_BACKSPACE);
    runner.Frames(2);
    runner.Let(SDLK_BACKSPACE);
    runner.Let(SDLK_LCTRL);
    EXPECT_EQ(runner.Factory().FindObject("Bomb"), nullptr);
    EXPECT_NE(runner.Position("Final Cutscene Trigger"), runner.Position("Player"));
    runner.Frames(kFramesPerSecond);
    EXPECT_EQ(runner.Position("Special Cutscene Trigger"), runner.Position("Player"));
    EXPECT_EQ(runner.Position("Final Cutscene Trigger"), runner.Position("Player"));
}
// The first beam goes along the boss's facing, through the pylon in front of it, at the height a player stands:
// a player in its line before the pylon loses a heart, one behind the pylon is passed by, though the beam is wider
// than the pylon's shadow on the player; each sees its shield go.
TEST(BossArenaLevel, TheFirstBeamCostsAPlayerInItsLineAHeartAndPassesOneBehindThePylon)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    const struct
    {
        const char* where;
        Vector3 at;
        int heartsLost;
    } cases[] = {
        {"between the boss and the pylon", {0.0f, 0.95f, 5.0f}, 1},
        {"behind the pylon", {0.0f, 0.95f, -3.0f}, 0},
        {"behind the pylon, beside its middle", {1.05f, 0.95f, -1.5f}, 0},
    };
    for (const auto& row : cases)
    {
        LevelRunner runner("", "TombBoss");
        runner.Frames(1);
        runner.Object("Player").GetTransform()->SetPosition(row.at);
        runner.Frames(1);
        const int hearts = runner.HeartsShown();
        ASSERT_TRUE(Shielded(runner, "Pylon 1"));
        int frames = 0;
        while (!runner.Factory().FindObject("BeamProjectile") && frames++ < 10 * kFramesPerSecond)
            runner.Frames(1);
        ASSERT_NE(runner.Factory().FindObject("BeamProjectile"), nullptr) << row.where;
        runner.Frames(kFramesPerSecond / 2);
        EXPECT_EQ(hearts - runner.HeartsShown(), row.heartsLost) << row.where;
        EXPECT_FALSE(Shielded(runner, "Pylon 1")) << row.where;
    }
}

// The fight can be lost: a player who keeps coming back into the first beam's line loses every heart to the boss,
// sees the game over, and a confirm starts the arena afresh with full hearts and every pylon shielded.
TEST(BossArenaLevel, APlayerWhoKeepsToTheBeamsLineLosesEveryHeartAndTheArenaStartsAfresh)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombBoss");
    runner.Frames(1);
    const int hearts = runner.HeartsShown();
    const Vector3 inLine{0.0f, 0.95f, 5.0f};
    const auto gameOver = [&] { return runner.Object("GameOver").GetComponent<Image>()->GetAlpha() == 1.0f; };
    int frames = 0;
    for (; !gameOver() && frames < 90 * kFramesPerSecond; ++frames)
    {
        // Back from the checkpoint into the line as soon as the player stands again.
        if (runner.AnimationState("Player") != "Death" && (runner.Position("Player") - inLine).Length() > 1.0f)
            runner.Object("Player").GetTransform()->SetPosition(inLine);
        runner.Frames(1);
    }
    ASSERT_TRUE(gameOver()) << runner.HeartsShown() << " of " << hearts << " hearts left after " << frames << " frames";
    EXPECT_EQ(runner.HeartsShown(), 0);

    runner.Frames(3 * kFramesPerSecond);
    runner.Hold(SDLK_RETURN);
    runner.Frames(2);
    runner.Let(SDLK_RETURN);
    runner.Frames(2 * kFramesPerSecond);
    EXPECT_FALSE(gameOver());
    EXPECT_EQ(runner.HeartsShown(), hearts);
    for (const char* pylon : {"Pylon 1", "Pylon 2", "Pylon 3"})
        EXPECT_TRUE(Shielded(runner, pylon)) << pylon;
}

// A bomb dropped where the boss's drop puts it, at the boss's height, lands on the arena's floor and lies there.
TEST(BossArenaLevel, ADroppedBombFallsToTheFloorAndStaysThere)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombBoss");
    runner.Frames(1);
    ObjectFactory& factory = runner.Factory();
    GameObject* bomb = factory.Instantiate("Bomb", factory.FindPrefab("PuzzleBomb")->GetID());
    factory.Register(bomb);
    const Vector3 drop = runner.Position("FinalBoss") + Vector3(8.0f, 0.0f, 0.0f);
    bomb->GetTransform()->SetPosition(drop);
    runner.Frames(kFramesPerSecond);
    const Vector3 landed = bomb->GetTransform()->GetPosition();
    EXPECT_NEAR(landed.y, 0.4f, 0.05f) << "its round body on the floor";
    EXPECT_NEAR(landed.x, drop.x, 0.05f);
    EXPECT_NEAR(landed.z, drop.z, 0.05f);
    runner.Frames(kFramesPerSecond);
    EXPECT_NEAR(bomb->GetTransform()->GetPosition().y, landed.y, 0.01f);
}
} // namespace

namespace
{
bool Broken(const LevelRunner& runner, const std::string& pylon)
{
    return runner.AnimationState(pylon) == "Default5";
}

// A beam laid against the pylon's far side for one frame takes its shield, as the boss's beam does.
void BreakShield(LevelRunner& runner, const std::string& pylon, const Vector3& awayFromPlayer)
{
    ObjectFactory& factory = runner.Factory();
    GameObject* beam = factory.Instantiate("BeamProjectile", factory.FindPrefab("BeamProjectile")->GetID());
    factory.Register(beam);
    beam->GetTransform()->SetPosition(runner.Position(pylon) + awayFromPlayer * 2.0f + Vector3(0.0f, 1.0f, 0.0f));
    runner.Frames(1);
    factory.Destroy(beam);
    runner.Frames(1);
}
} // namespace

TEST(BossArenaLevel, AfterEachPylonsBreakAPlayerHoldingADirectionMovesAwayWithinAFewFrames)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    // The last break ends the fight, and the ending holds the player: each order leaves one pylon standing.
    const struct
    {
        int rate;
        const char* pylons[2];
    } runs[] = {{60, {"Pylon 1", "Pylon 2"}}, {8, {"Pylon 3", "Pylon 1"}}};
    for (const auto& run : runs)
    {
        const int rate = run.rate;
        LevelRunner runner("", "TombBoss");
        runner.Frames(1);
        // Ctrl+U and Ctrl+G: the strike a player brings from the levels before, and no heart lost to the bombs and
        // stampeders each break lets loose, which would take the player from the pylon.
        for (const SDL_Keycode cheat : {SDLK_u, SDLK_g})
        {
            runner.Hold(SDLK_LCTRL);
            runner.Hold(cheat);
            runner.Frames(2);
            runner.Let(cheat);
            runner.Let(SDLK_LCTRL);
            runner.Frames(1);
        }
        for (const char* pylon : run.pylons)
        {
            SCOPED_TRACE(std::string(pylon) + " at " + std::to_string(rate) + " frames a second");
            runner.GetCore().SetTargetFrameRate(60.0f);
            const Vector3 at = runner.Position(pylon);
            const Vector3 toBoss = (runner.Position("FinalBoss") - at).Normalized();
            const Vector3 stand =
                at - Vector3(toBoss.x, 0.0f, toBoss.z).Normalized() * 1.3f + Vector3(0.0f, 0.95f, 0.0f);
            BreakShield(runner, pylon, Vector3(toBoss.x, 0.0f, toBoss.z).Normalized());
            runner.GetCore().SetTargetFrameRate(static_cast<float>(rate));
            // Facing the pylon, as the player's own turn sets it, strike till it breaks.
            runner.WalkPlayer(stand, {}, 0);
            runner.Object("Player").GetTransform()->SetRotation(
                {0.0f, std::atan2(toBoss.z, toBoss.x) * 180.0f / 3.14159265f - 90.0f, 0.0f});
            for (int frame = 0; frame < 8 * rate && !Broken(runner, pylon); ++frame)
            {
                runner.HoldMouse();
                runner.Frames(1);
                runner.LetMouse();
                runner.Frames(1);
            }
            ASSERT_TRUE(Broken(runner, pylon));
            // Once the strike that broke it is over, moving within a sixth of a second (three frames at the lower
            // rate), and a second on well away.
            runner.Frames(std::max(3, rate * 3 / 10));
            const Vector3 before = runner.Position("Player");
            const int soon = std::max(3, rate / 6);
            runner.Hold(SDLK_s);
            runner.Frames(soon);
            EXPECT_GT((runner.Position("Player") - before).Length(), 0.1f) << runner.AnimationState("Player");
            runner.Frames(rate - soon);
            runner.Let(SDLK_s);
            EXPECT_GT((runner.Position("Player") - before).Length(), 5.0f) << runner.AnimationState("Player");
        }
    }
}
