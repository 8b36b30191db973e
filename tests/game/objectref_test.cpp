#include "ankh.h"
#include "gameobject.h"
#include "gameservices.h"
#include "objectfactory.h"
#include "objectref.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A level file object with a Transform only.
std::string LevelObject(const std::string& name, ObjectId id)
{
    return "\t<Object>\n\t\t<Name>" + name + "</Name>\n\t\t<PrefabID>0</PrefabID>\n\t\t<ID>" + std::to_string(id) +
           "</ID>\n\t\t<ParentID>0</ParentID>\n\t\t<Tag></Tag>\n\t\t<Enabled>true</Enabled>\n\t\t<Components>\n"
           "\t\t\t<Transform>\n\t\t\t\t<Enabled>true</Enabled>\n\t\t\t\t<Position>0, 0, 0</Position>\n"
           "\t\t\t\t<Rotation>0, 0, 0</Rotation>\n\t\t\t\t<Scale>1, 1, 1</Scale>\n\t\t\t</Transform>\n"
           "\t\t</Components>\n\t</Object>\n";
}

// The engine's factory, the one references look objects up in, with the level "Same" (an ankh and its door)
// loaded.
class ObjectRefTest : public ::testing::Test
{
protected:
    ObjectRefTest()
    {
        root_.Write("Assets/XML/Same.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Objects>\n" +
                                               LevelObject("Ankh", 5001) + LevelObject("ankhdoor", 5002) +
                                               "</Objects>\n");
        gServices.factory = &factory;
        factory.LoadLevel("Same");
    }
    ~ObjectRefTest() override { gServices.factory = nullptr; }

    TempFolder root_;
    ObjectFactory factory{root_.Folder()};
};

TEST_F(ObjectRefTest, ARefReadsItsObjectWhileItIsLiveAndNullOnceItIsDestroyedOrWhenItHoldsNone)
{
    GameObject* door = factory.FindObject("ankhdoor");
    const ObjectRef ref = door;
    GameObject* made = factory.CreateObject("Made", 0);
    factory.DestroyObject(factory.FindObject("Ankh"));
    EXPECT_EQ(ref.Get(), door);
    EXPECT_EQ(ObjectRef(made).Get(), made);

    factory.DestroyObject(door);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ObjectRef().Get(), nullptr);
    EXPECT_EQ(ObjectRef(nullptr).Get(), nullptr);
}

TEST_F(ObjectRefTest, ARefTakenBeforeTheSameLevelIsLoadedAgainNeverReadsTheNewObjectOfItsId)
{
    GameObject* oldDoor = factory.FindObject("ankhdoor");
    const ObjectRef ref = oldDoor;
    factory.LoadLevel("Same");
    GameObject* newDoor = factory.FindObject("ankhdoor");
    // The old door waits to be freed at the end of the frame, under the id the new one has too.
    ASSERT_EQ(newDoor->GetID(), oldDoor->GetID());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectRef(newDoor).Get(), newDoor);
    factory.FlushDestroyed();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectRefTest, AnOldLevelsAnkhUpdatedInTheFrameItsLevelIsLoadedAgainLeavesTheNewDoorStanding)
{
    Ankh ankh;
    ankh.owner = factory.FindObject("Ankh");
    ankh.Reload();
    ankh.doorOpening = true;
    ankh.doorTimer = 0.0f;
    // A game-over "Continue": the objects updated after the one that loaded still run this frame.
    factory.LoadLevel("Same");
    ankh.Update();
    GameObject* newDoor = factory.FindObject("ankhdoor");
    ASSERT_NE(newDoor, nullptr);
    EXPECT_FALSE(newDoor->IsDestroyed());
}
} // namespace
