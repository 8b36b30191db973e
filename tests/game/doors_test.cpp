/*
 * Element doors open only to the matching tag and play their sounds where the door stood, and a
 * second hit in the same frame does nothing more. The Seg3Door rises only while no skeleton
 * remains, and AmbientSound plays a clip named after its object. Each case builds its own
 * FakeWorld and steps once so start-up has run. It then drives collisions or destroys objects and
 * reads the recorded sounds, destructions and positions.
 */
#include "fakeenemies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ElementDoors, OpenOnlyForTheirElementAndSoundWhereTheyStood)
{
    struct Case
    {
        const char* door;
        const char* tag;
        std::vector<std::string> sounds;
    };
    // When opened, each element door plays these two sounds in this order; the breakable door
    // plays only one.
    const std::vector<std::string> melt{"sfx_melt", "sfx_icedeath"};
    const std::vector<std::string> thaw{"sfx_melt", "sfx_firedeath"};
    // The breakable door needs the tag "NullElem" exactly: a suffix, lower case or an empty tag
    // leaves it shut and silent.
    const Case cases[] = {
        {"FireDoor", "Ice", melt},         {"FireDoor", "IceProjectile", melt}, {"FireDoor", "FireElem", {}},
        {"IceDoor", "FireElem", thaw},     {"IceDoor", "Fire", thaw},          {"IceDoor", "IceProjectile", {}},
        {"BreakableDoor", "NullElem", {"sfx_doorbreak"}}, {"BreakableDoor", "NullElem1", {}},
        {"BreakableDoor", "nullelem", {}}, {"BreakableDoor", "", {}},
    };
    for (const Case& c : cases)
    {
        FakeWorld world;
        FakeObject& door = world.Object("Door");
        door.Place({4, 0, 2});
        world.Attach(door, c.door);
        world.Step();
        FakeObject& other = world.Prefab("Other");
        other.tag = c.tag;
        world.CollisionEnter(door, other, {});

        EXPECT_EQ(world.audio.PlayedNames(), c.sounds) << c.door << " " << c.tag;
        // Destruction goes with sound: every case that plays sounds also removes the door, and
        // every silent case keeps it.
        EXPECT_EQ(world.factory.WasDestroyed("Door"), !c.sounds.empty()) << c.door << " " << c.tag;
        for (const FakeAudio::Played& sound : world.audio.played)
            EXPECT_TRUE(sound.position == Vector3(4, 0, 2));
    }

}

TEST(ElementDoors, TwoHitsInOneFrameOpenTheDoorOnce)
{
    // Two hits with an opening tag in one frame give one destruction and no reports. The sounds
    // play once: two for element doors, one for the breakable door.
    for (const auto& [door, tag] : {std::pair{"FireDoor", "Ice"}, {"IceDoor", "Fire"}, {"BreakableDoor", "NullElem"}})
    {
        FakeWorld world;
        FakeObject& object = world.Object("Door");
        world.Attach(object, door);
        world.Step();
        FakeObject& first = world.Prefab("First");
        FakeObject& second = world.Prefab("Second");
        first.tag = second.tag = tag;
        const std::string reports = ReportsOf([&] {
            world.CollisionEnter(object, first, {});
            world.CollisionEnter(object, second, {});
        });
        EXPECT_TRUE(reports.empty()) << door << "\n" << reports;
        EXPECT_EQ(world.factory.destroyed.size(), 1u) << door;
        EXPECT_EQ(world.audio.played.size(), door == std::string("BreakableDoor") ? 1u : 2u) << door;
    }
}

// Worked numbers: 15 units in 1.5 s is 10 per second, so 45 frames after the last skeleton goes
// (0.75 s) lift the door from 2 to 9.5. A new skeleton freezes it there, and after that one dies,
// 120 frames bring it to 17 within one frame's rise.
TEST(Seg3Door, RisesFifteenInOneAndAHalfSecondsOnceNoSkeletonIsLeftPausingWhileOneLives)
{
    FakeWorld world;
    FakeObject& door = world.Object("Seg3Door");
    door.Place({0, 2, 0});
    auto& collider = door.Add<FakeCollider>();
    auto& script = world.Attach<Seg3Door>(door);
    // Both BoneElem0 here and BoneElem7 below count as skeletons, as enemiesLeft and the pause
    // show.
    FakeObject& skeleton = world.Object("BoneElem0");
    world.Steps(30);
    EXPECT_EQ(script.enemiesLeft, 1);
    EXPECT_EQ(door.transform.GetPosition().y, 2.0f);
    // The collider stays solid while the door is shut and is a trigger once it has started rising.
    EXPECT_FALSE(collider.trigger);

    world.factory.Destroy(&skeleton);
    world.Steps(45);
    EXPECT_NEAR(door.transform.GetPosition().y, 9.5f, 1e-3f);
    EXPECT_TRUE(collider.trigger);

    FakeObject& late = world.Object("BoneElem7");
    world.Steps(30);
    EXPECT_NEAR(door.transform.GetPosition().y, 9.5f, 1e-3f);
    EXPECT_TRUE(collider.trigger);

    world.factory.Destroy(&late);
    world.Steps(120);
    EXPECT_NEAR(door.transform.GetPosition().y, 17.0f, 10.0f * FakeWorld::kFrameTime + 1e-3f);
}

// The object with an audio source plays its own name as the clip, once. The one without a source
// plays nothing and reports nothing, and no sound goes through world.audio.
TEST(AmbientSound, PlaysTheSoundNamedLikeItsObjectOrStaysSilent)
{
    FakeWorld world;
    FakeObject& speaker = world.Object("amb_wind");
    auto& source = speaker.Add<FakeAudioSource>();
    world.Attach<AmbientSound>(speaker);
    world.Attach<AmbientSound>(world.Object("amb_silence"));
    EXPECT_THAT(ReportsOf([&] { world.Step(); }), IsEmpty());
    EXPECT_EQ(source.clip, "amb_wind");
    EXPECT_EQ(source.plays, 1);
    EXPECT_THAT(world.audio.played, IsEmpty());
}
} // namespace
