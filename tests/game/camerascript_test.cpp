// The third-person camera: its start behind the player, turning, the arm and the side clearance, following,
// shaking and the catch-up after a blink.
#include "checkpoint.h"
#include "fakeplayer.h"
#include "vectornear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class CameraScriptTest : public ::testing::Test
{
protected:
    // One step runs the camera's start, so every test begins with the arm already placed behind
    // the turned player.
    CameraScriptTest() { world.Step(); }

    Transform& View() { return level.camera->transform; }
    HitInfo HitAt(float distance) { return HitInfo{distance, &level.floor, {}}; }

    FakeWorld world;
    // The player stands at (2, 1, 3) turned 90 degrees about the vertical, so a start that ignored
    // the player's facing would show up in the checks.
    FakePlayerParts parts = [] {
        FakePlayerParts turned;
        turned.position = {2.0f, 1.0f, 3.0f};
        turned.degrees = {0.0f, 90.0f, 0.0f};
        return turned;
    }();
    FakePlayerLevel level{world, parts};
    CameraScript& camera = *level.cameraScript;
};

TEST_F(CameraScriptTest, StartsAnArmBehindThePlayerTurnedAsItIsAndBecomesTheMainCamera)
{
    // The look target is the player raised by one, (2, 2, 3), and the camera sits eight units back
    // from it along the player's facing.
    const Vector3 target = Vector3{2.0f, 1.0f, 3.0f} + Vector3{0.0f, 1.0f, 0.0f};
    // A player turned by +90 gives a view yaw of -90.
    ExpectNear(View().GetRotation(), {0.0f, -90.0f, 0.0f}, "negated rotation");
    ExpectNear(View().GetPosition(), target - level.player.transform.GetForward() * 8.0f, "eight behind");
    ExpectNear(View().GetForward(), level.player.transform.GetForward(), "looks along the player's facing", 1e-5f);
    EXPECT_EQ(world.core.mainCamera, level.camera->id);
    EXPECT_FLOAT_EQ(level.camera->Get<FakeCamera>().nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(level.camera->Get<FakeCamera>().farPlane, 500.0f);
    EXPECT_FLOAT_EQ(camera.shakeStrength, 0.15f);
    EXPECT_FALSE(camera.shakeRunning);
}

// A level can start the view looking down over the player at what lies ahead; a player returned to the level's
// start sees it so again, however the view was turned since. One returned to a checkpoint keeps the view.
TEST(CameraScriptStart, KeepsTheLevelsPitchAndAReturnToTheLevelsStartLooksAsAtTheStart)
{
    // Each kind of return gets a fresh world, because the view is turned inside the run and a
    // shared one would carry that into the next case.
    for (const bool checkpointReached : {false, true})
    {
        FakeWorld world;
        FakePlayerLevel level{world};
        Transform& view = level.camera->transform;
        // Set before the first step, a pitch of -15 is kept while the yaw of 40 is replaced by the
        // player's facing of 0.
        view.SetRotation({-15.0f, 40.0f, 0.0f});
        world.Step();
        ExpectNear(view.GetRotation(), {-15.0f, 0.0f, 0.0f}, "the level's pitch, the player's facing");
        const Vector3 start = view.GetPosition();
        // The target is at height 2, and an arm of 8 pitched 15 degrees down lifts the camera by 8
        // · sin 15° ≈ 2.07, so y ≈ 4.07.
        EXPECT_NEAR(start.y, 2.0f + 8.0f * std::sin(15.0f * kPi / 180.0f), 1e-4f) << "above the look target";

        // Three frames of mouse movement turn the view away from its start before the respawn.
        world.input.mouseDelta = {300.0f, -100.0f};
        world.Steps(3);
        world.input.mouseDelta = {};
        CheckPoint checkPoint;
        checkPoint.activated = checkpointReached;
        level.controller.checkPoint = &checkPoint;
        level.controller.Respawn();
        // The checkpoint is a local that dies at the end of this pass, so the controller must not
        // keep pointing at it.
        level.controller.checkPoint = nullptr;
        if (checkpointReached)
            EXPECT_GT((view.GetRotation() - Vector3{-15.0f, 0.0f, 0.0f}).Length(), 1.0f) << "kept as turned";
        else
        {
            ExpectNear(view.GetRotation(), {-15.0f, 0.0f, 0.0f}, "as at the start");
            ExpectNear(view.GetPosition(), start, "as at the start", 1e-4f);
        }
    }
}

TEST_F(CameraScriptTest, ThePitchStaysWithinMinusThirtyAndTen)
{
    // Huge swings each way and then a small one, three frames each; after every run the pitch must
    // lie within [-30, 10].
    for (const float motion : {-5000.0f, 5000.0f, 30.0f})
    {
        world.input.mouseDelta = {0.0f, motion};
        world.Steps(3);
        EXPECT_GE(View().GetRotation().x, -30.0f) << motion;
        EXPECT_LE(View().GetRotation().x, 10.0f) << motion;
    }
    // Axis 7 held at 1 on a gamepad for 25 frames drives the pitch to the upper bound of exactly
    // 10.
    world.input.gamepadConnected = true;
    world.input.mouseDelta = {};
    world.input.axes[7] = 1.0f;
    world.Steps(25);
    EXPECT_FLOAT_EQ(View().GetRotation().x, 10.0f);
}

TEST_F(CameraScriptTest, AMouseMovementTurnsAsFarAndAHeldStickAsFastAtAnyFrameRate)
{
    const auto yaw = [&] { return View().GetRotation().y; };
    // The frame times are 1/60 s and 1/8 s, and both must give the same turns.
    for (const float seconds : {FakeWorld::kFrameTime, 1.0f / 8.0f})
    {
        world.frameTime = seconds;
        world.input.gamepadConnected = false;
        float before = yaw();
        world.input.mouseDelta = {30.0f, 0.0f};
        world.Step();
        world.input.mouseDelta = {};
        // A mouse delta of 30 turns 30 × 4 / 60 = 2 degrees at either frame time, so a mouse
        // movement is not scaled by the frame's length.
        EXPECT_NEAR(yaw() - before, 30.0f * 4.0f / 60.0f, 1e-4f) << seconds;

        world.input.gamepadConnected = true;
        world.input.axes[6] = 0.25f;
        before = yaw();
        // This is one second of frames: lround(1 / seconds) gives 60 or 8.
        world.Steps(static_cast<int>(std::lround(1.0f / seconds)));
        world.input.axes[6] = 0.0f;
        // A quarter stick held for a second turns 0.25 × 4 × 0.5 × 60 = 30 degrees at either rate.
        EXPECT_NEAR(yaw() - before, 0.25f * 4.0f * 0.5f * 60.0f, 1e-3f) << "a second held, at " << seconds;
    }
}

TEST_F(CameraScriptTest, AnArmCutShortPutsTheCameraAboveThePlayerAndTheFirstSideCastWins)
{
    // A box ray hit at 0.7 cuts the arm to 80 % of the hit: 0.7 × 0.8 = 0.56 from the target.
    world.physics.AnswerAlways(RayKind::Boxes, HitAt(0.7f));
    world.Step();
    ExpectNear(camera.desiredPosition, camera.target - View().GetForward() * 0.56f, "80 % of a short arm");

    // A hit at 0.5 moves the camera to a point two units above the player instead of along the
    // arm.
    world.physics.AnswerAlways(RayKind::Boxes, HitAt(0.5f));
    world.Step();
    ExpectNear(camera.desiredPosition, level.player.transform.GetPosition() + Vector3{0.0f, 2.0f, 0.0f},
               "above the player");

    // A wall on the left: the camera steps right and the right side is not asked.
    world.physics.AnswerMiss(RayKind::Boxes);
    // Every side ray now hits at 1.0. The queries are cleared so that only this step's rays are
    // counted, and a single AABB query shows the search stopping at the first side.
    world.physics.AnswerAlways(RayKind::AABB, HitAt(1.0f));
    world.physics.queries.clear();
    world.Step();
    const Vector3 arm = camera.target - View().GetForward() * 8.0f;
    ExpectNear(camera.desiredPosition, arm + View().GetRight() * 1.05f, "stepped right");
    EXPECT_EQ(world.physics.QueriesOf(RayKind::AABB).size(), 1u);

    // Nothing on the left, a wall on the right: the camera steps left.
    world.physics.AnswerWith(RayKind::AABB, [&](const RayQuery& query) {
        return query.direction.Dot(View().GetRight()) > 0.0f ? HitAt(0.5f) : HitInfo{};
    });
    world.Step();
    ExpectNear(camera.desiredPosition, arm - View().GetRight() * 1.05f, "stepped left");
}

TEST_F(CameraScriptTest, ALongFrameReachesTheGoalWithoutOvershootAndASuspendedCameraStays)
{
    // The player jumps 18 units along x, and the half-second frame would carry a plain follow past
    // the goal.
    level.player.transform.SetPosition({20.0f, 1.0f, 3.0f});
    world.frameTime = 0.5f;
    world.Step();
    ExpectNear(View().GetPosition(), camera.desiredPosition, "at the goal, not past it");
    EXPECT_FALSE(View().GetPosition().HasNaN());

    world.frameTime = FakeWorld::kFrameTime;
    // While suspended, five frames with the player moved and the mouse turned leave position and
    // rotation exactly unchanged, with a tolerance of 0.
    camera.suspended = true;
    const Vector3 position = View().GetPosition();
    const Vector3 rotation = View().GetRotation();
    level.player.transform.SetPosition({-5.0f, 1.0f, 0.0f});
    world.input.mouseDelta = {40.0f, 40.0f};
    world.Steps(5);
    ExpectNear(View().GetPosition(), position, "kept position", 0.0f);
    ExpectNear(View().GetRotation(), rotation, "kept rotation", 0.0f);
}

TEST_F(CameraScriptTest, ShakesFollowTheRule)
{
    // Each case holds the shake's state before Shake, the request, and the strength and time
    // expected afterwards.
    struct Case
    {
        bool running;
        float strength;
        float time;
        float requestDuration;
        float requestStrength;
        float expectedStrength;
        float expectedTime;
    };
    // A running shake of at least the requested strength grows by half the request, 0.3 + 0.15 =
    // 0.45 and 0.5 + 0.15 = 0.65, with its time set to the request's 0.2; a stronger request
    // replaces both.
    const Case cases[] = {
        {false, 0.9f, 0.1f, 0.2f, 0.3f, 0.3f, 0.2f},   // none running: starts anew, even if weaker
        {true, 0.3f, 0.1f, 0.2f, 0.3f, 0.45f, 0.2f},   // equal: grows by half
        {true, 0.5f, 0.1f, 0.2f, 0.3f, 0.65f, 0.2f},   // weaker: grows by half
        {true, 0.3f, 0.1f, 1.5f, 0.5f, 0.5f, 1.5f},    // stronger: starts anew
    };
    for (const Case& c : cases)
    {
        camera.shakeRunning = c.running;
        camera.shakeStrength = c.strength;
        camera.shakeTime = c.time;
        camera.Shake(c.requestDuration, c.requestStrength);
        EXPECT_TRUE(camera.shakeRunning);
        EXPECT_FLOAT_EQ(camera.shakeStrength, c.expectedStrength) << c.strength << " " << c.requestStrength;
        EXPECT_FLOAT_EQ(camera.shakeTime, c.expectedTime) << c.strength << " " << c.requestStrength;
    }

    // A running shake moves the camera off its course and ends once its time is spent.
    camera.shakeRunning = true;
    camera.shakeStrength = 0.5f;
    // The 0.05 s shake is spent within one 0.5 s frame, yet that frame still puts the camera
    // exactly the strength, 0.5, off its desired position before the shake ends.
    camera.shakeTime = 0.05f;
    world.frameTime = 0.5f;
    world.Step();
    EXPECT_GT((View().GetPosition() - camera.desiredPosition).Length(), 0.0f);
    EXPECT_NEAR((View().GetPosition() - camera.desiredPosition).Length(), 0.5f, 1e-4f);
    EXPECT_FALSE(camera.shakeRunning);
}

TEST_F(CameraScriptTest, AfterABlinkTheCameraHoldsOneFrameThenSpeedsUpUntilTheCatchUpEnds)
{
    // The player moves nine units along x while the catch-up after a blink is switched on.
    level.player.transform.SetPosition({12.0f, 1.0f, 3.0f});
    camera.blinkFollow = true;
    std::vector<float> fractions;
    for (int frame = 0; frame < 4; ++frame)
    {
        const Vector3 before = View().GetPosition();
        world.Step();
        // Each frame's movement is measured as a fraction of the distance still left at that
        // frame's start.
        const float wanted = (camera.desiredPosition - before).Length();
        fractions.push_back((View().GetPosition() - before).Length() / wanted);
    }
    // The first frame holds still, then frame k covers k × 1/60 of what is left: 1/60, 2/60, 3/60.
    EXPECT_FLOAT_EQ(fractions[0], 0.0f);
    for (int frame = 1; frame < 4; ++frame)
        EXPECT_NEAR(fractions[static_cast<std::size_t>(frame)], frame * FakeWorld::kFrameTime, 1e-4f) << frame;

    // Thirteen steps in all end the catch-up, reset its counter to 0 and leave its timer at 12
    // frame times.
    world.Steps(9);
    EXPECT_FALSE(camera.blinkFollow);
    EXPECT_EQ(camera.blinkFollowCounter, 0u);
    EXPECT_FLOAT_EQ(camera.blinkFollowTimer, 12.0f * FakeWorld::kFrameTime);
}
} // namespace
