/*
 * Tests the puzzle bombs and the fire explosion they leave. BombWorld builds a level with the
 * player 19 units from a bomb at (1, 0, 0), whose first material is RaMaterial, and a Fire
 * Explosion prefab carrying DestroyAfterSeconds and FireBombBehaviour; then it steps once. A
 * PuzzleBomb is expected to arm once the player comes near, tick ever faster and explode 3 s
 * later, killing a player within 15. FireWorld checks the explosion's growth, lifetime and pushes.
 */
#include "fakeenemies.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The bomb kind is a parameter, so the same scene serves PuzzleBomb and PuzzleBombTutorial.
template <class Kind>
struct BombWorld
{
    BombWorld()
    {
        FakeObject& fire = world.Prefab("Fire Explosion");
        world.Attach<DestroyAfterSeconds>(fire);
        world.Attach<FireBombBehaviour>(fire);
        player.transform.SetPosition({20, 0, 0});
        body.Place({1, 0, 0});
        world.Step();
    }

    std::vector<FakeAudio::Played> Sounds(const std::string& name) const
    {
        std::vector<FakeAudio::Played> found;
        for (const FakeAudio::Played& sound : world.audio.played)
            if (sound.name == name)
                found.push_back(sound);
        return found;
    }
    const std::string& Material() const { return renderer.materials[0].name; }

    FakeWorld world;
    FakePlayerLevel level{world};
    FakeObject& player = level.player;
    FakeObject& body = world.Object("Bomb");
    FakeMeshRenderer& renderer = body.Add<FakeMeshRenderer>(std::vector<std::string>{"RaMaterial"});
    Kind& bomb = world.Attach<Kind>(body);
};

// A player 16.1 from the bomb leaves it unarmed for 2 s. At 15.9 it arms, and moving the player
// away after the first step does not disarm it.
TEST(PuzzleBomb, ArmsForGoodWhenThePlayerComesNearTicksFasterAndExplodesThreeSecondsLater)
{
    BombWorld<PuzzleBomb> scene;
    scene.player.transform.SetPosition({17.1f, 0, 0});
    scene.world.Steps(120);
    EXPECT_FALSE(scene.bomb.armed);
    EXPECT_TRUE(scene.world.audio.played.empty());

    scene.player.transform.SetPosition({16.9f, 0, 0});
    std::vector<float> ticks;
    int frame = 0;
    // The cap of 400 frames ends the loop if the bomb is never destroyed. Each newly played sound
    // records its time.
    while (!scene.world.factory.WasDestroyed("Bomb") && frame < 400)
    {
        scene.world.Step();
        ++frame;
        scene.player.transform.SetPosition({100, 0, 0});
        if (scene.world.audio.played.size() > ticks.size())
            ticks.push_back(frame * FakeWorld::kFrameTime);
    }
    EXPECT_NEAR(frame * FakeWorld::kFrameTime, 3.0f, 1.5f * FakeWorld::kFrameTime);
    ASSERT_GE(ticks.size(), 5u);
    // Each gap between ticks is two thirds of the one before: 1, 0.667, 0.444 and 0.296 s.
    const float expected[] = {1.0f, 1.667f, 2.111f, 2.407f};
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_NEAR(ticks[tick], expected[tick], 1.5f * FakeWorld::kFrameTime) << tick;

    const auto tickSounds = scene.Sounds("sfx_BombTicking");
    EXPECT_FLOAT_EQ(tickSounds[0].volume, 0.06f);
    const auto blasts = scene.Sounds("sfx_fire");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].volume, 0.4f);
    // The blast sound plays at the bomb's position, and the explosion spawns there, lasting 0.5 s
    // and showing a reach of 15.
    EXPECT_TRUE(blasts[0].position == Vector3(1, 0, 0));
    const FakeObject* fire = scene.world.factory.FindObject("FireExplosion");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->transform.GetPosition() == Vector3(1, 0, 0));
    EXPECT_EQ(dynamic_cast<const DestroyAfterSeconds&>(*fire->FindScript("DestroyAfterSeconds")).timer, 0.5f);
    EXPECT_EQ(dynamic_cast<const FireBombBehaviour&>(*fire->FindScript("FireBombBehaviour")).reach, 15.0f)
        << "it shows as far as the blast hurt";
}

TEST(PuzzleBomb, EachTickFlashesTheFirstMaterialRedForAFrameTimeOf0075Seconds)
{
    BombWorld<PuzzleBomb> scene;
    scene.bomb.armed = true;
    // The bomb is armed by hand and stepped until the first tick sound. On that frame the material
    // is still the normal one.
    while (scene.world.audio.played.empty())
        scene.world.Step();
    EXPECT_EQ(scene.Material(), "RaMaterial");
    int red = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        scene.world.Step();
        red += scene.Material() == "RaMaterialRed";
    }
    // 0.075 s at 60 frames a second: the material is red for four frames, back in the fifth.
    EXPECT_EQ(red, 4);
    EXPECT_EQ(scene.Material(), "RaMaterial");
}

TEST(PuzzleBomb, HurtsThePlayerOnlyWithin15)
{
    for (const float distance : {14.9f, 15.1f})
    {
        BombWorld<PuzzleBomb> scene;
        scene.bomb.armed = true;
        scene.player.transform.SetPosition({1 + distance, 0, 0});
        // 182 frames are just over the 3 s fuse of 180 frames. The player dies only at 14.9,
        // inside the reach of 15.
        scene.world.Steps(182);
        ASSERT_TRUE(scene.world.factory.WasDestroyed("Bomb"));
        EXPECT_EQ(scene.level.controller.playerState == PlayerController::kDead, distance < 15.0f) << distance;
    }
}

TEST(PuzzleBombTutorial, WaitsForItsTriggerToArmIt)
{
    BombWorld<PuzzleBombTutorial> scene;
    // Even with the player on top of it for 5 s, an unarmed tutorial bomb stays silent.
    scene.player.transform.SetPosition({1, 0, 0});
    scene.world.Steps(300);
    EXPECT_TRUE(scene.world.audio.played.empty());

    scene.bomb.armed = true;
    scene.world.Steps(182);
    EXPECT_TRUE(scene.world.factory.WasDestroyed("Bomb"));
    EXPECT_EQ(scene.Sounds("sfx_fire").size(), 1u);
}

// Two seconds into its fuse, with the player far off, the library is reloaded: the fuse burns on.
template <class Kind>
void ExpectTheFuseKeptOverAReload(const std::string& name)
{
    BombWorld<Kind> scene;
    scene.player.transform.SetPosition({100, 0, 0});
    scene.bomb.armed = true;
    scene.world.Steps(120);
    scene.world.HotReload();
    const auto& reloaded = dynamic_cast<const Kind&>(*scene.body.FindScript(name));
    EXPECT_TRUE(reloaded.armed);
    // After 120 frames the fuse reads 2 s, and the next tick is the third, at 2.111. Another 61
    // frames pass 3 s and must set it off.
    EXPECT_NEAR(reloaded.fuseTimer, 2.0f, FakeWorld::kFrameTime);
    EXPECT_NEAR(reloaded.nextTick, 2.111f, 0.001f) << "two ticks have come";
    scene.world.Steps(61);
    EXPECT_TRUE(scene.world.factory.WasDestroyed("Bomb"));
}

TEST(PuzzleBomb, AnArmedBombOfEitherKindKeepsItsFuseOverAReloadOfTheLibrary)
{
    ExpectTheFuseKeptOverAReload<PuzzleBomb>("PuzzleBomb");
    ExpectTheFuseKeptOverAReload<PuzzleBombTutorial>("PuzzleBombTutorial");
}

TEST(PuzzleBomb, WithoutItsExplosionPrefabSaysSoAndStillGoesOff)
{
    FakeWorld world;
    FakePlayerLevel level{world};
    FakeObject& body = world.Object("Bomb");
    world.Attach<PuzzleBomb>(body);
    // Without the prefab, the bomb reports the missing Fire Explosion once within 200 frames. It
    // is still destroyed, and no explosion object is made.
    EXPECT_EQ(CountOf(ReportsOf([&] { world.Steps(200); }), "Fire Explosion"), 1);
    EXPECT_TRUE(world.factory.WasDestroyed("Bomb"));
    EXPECT_EQ(std::ranges::count(world.factory.instantiated, "FireExplosion"), 0);
}

struct FireWorld
{
    FireWorld()
    {
        body.Place({0, 0, 0}, {}, {2, 2, 2});
        world.Step();
    }

    FakeWorld world;
    FakeObject& body = world.Object("FireExplosion");
    FireBombBehaviour& fire = world.Attach<FireBombBehaviour>(body);
};

TEST(FireBombBehaviour, GrowsByHalfEverySixtiethOfASecondToTheBlastsReachAndIsGoneAfterHalfASecondAtAnyFrameRate)
{
    FireWorld scene;
    EXPECT_FLOAT_EQ(scene.body.transform.GetScale().x, 3.0f);
    scene.world.Step();
    EXPECT_FLOAT_EQ(scene.body.transform.GetScale().z, 4.5f);
    scene.world.Steps(28);
    EXPECT_FLOAT_EQ(scene.body.transform.GetScale().x, 30.0f) << "as wide as the blast of 15 it shows";
    EXPECT_FALSE(scene.world.factory.WasDestroyed("FireExplosion"));
    scene.world.Steps(3);
    EXPECT_TRUE(scene.world.factory.WasDestroyed("FireExplosion"));

    // At 8 frames a second it is as large after a frame as at 60 after the same time, up to its reach.
    const struct
    {
        float reach;
        float scale;
    } slowCases[] = {{1000.0f, 3.0f * std::pow(1.5f, 60 / 8.0f)}, {15.0f, 30.0f}};
    for (const auto& row : slowCases)
    {
        FireWorld slow;
        slow.fire.reach = row.reach;
        slow.world.frameTime = 1.0f / 8.0f;
        slow.world.Step();
        EXPECT_NEAR(slow.body.transform.GetScale().y, row.scale, 1e-3f * row.scale) << row.reach;
        slow.world.Steps(2);
        EXPECT_FALSE(slow.world.factory.WasDestroyed("FireExplosion"));
        slow.world.Steps(2);
        EXPECT_TRUE(slow.world.factory.WasDestroyed("FireExplosion"));
    }
}

TEST(FireBombBehaviour, ThrowsAndBurnsAICharactersUnlessTheirTagBeginsWithElem)
{
    struct Case
    {
        const char* tag;
        Vector3 at;
        int health;
        int maxHealth;
        int healthAfter;
        Vector3 direction;
    };
    // A target whose tag does not begin with Elem loses 2 health, capped at its maximum, so 10
    // with a maximum of 5 ends at 5. It is pushed along the unit direction from the explosion's
    // centre: (3, 4, 0) gives (0.6, 0.8, 0), and at the centre the push goes straight up. FireElem
    // is still hurt.
    const Case cases[] = {
        {"", {3, 4, 0}, 5, 5, 3, {0.6f, 0.8f, 0}},
        {"FireElem", {0, 0, -2}, 1, 5, -1, {0, 0, -1}},
        {"Enemy", {0, 0, 0}, 10, 5, 5, {0, 1, 0}},
        {"ElemFire", {3, 4, 0}, 5, 5, 5, {}},
    };
    for (const Case& c : cases)
    {
        FireWorld scene;
        FakeObject& enemy = scene.world.Prefab("Enemy");
        enemy.tag = c.tag;
        enemy.Place(c.at);
        FakeEnemy& elem = AddFakeEnemy(enemy, c.health, c.maxHealth);
        scene.world.TriggerEnter(scene.body, enemy, {});

        EXPECT_EQ(elem.health, c.healthAfter) << c.tag;
        if (std::string(c.tag).starts_with("Elem"))
        {
            EXPECT_TRUE(elem.knockbacks.empty());
            continue;
        }
        ASSERT_EQ(elem.knockbacks.size(), 1u) << c.tag;
        EXPECT_TRUE(elem.knockbacks[0].direction == c.direction) << c.tag;
        EXPECT_EQ(elem.knockbacks[0].magnitude, 300.0f);
        EXPECT_EQ(elem.knockbacks[0].duration, 1.0f);
        EXPECT_EQ(elem.knockbacks[0].damping, 1.02f);
    }

    // An "Elem" script that is no AI character is left alone.
    FireWorld scene;
    FakeObject& stranger = scene.world.Prefab("Stranger");
    stranger.SetScript("Elem", std::make_unique<TestMono>());
    scene.world.TriggerEnter(scene.body, stranger, {});
}
} // namespace
