/*
 * Tests the melee hit box script, PlayerMeleeRange, and the MeleeFeedback slash. The fixture
 * places the player at (0, 1, 0), a camera with its CameraScript and the hit box 1.5 ahead, then
 * steps once and clears vibrations, so each test sees only its own contacts. On each trigger entry
 * the hit box reacts by the target's tag with vibration, camera shake, a hit effect, a crate or
 * switch hit, or a push with damage.
 */
#include "fakeenemy.h"
#include "fakeworld.h"
#include "scriptlookup.h"
#include "vectornear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;

namespace
{
class PlayerMeleeRangeTest : public ::testing::Test
{
protected:
    PlayerMeleeRangeTest()
    {
        // The hit-effect prefab carries a DestroyAfterSeconds so the timer of each spawned copy
        // can be checked.
        world.Attach<DestroyAfterSeconds>(world.Prefab("Hit Effect"));
        player.Place({0.0f, 1.0f, 0.0f});
        hitBox.Place({0.0f, 1.0f, 1.5f});
        world.Step();
        world.input.vibrations.clear();
    }

    FakeObject& Target(const std::string& tag, const Vector3& position = {2.0f, 1.0f, 3.0f})
    {
        FakeObject& target = world.Object("Target" + std::to_string(++targets_), tag);
        target.Place(position);
        return target;
    }
    std::vector<FakeObject*> HitEffects() const { return world.factory.LiveNamed("Hit Effect"); }

    FakeWorld world;
    FakeObject& player = world.Object("Player", "Player");
    FakeObject& camera = world.Object("Camera");
    CameraScript& cameraScript = world.Attach<CameraScript>(camera);
    FakeObject& hitBox = world.Object("melee");
    PlayerMeleeRange& script = world.Attach<PlayerMeleeRange>(hitBox);

private:
    int targets_ = 0;
};

// The fixture's step plus three more, about 0.067 s, leave the box alive. Two more steps, 0.1 s in
// all, destroy it, and two trigger entries in between do not end it sooner.
TEST_F(PlayerMeleeRangeTest, TheHitBoxFollowsThePlayersFrontForATenthOfASecondWhateverItTouches)
{
    player.transform.SetPosition({5.0f, 1.0f, 0.0f});
    world.Step();
    ExpectNear(hitBox.transform.GetPosition(),
               Vector3{5.0f, 1.0f, 0.0f} + player.transform.GetForward() * 1.5f, "in front of the player");
    FakeObject& first = Target("Elem");
    FakeObject& second = Target("Elem");
    world.TriggerEnter(hitBox, first, {});
    world.TriggerEnter(hitBox, second, {});
    world.Steps(3);
    EXPECT_FALSE(hitBox.destroyed);
    world.Steps(2);
    EXPECT_TRUE(world.factory.WasDestroyed("melee"));
}

// At 1/8 s a frame, the first step already passes the 0.1 s lifetime. The box still survives it,
// so a trigger entry can push an enemy; only the next step destroys it.
TEST_F(PlayerMeleeRangeTest, AFrameLongerThanItsLifetimeStillLeavesItToMeetWhatItTouches)
{
    world.frameTime = 1.0f / 8.0f;
    FakeObject& slow = world.Object("slow melee");
    world.Attach<PlayerMeleeRange>(slow);
    world.Step();
    EXPECT_FALSE(world.factory.WasDestroyed("slow melee")) << "not before the physics has met it";
    FakeObject& mummy = Target("Elem");
    const FakeEnemy& enemy = AddFakeEnemy(mummy);
    world.TriggerEnter(slow, mummy, {});
    EXPECT_EQ(enemy.knockbacks.size(), 1u);
    world.Step();
    EXPECT_TRUE(world.factory.WasDestroyed("slow melee"));
}

TEST_F(PlayerMeleeRangeTest, EachTagItMatchesHitsOnceWithItsOwnVibrationAndAHitEffect)
{
    struct Case
    {
        const char* tag;
        int crateHits;
        int effects;
        std::vector<float> leftMotors;
    };
    // A tag holding both Breakable and BossSwitch is handled once per match: two hits, two effects
    // and two 0.6 vibrations. An Elem hit vibrates the left motor at 0.3, and a Wall gets nothing.
    const Case cases[] = {
        {"Elem", 0, 1, {0.3f}},
        {"Breakable", 1, 1, {0.6f}},
        {"BossSwitch", 1, 1, {0.6f}},
        {"BreakableBossSwitch", 2, 2, {0.6f, 0.6f}},
        {"Wall", 0, 0, {}},
    };
    // Every target carries both scripts: its tags choose what the hit box does.
    for (const Case& c : cases)
    {
        FakeObject& target = Target(c.tag);
        auto& crate = world.Attach<BreakableObject>(target);
        crate.hits = 5;
        world.Attach<BossSwitch>(target);
        const std::size_t effectsBefore = HitEffects().size();
        world.input.vibrations.clear();

        world.TriggerEnter(hitBox, target, {});
        EXPECT_EQ(5 - crate.hits, c.crateHits) << c.tag;
        EXPECT_EQ(HitEffects().size() - effectsBefore, static_cast<std::size_t>(c.effects)) << c.tag;
        std::vector<float> leftMotors;
        for (const FakeInput::Vibration& vibration : world.input.vibrations)
            leftMotors.push_back(vibration.left);
        EXPECT_EQ(leftMotors, c.leftMotors) << c.tag;
    }
}

TEST_F(PlayerMeleeRangeTest, AHitEffectStandsOnTheTargetTiltedWithinFifteenDegreesForAQuarterSecond)
{
    FakeObject& target = Target("Breakable", {-3.0f, 0.5f, 7.0f});
    world.TriggerEnter(hitBox, target, {});
    ASSERT_EQ(HitEffects().size(), 1u);
    const FakeObject& effect = *HitEffects()[0];
    EXPECT_EQ(effect.transform.GetPosition(), Vector3(-3.0f, 0.5f, 7.0f));
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        EXPECT_GE(effect.transform.GetRotation()[axis], -15.0f);
        EXPECT_LE(effect.transform.GetRotation()[axis], 15.0f);
    }
    EXPECT_FLOAT_EQ(ScriptOf<DestroyAfterSeconds>(&effect)->timer, 0.25f);
    EXPECT_THAT(world.factory.registered, ElementsAre("Hit Effect"));
}

// An Elem target whose Elem script is no AI character gets no push. The hit still vibrates the
// right motor at 1.0 for 0.1 s and starts a 0.3 shake lasting 0.2 s. A hit during a running shake
// multiplies both by 1.5.
TEST_F(PlayerMeleeRangeTest, AnEnemyThatIsNoAICharacterGetsNoWriteButTheShakeVibrationAndEffectStill)
{
    FakeObject& statue = Target("Elem");
    statue.SetScript("Elem", std::make_unique<Keys>());
    world.TriggerEnter(hitBox, statue, {});
    EXPECT_EQ(HitEffects().size(), 1u);
    ASSERT_EQ(world.input.vibrations.size(), 1u);
    EXPECT_FLOAT_EQ(world.input.vibrations[0].right, 1.0f);
    EXPECT_FLOAT_EQ(world.input.vibrations[0].seconds, 0.1f);
    EXPECT_TRUE(cameraScript.shakeRunning);
    EXPECT_FLOAT_EQ(cameraScript.shakeStrength, 0.3f);
    EXPECT_FLOAT_EQ(cameraScript.shakeTime, 0.2f);

    world.TriggerEnter(hitBox, statue, {});
    EXPECT_FLOAT_EQ(cameraScript.shakeStrength, 0.45f) << "a running shake grows";
    EXPECT_FLOAT_EQ(cameraScript.shakeTime, 0.3f);
}

// The push vector (0.6, 0.5, 0.8) has length √1.25 ≈ 1.118, so the magnitude is about 167.7.
// Health 5 becomes min(5 − 1, 3) = 3, and from 0 it drops to -1.
TEST_F(PlayerMeleeRangeTest, AnEnemyIsPushedAwayAndUpAndLosesOneHealthCappedAtItsMaximum)
{
    FakeObject& mummy = Target("Elem", {3.0f, 0.0f, 5.5f});
    FakeEnemy& enemy = AddFakeEnemy(mummy);
    enemy.health = 5;
    enemy.maxHealth = 3;
    world.TriggerEnter(hitBox, mummy, {});
    ASSERT_EQ(enemy.knockbacks.size(), 1u);
    const FakeEnemy::Push& push = enemy.knockbacks[0];
    // Away is (3, 4) / 5 on the ground, lifted by half: (0.6, 0.5, 0.8) × 150.
    const Vector3 expected{0.6f, 0.5f, 0.8f};
    ExpectNear(push.direction, expected / expected.Length(), "unit direction");
    EXPECT_NEAR(push.magnitude, 150.0f * expected.Length(), 1e-3f);
    EXPECT_FLOAT_EQ(push.duration, 0.2f);
    EXPECT_FLOAT_EQ(push.damping, 1.02f);
    EXPECT_EQ(enemy.health, 3);

    enemy.health = 0;
    world.TriggerEnter(hitBox, mummy, {});
    EXPECT_EQ(enemy.health, -1) << "the cap only ever lowers";
}

TEST_F(PlayerMeleeRangeTest, AnEnemyStraightAboveIsPushedAlongThePlayersFacing)
{
    // The target sits straight above the hit box, so the ground direction is zero. The push falls
    // back to the player's forward, turned 90 degrees here, lifted by 0.5, with a finite
    // magnitude.
    player.transform.SetRotation({0.0f, 90.0f, 0.0f});
    FakeObject& bat = Target("Elem", {0.0f, 4.0f, 1.5f});
    FakeEnemy& enemy = AddFakeEnemy(bat);
    world.TriggerEnter(hitBox, bat, {});
    ASSERT_EQ(enemy.knockbacks.size(), 1u);
    const Vector3 forward = player.transform.GetForward();
    const Vector3 expected{forward.x, 0.5f, forward.z};
    ExpectNear(enemy.knockbacks[0].direction, expected / expected.Length(), "along the facing");
    EXPECT_TRUE(std::isfinite(enemy.knockbacks[0].magnitude));
}

// The reloaded script keeps a force of 150 and a lifetime of 0.1, but it must point at the camera
// script that exists after the reload.
TEST_F(PlayerMeleeRangeTest, AReloadedHitBoxKeepsItsForceAndLifetime)
{
    world.HotReload();
    auto* reloaded = ScriptOf<PlayerMeleeRange>(&hitBox);
    EXPECT_FLOAT_EQ(reloaded->knockbackForce, 150.0f);
    EXPECT_FLOAT_EQ(reloaded->lifetime, 0.1f);
    EXPECT_EQ(reloaded->cameraScript, ScriptOf<CameraScript>(&camera)) << "the new camera script";
}

TEST(MeleeFeedback, TheSlashGrowsToAFiftiethAndGoesAScaleAlreadyThereGoesAtOnce)
{
    FakeWorld world;
    FakeObject& slash = world.Object("feedback");
    slash.Place({}, {}, {0.01f, 0.01f, 0.01f});
    world.Attach<MeleeFeedback>(slash);
    FakeObject& big = world.Object("big");
    big.Place({}, {}, {0.06f, 0.06f, 0.06f});
    world.Attach<MeleeFeedback>(big);

    world.Step();
    EXPECT_TRUE(world.factory.WasDestroyed("big"));
    EXPECT_NEAR(slash.transform.GetScale().x, 0.01f + 0.125f / 60.0f, 1e-6f);
    EXPECT_EQ(slash.transform.GetScale().y, slash.transform.GetScale().x);
    world.Steps(18);
    EXPECT_FALSE(slash.destroyed);
    world.Step();
    EXPECT_TRUE(world.factory.WasDestroyed("feedback"));
}
} // namespace
