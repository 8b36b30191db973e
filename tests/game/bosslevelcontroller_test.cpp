// The boss fight's escalation per broken switch, its end, and the bombs the boss drops for it.
#include "bossarena.h"
#include "scripthelpers.h"
#include "vectornear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Key codes that the skip test holds through the fake input.
constexpr std::uint16_t kCtrl = 17;
constexpr std::uint16_t kBackspace = 8;
// Converts seconds into world steps: 5 seconds is 300 steps, and half a second is 30.
constexpr int kFramesPerSecond = 60;

// The TEST_F fixture uses this through inheritance. The skip and reload tests make a fresh one for
// each case, so no world state carries from one case to the next. The pointers point into the
// objects that arena owns, so they are only valid while that arena lives.
struct ControllerArena
{
    // The arena with its switches, two objects of floor_1 and one of each other group, two portals and an
    // arrow; then its first frame.
    void Build(int switchCount)
    {
        // The pylons stand at x 30, spaced 5 apart along z: Pylon0 at z 0, Pylon1 at z 5, and so
        // on. Break(index) relies on this order.
        for (int index = 0; index < switchCount; ++index)
            pylons.push_back(&arena.AddSwitch("Pylon" + std::to_string(index), {30.0f, 0.0f, 5.0f * index}));
        // The order fixes the floor indices the tests use. 0 and 1 are the two floor_1 objects,
        // which share one group. 2 is floor_2, 3 is floor_3 and 4 is floor_4.
        for (const char* name : {"floor_1a", "floor_1b", "floor_2", "floor_3", "floor_4"})
            floors.push_back(&World().Object(name));
        // Both portals carry the portal tag, at x -40 and x 40. A stampeder is expected to appear
        // exactly at one of these two positions.
        portals.push_back(&World().Object("PortalWest", "portal"));
        portals.back()->Place({-40.0f, 0.0f, 0.0f});
        portals.push_back(&World().Object("PortalEast", "portal"));
        portals.back()->Place({40.0f, 0.0f, 0.0f});
        arrow = &World().Object("Arrow1");
        controller = &arena.AddController();
        // One frame runs before any test checks, so every test starts from what the controller
        // collected on its first frame.
        World().Step();
    }

    FakeWorld& World() { return arena.world; }
    int Made(const std::string& name) const
    {
        // Counts names in the factory's record of instantiations, not live objects. The cleanup
        // test places Bomb objects with World().Object, yet expects Made("Bomb") to be 0, so those
        // placements are not counted.
        return static_cast<int>(std::ranges::count(arena.world.factory.instantiated, name));
    }
    // Sets the flag directly, skipping the shield and the hits. The controller only sees it on the
    // next World().Step().
    void Break(int index) { arena.SwitchOf(*pylons[index]).broken = true; }
    FadeInFadeOut& Fade()
    {
        return dynamic_cast<FadeInFadeOut&>(*World().factory.FindObject("FadeLogic")->FindScript("FadeInFadeOut"));
    }
    // Reads the named object's current position. The end test uses it on the two cutscene
    // triggers.
    Vector3 TriggerPosition(const std::string& name) { return World().factory.FindObject(name)->transform.GetPosition(); }

    // Every object lives in the arena's world. The vectors below hold pointers into it, in
    // placement order.
    BossArena arena;
    std::vector<FakeObject*> pylons;
    std::vector<FakeObject*> floors;
    std::vector<FakeObject*> portals;
    FakeObject* arrow = nullptr;
    BossLevelController* controller = nullptr;
};

class BossLevelControllerTest : public ::testing::Test, public ControllerArena
{
};

TEST_F(BossLevelControllerTest, StartSortsTheArenaAndClosesPortalsAndArrows)
{
    Build(2);
    EXPECT_EQ(controller->switches.size(), 2u);
    // Index 0 is floor_1, which has two objects. Index 3 is floor_4, which has one.
    EXPECT_EQ(controller->floorGroups[0].size(), 2u);
    EXPECT_EQ(controller->floorGroups[3].size(), 1u);
    EXPECT_EQ(controller->portals.size(), 2u);
    EXPECT_EQ(controller->bossObject, &arena.boss);
    EXPECT_EQ(controller->playerObject, &arena.player);
    // The portals and the arrow start closed. The escalation test expects them to open with the
    // second break.
    EXPECT_FALSE(portals[0]->active);
    EXPECT_FALSE(arrow->active);
    EXPECT_FALSE(controller->ended);
}

TEST_F(BossLevelControllerTest, EachBreakEscalatesTheFight)
{
    // Seven switches, so that six breaks still leave one standing and the fight never ends here.
    Build(7);
    struct Row
    {
        int breaks;
        // The floor objects that shake and then vanish; none from the sixth break on.
        std::vector<int> floorsShaken;
    };
    // On break 2, floors 0 and 1 (floor_1a and floor_1b) shake. On break 3 floor_2 shakes, up to
    // floor_4 on break 5. Breaks 1 and 6 shake nothing.
    const Row rows[] = {{1, {}}, {2, {0, 1}}, {3, {2}}, {4, {3}}, {5, {4}}, {6, {}}};
    // The boss's shot interval starts at 1.0 and is multiplied by 0.9 on each break. After three
    // breaks it is 0.729.
    float interval = 1.0f;
    for (const Row& row : rows)
    {
        // The rotations are saved before the break, so any change marks a floor this break shook.
        std::vector<Vector3> before;
        for (const FakeObject* floor : floors)
            before.push_back(floor->transform.GetRotation());
        Break(row.breaks - 1);
        World().Step();
        interval *= 0.9f;
        SCOPED_TRACE(row.breaks);
        EXPECT_EQ(controller->brokenCount, row.breaks);
        EXPECT_TRUE(arena.bossScript.enraged);
        EXPECT_TRUE(arena.bossScript.angerPending);
        // Three bombs per break, counted over the whole fight. After break 4 both the factory and
        // controller->bombs hold 12.
        EXPECT_EQ(Made("Bomb"), 3 * row.breaks);
        EXPECT_EQ(controller->bombs.size(), static_cast<std::size_t>(3 * row.breaks));
        EXPECT_EQ(controller->bombs.back().Get()->GetTag(), "BossBomb");
        EXPECT_FLOAT_EQ(arena.bossScript.timeBetweenShots_, interval);
        for (int floor = 0; floor < 5; ++floor)
        {
            const bool shaken = std::ranges::find(row.floorsShaken, floor) != row.floorsShaken.end();
            const Vector3 tilt = floors[floor]->transform.GetRotation();
            EXPECT_EQ(tilt != before[floor], shaken) << floors[floor]->name;
            // Every floor keeps x and z within ±5 degrees and y at 0, whether it shook or not.
            EXPECT_TRUE(std::fabs(tilt.x) <= 5.0f && tilt.y == 0.0f && std::fabs(tilt.z) <= 5.0f);
        }
        // Five seconds and two frames, by which time the shaken group must be gone.
        World().Steps(5 * kFramesPerSecond + 2);
        for (int floor : row.floorsShaken)
            EXPECT_FALSE(floors[floor]->active) << floors[floor]->name;
        EXPECT_EQ(portals[1]->active, row.breaks >= 2);
        EXPECT_EQ(arrow->active, row.breaks >= 2);
        EXPECT_EQ(Made("Stampeder") > 0, row.breaks >= 2);
    }
    EXPECT_FALSE(controller->ended);
    // Portals and arrows opened once, each with a burst: three bursts a break go with the bombs.
    EXPECT_EQ(Made("Green Burst"), 3 * 6 + 3);
}

TEST_F(BossLevelControllerTest, FromTheSecondBreakAStampederLeavesAPortalEveryHalfSecond)
{
    // Three switches, so the two breaks below do not end the fight.
    Build(3);
    Break(0);
    Break(1);
    World().Step();
    // Two breaks in one frame: both steps run, the bomb rain once.
    EXPECT_EQ(controller->brokenCount, 2);
    EXPECT_EQ(Made("Bomb"), 3);
    // The interval shrinks once as well: 1.0 × 0.9, not 0.81.
    EXPECT_FLOAT_EQ(arena.bossScript.timeBetweenShots_, 0.9f);
    EXPECT_TRUE(controller->floorShaking);
    EXPECT_TRUE(portals[0]->active);

    std::vector<int> spawnFrames;
    // Two seconds of frames after the break frame. A frame counts as a spawn only if the Stampeder
    // count rose on it.
    for (int frame = 1; frame <= 2 * kFramesPerSecond; ++frame)
    {
        const int before = Made("Stampeder");
        World().Step();
        if (Made("Stampeder") == before)
            continue;
        spawnFrames.push_back(frame);
        // The newest live object is taken as the one just spawned. The name check guards that
        // assumption.
        FakeObject* stampeder = World().factory.Live().back().get();
        ASSERT_EQ(stampeder->name, "Stampeder");
        const Vector3 at = stampeder->transform.GetPosition();
        EXPECT_TRUE(at == portals[0]->transform.GetPosition() || at == portals[1]->transform.GetPosition());
        EXPECT_FLOAT_EQ(stampeder->transform.GetRotation().y, 90.0f);
        const auto& enemy = dynamic_cast<ChargingEnemy&>(*stampeder->FindScript("ChargingEnemy"));
        EXPECT_EQ(enemy.chargingDist_, 90.0f);
        EXPECT_EQ(enemy.chargingSpeed_, 20.0f);
        EXPECT_EQ(enemy.maxTimer, 20.0f);
        EXPECT_EQ(enemy.timeTillRespawn_, 99999.0f);
        EXPECT_EQ(dynamic_cast<DestroyAfterSeconds&>(*stampeder->FindScript("DestroyAfterSeconds")).timer, 6.0f);
    }
    // A gap of 31 frames ±1 is half a second (30 frames) plus one, and at least three spawns are
    // needed to measure two gaps.
    ASSERT_GE(spawnFrames.size(), 3u);
    for (std::size_t at = 1; at < spawnFrames.size(); ++at)
        EXPECT_NEAR(spawnFrames[at] - spawnFrames[at - 1], 31, 1);
}

TEST_F(BossLevelControllerTest, TheFloorShakeDrawsItsTwoAnglesInTheOrderBThenA)
{
    Build(3);
    Break(0);
    Break(1);
    World().Step();
    // Reseeding before the step makes the controller draw the same two numbers as here. Dividing
    // by 3276.7 turns a draw of 32767 into 10, so draws 0 to 32767 give angles from -5 to 5.
    SeedRandom(99);
    const float b = static_cast<float>(Random()) / 3276.7f - 5.0f;
    const float a = static_cast<float>(Random()) / 3276.7f - 5.0f;
    SeedRandom(99);
    World().Step();
    // The first draw, b, lands on z and the second, a, on x.
    EXPECT_EQ(floors[0]->transform.GetRotation(), Vector3(a, 0.0f, b));
}

TEST_F(BossLevelControllerTest, TheLastBreakCleansTheArenaFadesOutAndPlacesTheTriggersOnceASecondLater)
{
    Build(2);
    // These stand in the arena before the end. The Pillar is the bystander the cleanup must leave
    // in place. The Shard shares no name with the others and carries the IceProjectileBoss tag.
    for (const char* name : {"Bomb", "Stampeder", "Pillar"})
        World().Object(name);
    World().Object("Shard", "IceProjectileBoss");
    Break(0);
    Break(1);
    World().Step();
    EXPECT_TRUE(controller->ended);
    // Neither this break's bombs nor stampeders come after the cleanup.
    EXPECT_TRUE(controller->bombs.empty());
    EXPECT_EQ(Made("Bomb"), 0);
    for (const char* name : {"Bomb", "Stampeder", "Shard"})
        EXPECT_TRUE(World().factory.WasDestroyed(name)) << name;
    EXPECT_FALSE(World().factory.WasDestroyed("Pillar"));
    EXPECT_FALSE(Fade().fadingIn);
    EXPECT_TRUE(Fade().fadingOut);
    // The fade-out runs for 1.5 seconds.
    EXPECT_EQ(Fade().timer, 1.5f);

    // The boss stops at once.
    const int beams = Made("BeamProjectile");
    // After 57 frames the final trigger is still at its parking place. Four frames later, a second
    // after the end, both triggers stand at the player's start.
    World().Steps(kFramesPerSecond - 3);
    EXPECT_EQ(TriggerPosition("Final Cutscene Trigger"), Vector3(0.0f, -50.0f, 0.0f));
    World().Steps(4);
    EXPECT_EQ(TriggerPosition("Special Cutscene Trigger"), BossArena::kPlayerStart);
    EXPECT_EQ(TriggerPosition("Final Cutscene Trigger"), BossArena::kPlayerStart);
    // The player is moved and six more seconds pass. The final trigger stays where it was put, so
    // it is placed once and does not follow the player.
    arena.player.transform.SetPosition({1.0f, 2.0f, 3.0f});
    World().Steps(6 * kFramesPerSecond);
    EXPECT_EQ(TriggerPosition("Final Cutscene Trigger"), BossArena::kPlayerStart);
    EXPECT_EQ(Made("BeamProjectile"), beams);
    EXPECT_EQ(Made("Stampeder"), 0);
}

TEST_F(BossLevelControllerTest, AnArenaWithoutSwitchesEndsOnItsFirstFrame)
{
    // With no switches to count, the fight ends within Build's first frame.
    Build(0);
    EXPECT_TRUE(controller->ended);
    EXPECT_TRUE(Fade().fadingOut);
}

TEST(BossLevelControllerSkip, CtrlBackspaceEndsTheFightAndADeadPlayerHoldsItBack)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint16_t> firstFrame;
        std::vector<std::uint16_t> secondFrame;
        bool dead;
        bool ends;
    };
    // Ctrl must be held before or together with Backspace. A Backspace already held when Ctrl
    // joins does not count. A dead player blocks the skip.
    const Case cases[] = {
        {"Ctrl, then Backspace", {kCtrl}, {kCtrl, kBackspace}, false, true},
        {"both in one frame", {}, {kCtrl, kBackspace}, false, true},
        {"Backspace alone", {}, {kBackspace}, false, false},
        {"Backspace held before Ctrl", {kBackspace}, {kCtrl, kBackspace}, false, false},
        {"a dead player", {kCtrl}, {kCtrl, kBackspace}, true, false},
    };
    for (const Case& row : cases)
    {
        ControllerArena test;
        test.Build(2);
        test.arena.playerController.playerState = row.dead ? PlayerController::kDead : PlayerController::kIdle;
        for (const auto& keys : {row.firstFrame, row.secondFrame})
        {
            // Keys are released each frame, so only the keys listed for that frame are held.
            test.World().input.ReleaseAll();
            for (std::uint16_t key : keys)
                test.World().input.Hold(key);
            test.World().Step();
        }
        EXPECT_EQ(test.controller->ended, row.ends) << row.name;
        // bossSkip belongs to the class. Cases that do not end come after cases that did, so a
        // fresh arena must read it as false again.
        EXPECT_EQ(BossLevelController::bossSkip, row.ends) << row.name;
    }
}

TEST_F(BossLevelControllerTest, ABreakWaitsWhileThePlayerIsDead)
{
    Build(3);
    arena.playerController.playerState = PlayerController::kDead;
    Break(0);
    // The break is held back for all ten frames while the player is dead. It is counted on the
    // first frame the player is idle again.
    World().Steps(10);
    EXPECT_EQ(controller->brokenCount, 0);
    arena.playerController.playerState = PlayerController::kIdle;
    World().Step();
    EXPECT_EQ(controller->brokenCount, 1);
}

// The library reloaded after one break, after two (a floor shaking, stampeders coming), and after the last: what
// the breaks started goes on, and none of them is counted again.
TEST(BossLevelControllerReload, TheBreaksOfTheFightAreNotCountedAgain)
{
    // With three switches, the third break ends the fight, so case 3 reloads after the end.
    for (int breaks : {1, 2, 3})
    {
        SCOPED_TRACE(breaks);
        ControllerArena test;
        test.Build(3);
        for (int index = 0; index < breaks; ++index)
        {
            // Breaks the switch the normal way: the shield first, then five hits.
            BossSwitch& pylon = test.arena.SwitchOf(*test.pylons[index]);
            pylon.BreakShield();
            test.World().Step();
            for (int hit = 0; hit < 5; ++hit)
                pylon.Hit();
        }
        // One more frame lets the controller count the last break before the reload.
        test.World().Step();
        FakeWorld& world = test.World();
        // The boss script is looked up on each call instead of held, just as the controller is
        // looked up again after the reload.
        const auto boss = [&] { return dynamic_cast<BossBehaviour&>(*test.arena.boss.FindScript("BossBehaviour")); };
        const float interval = boss().timeBetweenShots_;
        const int bursts = test.Made("Green Burst");
        const int stampeders = test.Made("Stampeder");
        const std::string reports = ReportsOf([&] {
            world.HotReload();
            world.Step();
        });
        // The arena's bare player reports what it lacks; the controller lacks nothing.
        EXPECT_EQ(CountOf(reports, "BossLevelController"), 0) << reports;
        const auto& controller = dynamic_cast<BossLevelController&>(
            *world.factory.FindObject("BossArena")->FindScript("BossLevelController"));
        EXPECT_EQ(controller.brokenCount, breaks);
        EXPECT_FALSE(boss().angerPending);
        // Bombs made: 3 after one break, and 6 after two or three breaks.
        EXPECT_EQ(test.Made("Bomb"), 3 * std::min(breaks, 2)) << "the last break drops none";
        EXPECT_EQ(controller.bombs.size(), breaks < 3 ? 3u * breaks : 0u) << "the bombs it dropped are its again";
        EXPECT_FALSE(test.Fade().fadingOut) << "the end is not begun again";
        world.Steps(kFramesPerSecond);
        EXPECT_EQ(test.Made("Green Burst"), bursts) << "no bombs, no portals opened again";
        EXPECT_FLOAT_EQ(boss().timeBetweenShots_, interval);
        // Stampeders only come after two breaks. After one break there are none yet, and after
        // three the fight is over.
        EXPECT_EQ(test.Made("Stampeder") > stampeders, breaks == 2) << "stampeders come until the end";
        // The floor group that shook at the reload goes: floor_1 after the second break, floor_2 after the third.
        world.Steps(5 * kFramesPerSecond);
        if (breaks > 1)
        {
            // Index 0 is floor_1, shaking after the second break. Index 2 is floor_2, shaking
            // after the third.
            EXPECT_FALSE(test.floors[breaks == 2 ? 0 : 2]->active);
        }
    }
}

TEST(BossLevelControllerLookups, MissingPartnersAreReportedOnceAndTheirStepsSkipped)
{
    BossArena arena;
    // A bare BossArena object with only the controller on it. The only switch carries the
    // BossSwitch tag but no script.
    arena.world.Attach<BossLevelController>(arena.world.Object("BossArena"));
    FakeObject& scriptless = arena.world.Object("Dummy Pylon", "BossSwitch");
    (void)scriptless;
    // Two seconds of frames, yet each missing partner must be reported exactly once, not once per
    // frame.
    const std::string reports = ReportsOf([&] { arena.world.Steps(2 * kFramesPerSecond); });
    // No switch with a script: the fight ends at once, without a fade, triggers or their places.
    for (const char* missing : {"\"Dummy Pylon\" has no BossSwitch", "\"FadeLogic\"", "\"Special Cutscene Trigger\"",
                                "\"Final Cutscene Trigger\""})
        EXPECT_EQ(CountOf(reports, missing), 1) << missing << "\n" << reports;
}

TEST(BossLevelControllerLookups, WithoutAPortalNoStampederComes)
{
    BossArena arena;
    BossLevelController& controller = arena.AddController();
    for (int index = 0; index < 3; ++index)
        arena.AddSwitch("Pylon" + std::to_string(index), {30.0f, 0.0f, 5.0f * index});
    arena.world.Step();
    for (int index = 0; index < 2; ++index)
        arena.SwitchOf(*arena.world.factory.FindObject("Pylon" + std::to_string(index))).broken = true;
    const std::string reports = ReportsOf([&] { arena.world.Steps(2 * kFramesPerSecond); });
    EXPECT_TRUE(controller.spawning);
    EXPECT_EQ(std::ranges::count(arena.world.factory.instantiated, "Stampeder"), 0);
    // Stampeding stays on, but with no portal to leave from, none comes. The lack is reported once
    // over 120 frames.
    EXPECT_EQ(CountOf(reports, "no portal"), 1) << reports;
}

TEST(BossBombDropTest, BombsFallBetweenThreeAndHalfTheRangeFromHome)
{
    BossArena arena;
    BossLevelController& controller = arena.AddController();
    arena.world.Step();
    // Starts far above any distance, so the first bomb sets the nearest.
    float nearest = 1e9f;
    float farthest = 0.0f;
    // 300 drops give a spread wide enough for the bounds below to come close to both ends of the
    // range.
    for (int drop = 0; drop < 300; ++drop)
        arena.bossScript.DropBomb();
    ASSERT_EQ(controller.bombs.size(), 300u);
    for (const ObjectRef& bomb : controller.bombs)
    {
        const Vector3 at = bomb.Get()->GetTransform()->GetPosition();
        EXPECT_EQ(at.y, 0.0f);
        nearest = std::min(nearest, at.Length());
        farthest = std::max(farthest, at.Length());
    }
    EXPECT_GE(nearest, 3.0f);
    EXPECT_LE(farthest, BossArena::kRange / 2.0f + 1e-4f);
    EXPECT_LT(nearest, 4.0f);
    EXPECT_GT(farthest, 29.0f);
    // Each dropped bomb registers one Green Burst.
    EXPECT_EQ(std::ranges::count(arena.world.factory.registered, "Green Burst"), 300);
}
} // namespace
