/*
 * These tests cover the ice projectile's single push along its facing and its five-second
 * lifetime. They also cover which trigger tags and scripts stop it, the Impact Effect it leaves,
 * and its damage to the player. ProjectileWorld builds the shared scene. Each test or case makes
 * its own, so the destroyed and instantiated records start empty.
 */
#include "fakeenemies.h"

#include <gtest/gtest.h>

namespace
{
// Scene with an Impact Effect prefab carrying DestroyAfterSeconds and a shot placed at (1,2,3)
// with rotation (0,90,0). The constructor steps once, so the shot's first update and its push have
// already run.
struct ProjectileWorld
{
    ProjectileWorld()
    {
        impact.Add<FakeRigidBody>();
        world.Attach<DestroyAfterSeconds>(impact);
        shot.Place({1, 2, 3}, {0, 90, 0});
        shot.Add<FakeRigidBody>();
        projectile = &world.Attach<IceProjectile>(shot);
        world.Step();
    }

    bool Gone() const { return world.factory.WasDestroyed("IceProjectile"); }
    // Only impacts still alive are listed, so one whose timer has run out would be missing.
    std::vector<FakeObject*> Impacts() const { return world.factory.LiveNamed("Impact Effect"); }

    // Declared before the members that are built from it.
    FakeWorld world;
    FakeObject& impact = world.Prefab("Impact Effect");
    FakeObject& shot = world.Object("IceProjectile", "IceProjectile");
    // Set in the constructor body once the shot exists.
    IceProjectile* projectile = nullptr;
};

// The recorded force is forward times 1000, added once. Lifetime: 298 frames after the
// constructor's step the shot is still there, and by 301 it is gone, about five seconds counted
// from its first update.
TEST(IceProjectile, IsPushedOnceAlongItsFacingAndGoesFiveSecondsAfterItsFirstUpdate)
{
    ProjectileWorld scene;
    const auto& forces = scene.shot.Get<FakeRigidBody>().addedForces;
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_TRUE(forces[0] == scene.shot.transform.GetForward() * 1000.0f);

    scene.world.Steps(298);
    EXPECT_FALSE(scene.Gone());
    EXPECT_EQ(forces.size(), 1u);
    scene.world.Steps(3);
    EXPECT_TRUE(scene.Gone());
}

TEST(IceProjectile, FliesAsFastAtEveryFrameTime)
{
    // From 1/240 s to 1/8 s frames, the force times the frame time stays at the same 1000/60
    // change of speed; at 1/8 s the recorded z force is about 133.3.
    for (const float frameTime : {1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 12.0f, 1.0f / 8.0f})
    {
        FakeWorld world;
        world.frameTime = frameTime;
        FakeObject& shot = world.Object("IceProjectile", "IceProjectile");
        shot.Add<FakeRigidBody>();
        world.Attach<IceProjectile>(shot);
        world.Step();
        const auto& forces = shot.Get<FakeRigidBody>().addedForces;
        ASSERT_EQ(forces.size(), 1u) << frameTime;
        // The physics turns a frame's force into speed over the frame.
        EXPECT_NEAR((forces[0] * frameTime).z, 1000.0f / 60.0f, 1e-3f) << frameTime;
    }
}

TEST(IceProjectile, EveryTriggerBurstsAndOnlyThePlayerAndStrangersStopIt)
{
    struct Case
    {
        const char* tag;
        const char* script;
        bool stops;
    };
    // Tags and scripts are separate: the tag "Turret" stops it, while a Turret script with no tag
    // does not, and boss tags and enemy scripts let it fly on. Every case still leaves exactly one
    // impact at the shot's position (4,5,6).
    const Case cases[] = {
        {"Player", "", true},          {"MainPlayer", "", true},        {"BossBomb", "", false},
        {"FinalBoss", "", false},      {"IceProjectileBoss", "", false}, {"", "Turret", false},
        {"", "TurretFollowing", false}, {"", "BossBehaviour", false},     {"", "ChargingEnemy", false},
        {"Ground", "", true},          {"Turret", "", true},
    };
    for (const Case& c : cases)
    {
        ProjectileWorld scene;
        scene.shot.Place({4, 5, 6});
        FakeObject& other = scene.world.Prefab("Other");
        other.tag = c.tag;
        if (*c.script)
            scene.world.Attach(other, c.script);

        scene.world.TriggerEnter(scene.shot, other, {});
        EXPECT_EQ(scene.Gone(), c.stops) << c.tag << c.script;
        const auto impacts = scene.Impacts();
        ASSERT_EQ(impacts.size(), 1u) << c.tag << c.script;
        EXPECT_TRUE(impacts[0]->transform.GetPosition() == Vector3(4, 5, 6));
        // Each impact's DestroyAfterSeconds timer is set to one second, and Impact Effect is the
        // last prefab registered.
        EXPECT_EQ(dynamic_cast<DestroyAfterSeconds&>(*impacts[0]->FindScript("DestroyAfterSeconds")).timer, 1.0f);
        EXPECT_EQ(scene.world.factory.registered.back(), "Impact Effect");
    }
}

TEST(IceProjectile, HurtsThePlayerOnceByTriggerOrCollision)
{
    // The player is hit both ways: health drops by one, the state becomes kDead and the shot is
    // gone, but only the trigger path leaves an impact.
    for (const bool trigger : {true, false})
    {
        ProjectileWorld scene;
        FakePlayerLevel level{scene.world};
        scene.world.Step();
        const int health = PlayerStats::GetCurrHealth();
        if (trigger)
            scene.world.TriggerEnter(scene.shot, level.player, {});
        else
            scene.world.CollisionEnter(scene.shot, level.player, {});
        EXPECT_EQ(level.controller.playerState, PlayerController::kDead) << trigger;
        EXPECT_EQ(PlayerStats::GetCurrHealth(), health - 1) << trigger;
        EXPECT_TRUE(scene.Gone());
        EXPECT_EQ(scene.Impacts().size(), trigger ? 1u : 0u);
    }
}

// A collision with Ground leaves the shot and makes no impact; one with the player ends it, still
// without an impact.
TEST(IceProjectile, ACollisionStopsItOnlyOnThePlayer)
{
    ProjectileWorld scene;
    FakeObject& wall = scene.world.Prefab("Wall");
    wall.tag = "Ground";
    scene.world.CollisionEnter(scene.shot, wall, {});
    EXPECT_FALSE(scene.Gone());
    EXPECT_TRUE(scene.Impacts().empty());

    FakeObject& player = scene.world.Prefab("Player");
    player.tag = "Player";
    scene.world.CollisionEnter(scene.shot, player, {});
    EXPECT_TRUE(scene.Gone());
    EXPECT_TRUE(scene.Impacts().empty());
}

// Without the prefab, three frames give one report naming Impact Effect, not one per frame. A
// later trigger instantiates nothing but still destroys the shot.
TEST(IceProjectile, WithoutItsImpactPrefabSaysSoOnceAndBurstsIntoNothing)
{
    FakeWorld world;
    FakeObject& shot = world.Object("IceProjectile");
    world.Attach<IceProjectile>(shot);
    EXPECT_EQ(CountOf(ReportsOf([&] { world.Steps(3); }), "Impact Effect"), 1);

    FakeObject& wall = world.Prefab("Wall");
    world.TriggerEnter(shot, wall, {});
    EXPECT_TRUE(world.factory.instantiated.empty());
    EXPECT_TRUE(world.factory.WasDestroyed("IceProjectile"));
}
} // namespace
