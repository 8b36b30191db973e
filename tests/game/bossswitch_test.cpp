// The boss arena's small scripts: the switch's shield, hits and break, the boss's beam and the door.
#include "bossarena.h"
#include "gameservices.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "vectornear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace
{
// One pylon at (10, 0, 0). The constructor steps a frame, so the switch's Start has run before any
// test body.
class BossSwitchTest : public ::testing::Test
{
protected:
    BossSwitchTest() : pylon(arena.AddSwitch("Pylon", {10.0f, 0.0f, 0.0f})), bossSwitch(arena.SwitchOf(pylon))
    {
        arena.world.Step();
    }

    FakeWorld& World() { return arena.world; }
    // Returns the first object named PillarShield, or null once it is destroyed.
    FakeObject* Shield() { return World().factory.FindObject("PillarShield"); }
    // A shield that exists but has its mesh filter disabled counts as hidden.
    bool ShieldShown() { return Shield() && Shield()->Get<FakeMeshFilter>().enabled; }
    std::vector<std::string> SoundsOf(const std::function<void()>& code)
    {
        // Cleared first, so only the sounds that code plays are returned.
        World().audio.played.clear();
        code();
        return World().audio.PlayedNames();
    }
    void Hits(int count)
    {
        for (int hit = 0; hit < count; ++hit)
            bossSwitch.Hit();
    }
    // The shield breaks and the switch runs one frame, in which the shield goes.
    void BreakShield()
    {
        bossSwitch.BreakShield();
        World().Step();
    }

    BossArena arena;
    FakeObject& pylon;
    BossSwitch& bossSwitch;
};

TEST_F(BossSwitchTest, StartsShieldedWithChainsAndAMirrorTurnedAwayFromTheBoss)
{
    EXPECT_EQ(bossSwitch.health, 5);
    EXPECT_EQ(bossSwitch.healthMax_, 5);
    EXPECT_TRUE(ShieldShown());
    // The shield sits 2.5 above the switch.
    ExpectNear(Shield()->transform.GetPosition(), {10.0f, 2.5f, 0.0f}, "shield");
    const FakeParticleSystem& particles = pylon.Get<FakeParticleSystem>();
    EXPECT_TRUE(particles.playing);
    EXPECT_EQ(particles.duration, 0.5f);
    EXPECT_EQ(particles.startLifetime, 0.5f);
    // Away from the boss is +x: atan2(0, 10) = 0, so the yaw is -90.
    FakeObject* chains = World().factory.FindObject("ParticlesChains");
    FakeObject* mirror = World().factory.FindObject("Mirror_");
    ASSERT_TRUE(chains && mirror);
    ExpectNear(chains->transform.GetRotation(), {-22.5f, -90.0f, 0.0f}, "chains turned");
    ExpectNear(mirror->transform.GetRotation(), {-22.5f, -90.0f, 0.0f}, "mirror turned");
    // The chains float 4 above the switch. The mirror stands 1.5 along z at shield height.
    ExpectNear(chains->transform.GetPosition(), {10.0f, 4.0f, 0.0f}, "chains");
    ExpectNear(mirror->transform.GetPosition(), {10.0f, 2.5f, 1.5f}, "mirror in front of the switch");
    EXPECT_THAT(World().factory.registered, ::testing::IsSupersetOf({"ParticlesChains", "Mirror_", "PillarShield"}));
}

TEST_F(BossSwitchTest, AHitWhileShieldedOnlySounds)
{
    EXPECT_THAT(SoundsOf([&] { bossSwitch.Hit(); }), ElementsAre("sfx_pylonHitWithShield"));
    // The shielded clink plays at volume 0.08.
    EXPECT_EQ(World().audio.played[0].volume, 0.08f);
    EXPECT_EQ(bossSwitch.health, 5);
    // A shielded hit costs no health and starts no flash.
    EXPECT_FALSE(bossSwitch.flashing);
}

TEST_F(BossSwitchTest, TheBeamTakesTheShieldAwayAndEachHitThenCostsAFifthAndFlashesRed)
{
    EXPECT_THAT(SoundsOf([&] { BreakShield(); }), ElementsAre("sfx_SpellBreak"));
    // The shield object is destroyed within the frame BreakShield steps.
    EXPECT_EQ(Shield(), nullptr);

    EXPECT_THAT(SoundsOf([&] { bossSwitch.Hit(); }), ElementsAre("sfx_pylonHit"));
    EXPECT_EQ(bossSwitch.health, 4);
    // 4 / 5 in floats: an integer division would give 0.
    const FakeParticleSystem& particles = pylon.Get<FakeParticleSystem>();
    // Base rate 10 × 0.8 gives 8, and alpha 255 × 0.8 gives 204.
    EXPECT_EQ(particles.emissionRate, 8);
    EXPECT_EQ(particles.colourMinAlpha, 204.0f);
    EXPECT_EQ(particles.colourMaxAlpha, 204.0f);
    EXPECT_EQ(pylon.Get<FakeMeshRenderer>().materials[0].name, "red");

    // It wobbles within 2 degrees while it flashes, then rests again with its own material.
    World().Step();
    const Vector3 wobble = pylon.transform.GetRotation();
    EXPECT_TRUE(wobble.x != 0.0f || wobble.z != 0.0f);
    EXPECT_LE(std::fabs(wobble.x), 2.0f);
    EXPECT_LE(std::fabs(wobble.z), 2.0f);
    EXPECT_EQ(wobble.y, 0.0f);
    // About 26 frames after the hit, the flash is over and the switch's stone material and level
    // rotation are back.
    World().Steps(25);
    EXPECT_FALSE(bossSwitch.flashing);
    EXPECT_EQ(pylon.Get<FakeMeshRenderer>().materials[0].name, "stone");
    EXPECT_EQ(pylon.transform.GetRotation(), Vector3());
}

TEST_F(BossSwitchTest, TheFifthHitBreaksItAndLaterHitsOnlySound)
{
    BreakShield();
    Hits(4);
    // The fifth hit, taking health from 1 to 0, plays the break sound instead of the hit sound.
    EXPECT_THAT(SoundsOf([&] { bossSwitch.Hit(); }), ElementsAre("sfx_pylonBreak"));
    EXPECT_TRUE(bossSwitch.broken);
    EXPECT_EQ(pylon.Get<FakeAnimator>().state, "Default5");
    EXPECT_TRUE(World().factory.WasDestroyed("ParticlesChains"));
    EXPECT_TRUE(pylon.Get<FakeParticleSystem>().stopped);
    const FakeRigidBody& mirror = World().factory.FindObject("Mirror_")->Get<FakeRigidBody>();
    // The mirror is made dynamic with mass 1 and pushed once. The push is 500 upward, with x and z
    // each between 30 and 80.
    EXPECT_FALSE(mirror.isStatic);
    EXPECT_EQ(mirror.mass, 1.0f);
    ASSERT_EQ(mirror.addedForces.size(), 1u);
    const Vector3 force = mirror.addedForces[0];
    EXPECT_EQ(force.y, 500.0f);
    EXPECT_TRUE(force.x >= 30.0f && force.x <= 80.0f && force.z >= 30.0f && force.z <= 80.0f);

    // Below 0 the particles get no negative rate or alpha.
    EXPECT_THAT(SoundsOf([&] { bossSwitch.Hit(); }), ElementsAre("sfx_pylonHit"));
    EXPECT_EQ(bossSwitch.health, -1);
    EXPECT_EQ(pylon.Get<FakeParticleSystem>().emissionRate, 0);
    EXPECT_EQ(pylon.Get<FakeParticleSystem>().colourMaxAlpha, 0.0f);

    // A broken switch keeps no shield, and its mirror goes 8 s later.
    World().Step();
    EXPECT_EQ(Shield(), nullptr);
    // After 8 × 60 − 3 frames the mirror remains. Four frames later it is gone, eight seconds
    // after the break.
    World().Steps(8 * 60 - 3);
    EXPECT_NE(World().factory.FindObject("Mirror_"), nullptr);
    World().Steps(4);
    EXPECT_EQ(World().factory.FindObject("Mirror_"), nullptr);
}

TEST_F(BossSwitchTest, TheReturningShieldBlinksFasterAndFasterAndIsSolidWhenTheTimeRunsOut)
{
    BreakShield();
    // The frame the shield came back (hidden), then every frame its visibility flipped.
    std::vector<int> changes;
    bool shown = false;
    // Eight seconds and five frames cover the shield's return and all of its blinking in.
    for (int frame = 1; frame <= 8 * 60 + 5; ++frame)
    {
        World().Step();
        if (Shield() && changes.empty())
        {
            changes.push_back(frame);
            // Half way through it is back, hidden, and does not protect yet.
            EXPECT_FALSE(ShieldShown());
            EXPECT_TRUE(bossSwitch.shieldDown);
            // The shield comes back about 240 frames (four seconds) after the break.
            EXPECT_NEAR(frame, 4 * 60, 2);
        }
        else if (Shield() && ShieldShown() != shown)
        {
            shown = !shown;
            changes.push_back(frame);
        }
    }
    // At least eight changes: the return, then seven flips.
    ASSERT_GE(changes.size(), 8u);
    // A flip comes on the frame after the blink timer passed the interval: 0.25 s, then 0.8 times less each.
    float interval = 0.25f;
    // The first gap is 0.25 × 60 + 1.5 = 16.5 frames, and the next 0.2 × 60 + 1.5 = 13.5. Checks
    // stop once the interval falls to two frames or less, where a frame's rounding would swamp the
    // gap.
    for (std::size_t at = 1; at < changes.size() && interval * 60.0f > 2.0f; ++at, interval *= 0.8f)
        EXPECT_NEAR(changes[at] - changes[at - 1], interval * 60.0f + 1.5f, 1.0f) << "flip " << at;
    // Once the time is up the shield stays shown, and a hit only clinks again.
    EXPECT_FALSE(bossSwitch.shieldDown);
    EXPECT_TRUE(ShieldShown());
    EXPECT_THAT(SoundsOf([&] { bossSwitch.Hit(); }), ElementsAre("sfx_pylonHitWithShield"));
}

TEST_F(BossSwitchTest, EveryLaterBreakTakesTheShieldAwayAtOnceWhetherItCameBackOrIsBlinkingIn)
{
    BreakShield();
    // Each time it comes back hidden half way through the break's time, then blinks in.
    for (const auto& [when, frames] : {std::pair{"come back whole", 8 * 60 + 5}, std::pair{"blinking in", 60}})
    {
        World().Steps(frames);
        ASSERT_NE(Shield(), nullptr) << when;
        const int health = bossSwitch.health;
        BreakShield();
        EXPECT_EQ(Shield(), nullptr) << when;
        bossSwitch.Hit();
        EXPECT_EQ(bossSwitch.health, health - 1) << when;
        // Four seconds and two frames after this break, the shield is back but hidden.
        World().Steps(4 * 60 + 2);
        ASSERT_NE(Shield(), nullptr) << when;
        EXPECT_FALSE(ShieldShown()) << when;
    }
}

TEST_F(BossSwitchTest, AfterAHotReloadItKeepsItsOwnPartsAndLookAndABrokenOneStaysBroken)
{
    // A second, far switch, so two shields exist and each reloaded switch must keep the one over
    // itself.
    FakeObject& other = arena.AddSwitch("Far Pylon", {-30.0f, 0.0f, 0.0f});
    World().Step();
    World().HotReload();
    const auto& reloaded = arena.SwitchOf(pylon);
    EXPECT_EQ(reloaded.shield.Get(), Shield()) << "the one over this switch";
    ASSERT_NE(reloaded.mirror.Get(), nullptr);
    // The mirror, placed at z 1.5, is within 2 of the point under the shield.
    ExpectNear(reloaded.mirror.Get()->GetTransform()->GetPosition(), {10.0f, 2.5f, 0.0f}, "its mirror", 2.0f);
    EXPECT_EQ(reloaded.baseMaterial, "stone");
    EXPECT_EQ(reloaded.baseEmissionRate, 10);
    EXPECT_EQ(reloaded.health, 5);
    World().Steps(3);
    // Still two shields three frames after the reload, so the reload creates none.
    EXPECT_EQ(World().factory.LiveNamed("PillarShield").size(), 2u) << "no second shield for either";

    arena.SwitchOf(other).BreakShield();
    World().Step();
    for (int hit = 0; hit < 5; ++hit)
        arena.SwitchOf(other).Hit();
    ASSERT_TRUE(arena.SwitchOf(other).broken);
    World().HotReload();
    // The broken flag survives the reload only on the switch that was broken.
    EXPECT_TRUE(arena.SwitchOf(other).broken);
    EXPECT_FALSE(arena.SwitchOf(pylon).broken);
}

TEST_F(BossSwitchTest, AReloadKeepsItsStrikesAndShieldStateAndItNeverTakesANeighboursShield)
{
    // As in the arena: the next pylon a few units away, its shield up.
    FakeObject& neighbour = arena.AddSwitch("Pylon 2", {3.0f, 0.0f, -4.0f});
    World().Step();
    BreakShield();
    // Three hits take health from 5 to 2. The 30 frames then run down the shield timer.
    Hits(3);
    World().Steps(30);
    const float shieldTimer = bossSwitch.shieldTimer;
    World().HotReload();

    BossSwitch& reloaded = arena.SwitchOf(pylon);
    EXPECT_EQ(reloaded.health, 2);
    EXPECT_TRUE(reloaded.shieldDown);
    // The shield timer keeps its value across the reload.
    EXPECT_NEAR(reloaded.shieldTimer, shieldTimer, 1e-4f);
    EXPECT_EQ(reloaded.shield.Get(), nullptr) << "its own is gone; the neighbour's is not its";
    FakeObject* neighbourShield = World().factory.FindObject("PillarShield");
    ASSERT_NE(neighbourShield, nullptr);
    EXPECT_EQ(arena.SwitchOf(neighbour).shield.Get(), neighbourShield);

    World().Step();
    reloaded.Hit();
    reloaded.Hit();
    EXPECT_TRUE(reloaded.broken) << "strikes four and five break it";
    World().Steps(3);
    // After three more frames, only the neighbour's shield is live and shown. The broken switch
    // brings none back.
    EXPECT_THAT(World().factory.LiveNamed("PillarShield"), ElementsAre(neighbourShield));
    EXPECT_TRUE(neighbourShield->Get<FakeMeshFilter>().enabled);
}

TEST_F(BossSwitchTest, ThePlayersMeleeHitBoxReachingItHitsIt)
{
    FakeObject& hitBox = World().Object("melee");
    // The hit box needs a frame to start before the contacts below.
    World().Attach<PlayerMeleeRange>(hitBox);
    World().Step();
    World().TriggerEnter(hitBox, pylon, {});
    // A melee contact counts as a hit, so the shield stops it.
    EXPECT_EQ(bossSwitch.health, 5) << "shielded";
    BreakShield();
    World().TriggerEnter(hitBox, pylon, {});
    EXPECT_EQ(bossSwitch.health, 4);
}

TEST_F(BossSwitchTest, BreakablesThatTouchItAreDestroyed)
{
    FakeObject& pot = arena.world.Object("Pot", "Breakable");
    FakeObject& rock = arena.world.Object("Rock", "Ground");
    World().CollisionEnter(pylon, pot, {});
    World().TriggerEnter(pylon, rock, {});
    // The Pot is tagged Breakable and is destroyed. The Rock is tagged Ground and stays.
    EXPECT_THAT(World().factory.destroyed, ElementsAre("Pot"));
}

TEST_F(BossSwitchTest, ABreakableTouchingTwoSwitchesInOneFrameIsDestroyedOnce)
{
    FakeObject& other = arena.AddSwitch("Far Pylon", {-30.0f, 0.0f, 0.0f});
    World().Step();
    FakeObject& pot = arena.world.Object("Pot", "Breakable");
    const std::string reports = ReportsOf([&] {
        World().CollisionEnter(pylon, pot, {});
        World().TriggerEnter(other, pot, {});
    });
    EXPECT_TRUE(reports.empty()) << reports;
    // The pot touches two switches in one frame, yet is destroyed once and raises no reports.
    EXPECT_THAT(World().factory.destroyed, ElementsAre("Pot"));
}

class BossBeamTest : public ::testing::Test
{
protected:
    // A beam as the boss leaves it: placed and aimed before its own Start runs.
    BossChargedProjectile& Fire(const Vector3& direction)
    {
        ObjectFactoryInterface& factory = *gServices.factory;
        // Instantiated from the prefab and registered without a step, so its Start has not run
        // yet.
        GameObjectInterface* beam = factory.Instantiate("BeamProjectile", factory.FindPrefab("BeamProjectile")->GetID());
        factory.Register(beam);
        beam->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        auto& projectile = *ScriptOf<BossChargedProjectile>(beam);
        projectile.direction = direction;
        // A speed of 7 lets the test see that the beam's Start replaces it with 120.
        projectile.speed = 7.0f;
        return projectile;
    }

    BossArena arena;
};

TEST_F(BossBeamTest, StretchesAtSpeed120ThinsOutAndGoesAfterTwoSeconds)
{
    BossChargedProjectile& beam = Fire({0.0f, 0.0f, 1.0f});
    auto& object = dynamic_cast<FakeObject&>(*beam.owner);
    arena.world.Step();
    EXPECT_EQ(beam.speed, 120.0f);
    // Each frame the beam grows 2 units and moves 80 / 60 along its direction, until it reaches its length.
    struct Expected
    {
        int frame;
        float length;
        float forward;
        float width;
    };
    // The width loses 1/120 a frame: 119/120 at frame 1 and half at frame 60. The length is 1 + 2
    // × 20 = 41 at frame 20, where growth and movement stop (20 × 4/3 = 80/3).
    const Expected table[] = {
        {1, 3.0f, 4.0f / 3.0f, 119.0f / 120.0f},
        {20, 41.0f, 80.0f / 3.0f, 100.0f / 120.0f},
        {60, 41.0f, 80.0f / 3.0f, 60.0f / 120.0f},
    };
    // Frames counted since the step that started the beam, which is frame 1.
    int frame = 1;
    for (const Expected& row : table)
    {
        for (; frame < row.frame; ++frame)
            arena.world.Step();
        EXPECT_NEAR(object.transform.GetScale().z, row.length, 1e-3f) << "frame " << row.frame;
        EXPECT_NEAR(object.transform.GetPosition().z, row.forward, 1e-3f) << "frame " << row.frame;
        EXPECT_NEAR(object.transform.GetScale().x, row.width, 1e-3f) << "frame " << row.frame;
    }
    // 59 more steps make 119 frames and the beam is still there. Two more make 121 and it is gone.
    arena.world.Steps(120 - frame - 1);
    EXPECT_NE(arena.world.factory.FindObject("BeamProjectile"), nullptr);
    arena.world.Steps(2);
    EXPECT_EQ(arena.world.factory.FindObject("BeamProjectile"), nullptr);
}

TEST_F(BossBeamTest, HurtsThePlayerUnderTheGreenScreenAndBreaksShieldsOfSwitches)
{
    FakeObject& screen = arena.world.Object("GreenScreen");
    screen.Add<FakeCanvas>().enabled = false;
    FakeObject& pylon = arena.AddSwitch("Pylon", {10.0f, 0.0f, 0.0f});
    FakeObject& post = arena.world.Object("Post", "Switch");
    BossChargedProjectile& beam = Fire({1.0f, 0.0f, 0.0f});
    arena.world.Step();
    auto& object = dynamic_cast<FakeObject&>(*beam.owner);

    // The player's controller takes its references as a started one has them.
    arena.playerController.Reload();
    arena.world.TriggerEnter(object, arena.player, {});
    // Entering the beam kills the player and shows the green screen. Leaving it hides the screen.
    EXPECT_EQ(arena.playerController.playerState, PlayerController::kDead);
    EXPECT_TRUE(screen.Get<FakeCanvas>().enabled);
    arena.world.TriggerExit(object, arena.player);
    EXPECT_FALSE(screen.Get<FakeCanvas>().enabled);

    arena.world.CollisionEnter(object, pylon, {});
    EXPECT_TRUE(arena.SwitchOf(pylon).shieldDown);
    // A beam hitting a pylon drops its shield and resets its blink interval to 0.25.
    EXPECT_EQ(arena.SwitchOf(pylon).blinkInterval, 0.25f);
    // A switch without the script is reported once.
    const std::string reports = ReportsOf([&] {
        arena.world.TriggerEnter(object, post, {});
        arena.world.TriggerEnter(object, post, {});
    });
    EXPECT_EQ(CountOf(reports, "without a BossSwitch"), 1) << reports;
}

// The beam runs on till its middle meets something solid, or its width the shield of a pylon still standing, and is
// drawn no farther: what it does not reach it does not hurt. The floor, the player and what moves do not stop it;
// the pylon that stops it loses its shield.
TEST_F(BossBeamTest, StopsAtTheFirstSolidThingOrAStandingPylonsShieldAndReachesNoFarther)
{
    FakeObject& wall = arena.world.Object("Wall");
    wall.Add<FakeRigidBody>().isStatic = true;
    FakeObject& floor = arena.world.Object("Floor", "Ground");
    floor.Add<FakeRigidBody>().isStatic = true;
    const struct
    {
        const char* what;
        float pylonOffLine;
        bool pylonBroken;
        bool floorOnLine;
        float reach;
    } cases[] = {
        // The shield reaches 1.5 round the pylon's middle, the beam 0.5 either side of its own.
        {"the wall, the pylon's shield passed by", 2.1f, false, false, 20.0f},
        {"the pylon's shield, met by the beam's middle", 1.2f, false, false, 10.0f - 1.6f},
        {"the pylon's shield, met by the beam's edge", 1.8f, false, false, 10.0f - std::sqrt(4.0f - 1.8f * 1.8f)},
        {"the wall, a broken pylon's place passed by", 1.2f, true, false, 20.0f},
        {"the wall, the floor passed through", 2.1f, false, true, 20.0f},
    };
    for (const auto& row : cases)
    {
        // Along +x from (0, 1, 0): the player 6 on, the wall 20 on, the pylon 10 on and off the line.
        FakeObject& pylon = arena.AddSwitch("Pylon", {10.0f, 0.0f, row.pylonOffLine});
        arena.world.Step();
        arena.SwitchOf(pylon).broken = row.pylonBroken;
        // Every ray sees things by its origin's x. It finds the floor at 3 only when that row asks
        // for it, the player at 6 and the wall at 20. Each hit returns its distance from the
        // origin.
        arena.world.physics.AnswerWith(RayKind::All, [&](const RayQuery& ray) {
            const float at = ray.origin.x;
            if (row.floorOnLine && at < 3.0f)
                return HitInfo{3.0f - at, &floor, {}};
            if (at < 6.0f)
                return HitInfo{6.0f - at, &arena.player, {}};
            return at < 20.0f ? HitInfo{20.0f - at, &wall, {}} : HitInfo{};
        });
        BossChargedProjectile& beam = Fire({1.0f, 0.0f, 0.0f});
        const auto& object = dynamic_cast<const FakeObject&>(*beam.owner);
        arena.world.Steps(30);
        // The far end is the centre plus half the length.
        const float farEnd = object.transform.GetPosition().x + object.transform.GetScale().z * 0.5f;
        EXPECT_NEAR(farEnd, row.reach, 1e-3f) << row.what;
        // A pylon loses its shield only when the beam stops short of it at 10.
        EXPECT_EQ(arena.SwitchOf(pylon).shieldDown, row.reach < 10.0f) << row.what;
        // Both objects go and a frame runs, so the next row starts with only its own pylon.
        arena.world.factory.Destroy(beam.owner);
        arena.world.factory.Destroy(&pylon);
        arena.world.Step();
    }
}

TEST_F(BossBeamTest, TheGreenScreenGoesWithTheBeamThePlayerStayedIn)
{
    FakeObject& screen = arena.world.Object("GreenScreen");
    screen.Add<FakeCanvas>().enabled = false;
    auto& untouched = dynamic_cast<FakeObject&>(*Fire({-1.0f, 0.0f, 0.0f}).owner);
    // The first beam, fired away from the player, has 30 frames of its life behind it before the
    // second is fired.
    arena.world.Steps(30);
    BossChargedProjectile& beam = Fire({1.0f, 0.0f, 0.0f});
    arena.world.Step();
    arena.playerController.Reload();
    arena.world.TriggerEnter(dynamic_cast<FakeObject&>(*beam.owner), arena.player, {});
    ASSERT_TRUE(screen.Get<FakeCanvas>().enabled);

    // The player, dead, stays in the beam: no exit comes.
    arena.world.Steps(91);
    EXPECT_EQ(arena.world.factory.LiveNamed("BeamProjectile").size(), 1u) << "the one the player never touched went";
    EXPECT_NE(arena.world.factory.LiveNamed("BeamProjectile").front(), &untouched);
    EXPECT_TRUE(screen.Get<FakeCanvas>().enabled);
    arena.world.Steps(31);
    EXPECT_TRUE(arena.world.factory.LiveNamed("BeamProjectile").empty());
    EXPECT_FALSE(screen.Get<FakeCanvas>().enabled);
}

TEST(BossDoorTest, SinksWhileThePlayerStandsBeyondItsRightAxis)
{
    BossArena arena;
    FakeObject& door = arena.world.Object("BossDoor", "BossDoor");
    door.Place({0.0f, 5.0f, 0.0f});
    arena.world.Attach<BossDoorScript>(door);
    struct Row
    {
        float playerX;
        float doorY;
    };
    // The door acts on the frame after the one that saw the player.
    const Row rows[] = {{0.5f, 5.0f}, {3.0f, 5.0f}, {3.0f, -20.0f}, {1.0f, -20.0f}, {1.0f, 5.0f}};
    for (const Row& row : rows)
    {
        arena.player.transform.SetPosition({row.playerX, 0.0f, 9.0f});
        arena.world.Step();
        EXPECT_EQ(door.transform.GetPosition().y, row.doorY) << row.playerX;
    }
}
} // namespace
