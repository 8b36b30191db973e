/*
 * Tests StandingTorch in small fake worlds. Fire elements hitting a torch light its light and,
 * once enough distinct ones have hit, break the numbered wall with a sound at the wall and a
 * camera shake. The wall is then hidden after a delay and the torch's collider goes off, except in
 * the temple. In the temple, a water element and ice hits dim the level-two light step by step,
 * and each step builds one bridge stage over three seconds. The tests also cover how the shake
 * combines, triggers against collisions for ice, a second level-two torch, one report per missing
 * partner, and TargetSwitch's hit rule.
 */
#include "fakeenemies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::ElementsAre;

// A torch with its light, its wall and the camera.
struct TorchWorld
{
    // The partner names end in the torch name's last character, so "Standing Torch 2" pairs with
    // "Standing Torch light 2" and "BreakableWall 2"; an empty name gives an empty number. The
    // camera carries a CameraScript whose shake fields the tests read.
    explicit TorchWorld(const std::string& torchName = "Standing Torch 1")
        : torch(world.Object(torchName)), number(torchName.empty() ? "" : torchName.substr(torchName.size() - 1))
    {
        torch.Add<FakeCollider>();
        world.Attach<CameraScript>(world.Object("Camera")).state = ScriptState::Disabled;
    }

    // The light, off and dark, with the parts the fire turns on.
    FakeObject& AddLight()
    {
        // Starts off, at 0 intensity, with its mesh hidden and its particles playing, so the tests
        // can see the first Step stop the particles and a hit turn each part on.
        FakeObject& light = world.Object("Standing Torch light " + number);
        auto& lamp = light.Add<FakeLight>();
        lamp.enabled = false;
        lamp.intensity = 0.0f;
        light.Add<FakeMeshFilter>().enabled = false;
        light.Add<FakeAudioSource>();
        light.Add<FakeParticleSystem>().Play();
        return light;
    }
    FakeObject& AddWall()
    {
        FakeObject& wall = world.Object("BreakableWall " + number);
        // At (0, 0, 7), where the crumble sound must play.
        wall.Place({0, 0, 7});
        wall.Add<FakeAnimator>();
        wall.Add<FakeCollider>();
        wall.Add<FakeMeshRenderer>();
        return wall;
    }
    // An enemy or projectile of that name running into the torch.
    FakeObject& Hit(const std::string& name)
    {
        FakeObject& other = world.Prefab(name);
        world.CollisionEnter(torch, other, {});
        return other;
    }
    CameraScript& Camera() const
    {
        return dynamic_cast<CameraScript&>(*world.factory.FindObject("Camera")->FindScript("CameraScript"));
    }

    FakeWorld world;
    FakeObject& torch;
    std::string number;
    // Initialized last, after world, torch and number, since members follow declaration order.
    StandingTorch& script = world.Attach<StandingTorch>(torch);
};

TEST(StandingTorch, FireLightsTheTorchAndBreaksItsWallOnceTheLightIsBrightEnough)
{
    // Torch 2 needs two fire hits; torches 1, 3 and 9 need one. The light's final intensity equals
    // that count, and the fire sound plays once per hit.
    const std::pair<const char*, int> torches[] = {
        {"Standing Torch 1", 1}, {"Standing Torch 2", 2}, {"Standing Torch 3", 1}, {"Standing Torch 9", 1}};
    for (const auto& [name, hits] : torches)
    {
        TorchWorld scene(name);
        FakeObject& light = scene.AddLight();
        FakeObject& wall = scene.AddWall();
        scene.world.Step();
        EXPECT_TRUE(light.Get<FakeParticleSystem>().stopped);

        // All but the last hit come from FireElemNew0, and they must not break the wall.
        for (int hit = 1; hit < hits; ++hit)
            scene.Hit("FireElemNew0");
        EXPECT_TRUE(wall.Get<FakeAnimator>().played.empty()) << name;
        // The last hit is a FakeEnemy, whose health the collision takes to 0.
        FakeEnemy& elem = AddFakeEnemy(scene.world.Prefab("FireElemNew1"), 3, 3);
        scene.world.CollisionEnter(scene.torch, *scene.world.factory.FindPrefab("FireElemNew1"), {});
        EXPECT_EQ(elem.health, 0);

        EXPECT_TRUE(light.Get<FakeLight>().enabled);
        EXPECT_EQ(light.Get<FakeLight>().intensity, static_cast<float>(hits)) << name;
        EXPECT_TRUE(light.Get<FakeMeshFilter>().enabled);
        EXPECT_EQ(light.Get<FakeAudioSource>().clip, "sfx_fire");
        EXPECT_EQ(light.Get<FakeAudioSource>().plays, hits);
        EXPECT_TRUE(light.Get<FakeParticleSystem>().playing);

        EXPECT_THAT(wall.Get<FakeAnimator>().played, ElementsAre("Break")) << name;
        EXPECT_TRUE(wall.Get<FakeCollider>().trigger);
        // One crumble sound at the wall's position at full volume, and a shake of 0.7 for 0.5 s on
        // the camera.
        ASSERT_EQ(scene.world.audio.played.size(), 1u);
        EXPECT_EQ(scene.world.audio.played[0].name, "sfx_DoorCrumble");
        EXPECT_EQ(scene.world.audio.played[0].volume, 1.0f);
        EXPECT_TRUE(scene.world.audio.played[0].position == Vector3(0, 0, 7));
        EXPECT_TRUE(scene.Camera().shakeRunning);
        EXPECT_EQ(scene.Camera().shakeStrength, 0.7f);
        EXPECT_EQ(scene.Camera().shakeTime, 0.5f);

        // The wall stays drawn for 2.45 s, then goes, and the torch stops colliding.
        scene.world.Steps(146);
        EXPECT_TRUE(wall.Get<FakeMeshRenderer>().enabled);
        scene.world.Steps(2);
        EXPECT_FALSE(wall.Get<FakeMeshRenderer>().enabled);
        EXPECT_FALSE(scene.torch.Get<FakeCollider>().enabled);
    }
}

// The same sphere colliding twice raises the light only once, so torch 2 still waits. A second
// sphere makes 2 and breaks the wall.
TEST(StandingTorch, ASphereTouchingItAgainCountsOnceTheMiddleTorchWantsASecondSphere)
{
    TorchWorld scene("Standing Torch 2");
    FakeObject& light = scene.AddLight();
    FakeObject& wall = scene.AddWall();
    scene.world.Step();
    // Stopped at the ice's corner, pushed on, it touches the torch a second time.
    FakeObject& first = scene.Hit("FireElem 2");
    scene.world.CollisionEnter(scene.torch, first, {});
    EXPECT_EQ(light.Get<FakeLight>().intensity, 1.0f);
    EXPECT_TRUE(wall.Get<FakeAnimator>().played.empty());

    scene.Hit("FireElem 4");
    EXPECT_EQ(light.Get<FakeLight>().intensity, 2.0f);
    EXPECT_THAT(wall.Get<FakeAnimator>().played, ElementsAre("Break"));
}

TEST(StandingTorch, TheWallsShakeAddsToAShakeAsStrongAndReplacesAWeakerOne)
{
    // Traced from the cases: a running shake of 0.7 for 1.0 becomes 1.05 for 1.25. A running,
    // weaker 0.6 and a stopped 0.9 are both replaced by 0.7 for 0.5, so a stopped shake is
    // replaced even when stronger.
    const struct
    {
        bool running;
        float strength;
        float time;
        float strengthAfter;
        float timeAfter;
    } cases[] = {{true, 0.7f, 1.0f, 1.05f, 1.25f}, {true, 0.6f, 1.0f, 0.7f, 0.5f}, {false, 0.9f, 1.0f, 0.7f, 0.5f}};
    for (const auto& c : cases)
    {
        TorchWorld scene;
        scene.AddLight();
        scene.AddWall();
        scene.world.Step();
        CameraScript& camera = scene.Camera();
        camera.shakeRunning = c.running;
        camera.shakeStrength = c.strength;
        camera.shakeTime = c.time;
        scene.Hit("FireElem");
        EXPECT_TRUE(camera.shakeRunning);
        EXPECT_FLOAT_EQ(camera.shakeStrength, c.strengthAfter);
        EXPECT_FLOAT_EQ(camera.shakeTime, c.timeAfter);
    }
}

// The temple: a torch whose level-2 light has three steps of brightness, and the bridge.
struct TempleWorld : TorchWorld
{
    // The level-two light starts at 3 and the torch's first material is Torch. After this Step the
    // bridge shows bridge1 with the construction clip.
    TempleWorld()
    {
        world.Object("Temple");
        torch.Add<FakeMeshRenderer>(std::vector<std::string>{"Torch"});
        levelTwo.Add<FakeLight>().intensity = 3.0f;
        bridge.Add<FakeMeshFilter>();
        bridge.Add<FakeAudioSource>();
        bridge.Add<FakeParticleSystem>();
        world.Object("Invis Wall");
        world.Step();
    }

    const std::string& Mesh() const { return bridge.Get<FakeMeshFilter>().meshName; }
    float Brightness() const { return levelTwo.Get<FakeLight>().intensity; }

    FakeObject& levelTwo = world.Object("Standing Torch light 1 Level 2");
    FakeObject& bridge = world.Object("Bridge");
    BridgeScript& bridgeScript = world.Attach<BridgeScript>(bridge);
};

TEST(StandingTorch, EachIceHitDimsTheLevelTwoLightAndBuildsOneBridgeStageForThreeSeconds)
{
    TempleWorld scene;
    EXPECT_EQ(scene.Mesh(), "bridge1");
    EXPECT_EQ(scene.bridge.Get<FakeAudioSource>().clip, "sfx_construction");
    const auto& audio = scene.bridge.Get<FakeAudioSource>();
    const auto& particles = scene.bridge.Get<FakeParticleSystem>();

    // The water element is used up (health 0, inactive) and counts as the first dimming, from 3 to
    // 2, before any ice.
    FakeObject& water = scene.world.Prefab("WaterElem2");
    FakeEnemy& elem = AddFakeEnemy(water, 3, 3);
    scene.world.CollisionEnter(scene.torch, water, {});
    EXPECT_EQ(elem.health, 0);
    EXPECT_FALSE(elem.active);

    const char* stages[] = {"bridge2", "bridge3", "bridge"};
    for (int stage = 0; stage < 3; ++stage)
    {
        if (stage > 0)
            scene.Hit("IceProjectile");
        // Traced: the light reads 2, 1 and 0 at stages 0, 1 and 2, and the material turns to Ice
        // only at 0.
        EXPECT_EQ(scene.Brightness(), 2.0f - stage);
        // Drawn in ice once its light is out.
        EXPECT_EQ(scene.torch.Get<FakeMeshRenderer>().materials[0].name, stage < 2 ? "Torch" : "Ice") << stage;
        // After 10 frames the bridge shows the stage's mesh with its particles playing, and the
        // construction sound plays once per frame while building. By 185 frames the particles and
        // the sound have stopped, one stop per stage.
        scene.world.Steps(10);
        EXPECT_EQ(scene.Mesh(), stages[stage]);
        EXPECT_TRUE(particles.playing);
        const int plays = audio.plays;
        scene.world.Steps(10);
        EXPECT_EQ(audio.plays, plays + 10);
        scene.world.Steps(165);
        EXPECT_TRUE(particles.stopped) << stage;
        EXPECT_EQ(audio.stops, stage + 1);
    }
    // The last stage removes the invisible wall.
    EXPECT_TRUE(scene.world.factory.WasDestroyed("Invis Wall"));

    // The light is out: a fourth hit advances nothing, and a fourth advance builds nothing.
    scene.Hit("IceProjectile");
    EXPECT_EQ(scene.Brightness(), 0.0f);
    EXPECT_EQ(scene.bridgeScript.stage, 3);
    scene.bridgeScript.Advance();
    const int plays = audio.plays;
    scene.world.Steps(5);
    EXPECT_EQ(scene.Mesh(), "bridge");
    EXPECT_EQ(audio.plays, plays);
}

// A temple torch keeps its collider once its wall has gone: one lit before it froze can still be frozen and the
// bridge be finished, and a finished one still stops its turret's ice short of the player in its lane.
TEST(StandingTorch, ATempleTorchKeepsItsColliderOnceItsWallHasGone)
{
    // With the light at 3 or already out, a fire hit still hides the wall within 150 frames, but
    // the temple torch keeps its collider on.
    for (const float brightness : {3.0f, 0.0f})
    {
        TempleWorld scene;
        scene.levelTwo.Get<FakeLight>().intensity = brightness;
        scene.AddLight();
        FakeObject& wall = scene.AddWall();
        // The light and wall are added after TempleWorld's Step, and Reload runs before the hit.
        scene.script.Reload();
        scene.Hit("FireElem 1");
        scene.world.Steps(150);
        EXPECT_FALSE(wall.Get<FakeMeshRenderer>().enabled);
        EXPECT_TRUE(scene.torch.Get<FakeCollider>().enabled) << brightness;
    }
    TempleWorld scene;
    scene.AddLight();
    scene.AddWall();
    scene.script.Reload();
    scene.Hit("FireElem 1");
    scene.world.Steps(150);
    // The torch is still collidable, so the ice reaches it and dims the light from 3 to 2.
    scene.Hit("IceProjectile");
    EXPECT_EQ(scene.Brightness(), 2.0f);
}

// A trigger from a non-ice object does nothing. The same ice shot triggering twice dims once and
// marks the script spent, while each collision of that shot dims again, from 2 to 1 to 0.
TEST(StandingTorch, AnIceProjectileTriggerCountsOnceButCollisionsEveryTime)
{
    TempleWorld scene;
    FakeObject& shot = scene.world.Prefab("IceProjectile");
    scene.world.TriggerEnter(scene.torch, scene.world.Prefab("Rock"), {});
    EXPECT_EQ(scene.Brightness(), 3.0f);
    scene.world.TriggerEnter(scene.torch, shot, {});
    scene.world.TriggerEnter(scene.torch, shot, {});
    EXPECT_EQ(scene.Brightness(), 2.0f);
    EXPECT_TRUE(scene.script.spent);
    scene.world.CollisionEnter(scene.torch, shot, {});
    scene.world.CollisionEnter(scene.torch, shot, {});
    EXPECT_EQ(scene.Brightness(), 0.0f);
}

TEST(StandingTorch, TheSecondLevelTwoTorchBuildsBridgeOneForThreeSeconds)
{
    // The name's last character makes the number 2, but the bridge this torch drives is Bridge 1,
    // with its barrier Bridge col 1.
    TorchWorld scene("Standing Torch Level 2 2");
    FakeObject& bridge = scene.world.Object("Bridge 1");
    bridge.Add<FakeMeshFilter>().meshName = "rubble";
    auto& audio = bridge.Add<FakeAudioSource>();
    auto& particles = bridge.Add<FakeParticleSystem>();
    particles.Play();
    FakeObject& barrier = scene.world.Object("Bridge col 1");
    // The first Step stops the bridge's particles and sets the construction clip.
    scene.world.Step();
    EXPECT_TRUE(particles.stopped);
    EXPECT_EQ(audio.clip, "sfx_construction");

    // One ice hit swaps the rubble for the full bridge, starts the particles and the sound once,
    // and hides the barrier.
    scene.Hit("IceProjectile");
    EXPECT_EQ(bridge.Get<FakeMeshFilter>().meshName, "bridge");
    EXPECT_TRUE(particles.playing);
    EXPECT_EQ(audio.plays, 1);
    EXPECT_FALSE(barrier.active);
    // Still playing at 178 frames and stopped by 182, which ends the build.
    scene.world.Steps(178);
    EXPECT_TRUE(particles.playing);
    scene.world.Steps(4);
    EXPECT_TRUE(particles.stopped);
    EXPECT_EQ(audio.stops, 1);
    EXPECT_FALSE(scene.script.bridgeBuilding);
}

TEST(StandingTorch, ALevelMissingEveryPartnerRunsOn)
{
    // With no camera, light or wall, both a named and an unnamed torch report the missing camera
    // once at the first Step. They report the missing light once, though hits of every kind and
    // 200 frames follow.
    for (const char* name : {"Standing Torch 1", ""})
    {
        FakeWorld world;
        FakeObject& torch = world.Object(name);
        world.Attach<StandingTorch>(torch);
        EXPECT_EQ(CountOf(ReportsOf([&] { world.Step(); }), "Camera"), 1);
        const std::string reports = ReportsOf([&] {
            for (const char* other : {"FireElem", "WaterElem", "IceProjectile"})
            {
                world.CollisionEnter(torch, world.Prefab(other), {});
                world.TriggerEnter(torch, world.Prefab(other), {});
            }
            world.Steps(200);
        });
        EXPECT_EQ(CountOf(reports, "Standing Torch light"), 1);
    }

    // Over a Step, an Advance and 200 frames, the reports name "Bridge" once and "Nowhere" once.
    FakeWorld world;
    auto& bridge = world.Attach<BridgeScript>(world.Object("Span"));
    FakeObject& target = world.Object("Target");
    world.Attach<TargetSwitch>(target).bridgeName_ = "Nowhere";
    const std::string reports = ReportsOf([&] {
        world.Step();
        bridge.Advance();
        world.Steps(200);
    });
    EXPECT_EQ(CountOf(reports, "\"Bridge\""), 1);
    EXPECT_EQ(CountOf(reports, "Nowhere"), 1);
}

TEST(TargetSwitch, RecordsAHitByAnythingCarryingAnIceProjectileScript)
{
    // The switch finds its bridge script by bridgeName_ at the first Step. A prefab merely named
    // IceProjectile doesn't count as a hit; any object carrying the IceProjectile script does,
    // whatever its name.
    FakeWorld world;
    world.Attach<BridgeScript>(world.Object("Bridge"));
    FakeObject& body = world.Object("Target");
    auto& target = world.Attach<TargetSwitch>(body);
    target.bridgeName_ = "Bridge";
    world.Step();
    EXPECT_NE(target.bridgeScript, nullptr);

    world.TriggerEnter(body, world.Prefab("IceProjectile"), {});
    EXPECT_FALSE(target.hit);
    FakeObject& shot = world.Prefab("Shard");
    world.Attach<IceProjectile>(shot);
    world.TriggerEnter(body, shot, {});
    EXPECT_TRUE(target.hit);
}
} // namespace
