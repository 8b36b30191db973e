/*
 * Tests for the object factory: making, cloning and spawning objects, storing prefabs by id,
 * queuing destroyed objects and freeing them at a flush, keeping deleted objects for undo in the
 * editor, finding objects by name or id, giving a component's owner, and loading levels. Each test
 * runs on a FactoryWorld, which supplies the factory, the core and a record of the messages sent.
 * The tests read announcements made at once with TakeHeard, and queued messages with Delivered or
 * HeardNames. Editor mode and playing are set on the core before the destroys whose handling they
 * change.
 */
#include "c_transform.h"
#include "c_canvas.h"
#include "componentregistry.h"
#include "factoryworld.h"
#include "objecthooks.h"
#include "objectid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// Takes the low 16 bits of an id, the part the tests expect to wrap after 65536 ids.
std::uint16_t CounterOf(ObjectId id)
{
    return static_cast<std::uint16_t>(id & 0xFFFF);
}

// Casts the object's transform interface to the concrete Transform and dereferences it, so the
// object must have a transform.
Transform& TransformOf(const GameObjectInterface& object)
{
    return *FromInterface<Transform>(object.GetTransform());
}

// Destroys another object when it is freed, as a script cleaning up may.
class DestroyOnFree : public Canvas
{
public:
    // A null victim is allowed; Clone passes null, so a copy never destroys the victim a second
    // time.
    explicit DestroyOnFree(GameObject* victim) : victim_(victim) {}
    // Runs while the factory frees this component's object. The Destroy here reaches the factory
    // in the middle of a flush, which is the case the next-flush test checks.
    ~DestroyOnFree() override
    {
        if (victim_)
            victim_->Destroy();
    }
    // The overrides below are empty or fixed stubs that make the class a whole component. GetName
    // matches the "Canvas" it is added under.
    void Serialize(XMLWriter&, const Component*) const override {}
    void Deserialize(const XMLNode&) override {}
    std::string GetName() const override { return "Canvas"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DestroyOnFree>(nullptr); }
    bool Compare(const Component&) const override { return false; }

private:
    GameObject* victim_;
};

// Notes the owner its lookup gives while its object is being freed.
class OwnerAtFree : public Canvas
{
public:
    // The pointer must outlive the component, because the destructor writes through it.
    explicit OwnerAtFree(GameObject** seen) : seen_(seen) {}
    // Records the owner lookup (without the prefab search) at the moment the object is being
    // freed.
    ~OwnerAtFree() override { *seen_ = GetGameObject(false); }
    void Serialize(XMLWriter&, const Component*) const override {}
    void Deserialize(const XMLNode&) override {}
    std::string GetName() const override { return "Canvas"; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<OwnerAtFree>(seen_); }
    bool Compare(const Component&) const override { return false; }

private:
    GameObject** seen_;
};

class ObjectFactoryTest : public FactoryWorld
{
protected:
    // A prefab "Crate" under id 77 placed at (1, 2, 3).
    GameObject& Crate()
    {
        // Stores the prefab under id 77. The tag and position are the values that later tests look
        // for in copies made from it.
        GameObject& crate = *factory.CreatePrefab(77, "Crate");
        crate.SetTag("Breakable");
        TransformOf(crate).SetPosition({1.0f, 2.0f, 3.0f});
        return crate;
    }
};
} // namespace

// One id is drawn, then 65535 more in the loop, so the next is the 65537th. Its counter is c +
// 65536, which is c again modulo 65536.
TEST(ObjectId, TheCounterWrapsAfter65536Ids)
{
    const ObjectId first = GenerateObjectId();
    for (int n = 1; n < 65536; ++n)
        GenerateObjectId();
    EXPECT_EQ(CounterOf(GenerateObjectId()), CounterOf(first));
}

TEST_F(ObjectFactoryTest, IsPublishedAndAnswersTheObjectModelWhileItLives)
{
    // The fixture's factory is the one published through gFactory for code that reaches it
    // globally.
    EXPECT_EQ(gFactory, &factory);
    GameObject& prefab = Crate();
    GameObject* object = factory.CreateObject("Box", 0);
    const Component& transform = *object->GetComponents().front();
    EXPECT_EQ(transform.GetGameObject(false), object);
    // A prefab's component gives its owner only when the prefab search is asked for (true), and
    // null otherwise.
    EXPECT_EQ(prefab.GetComponents().front()->GetGameObject(true), &prefab);
    EXPECT_EQ(prefab.GetComponents().front()->GetGameObject(false), nullptr);

    // A destroyed object still owns its components until the flush frees it.
    object->Destroy();
    EXPECT_THAT(factory.GetDestroyQueue(), ElementsAre(object));
    EXPECT_EQ(transform.GetGameObject(false), object);
    // The hooks look prefabs up by id; id 78 was never created, so it gives null.
    EXPECT_EQ(GetObjectFactoryHooks().findPrefab(77), &prefab);
    EXPECT_EQ(GetObjectFactoryHooks().findPrefab(78), nullptr);
}

TEST_F(ObjectFactoryTest, AComponentsOwnerIsFoundAmongLiveAndQueuedObjectsOrAmongPrefabs)
{
    // The first component of an object is its transform, so each row below uses a component the
    // factory placed.
    const auto first = [](const GameObject& object) { return object.GetComponents().front().get(); };
    GameObject& prefab = Crate();
    GameObject* live = factory.CreateObject("Crate 1", 77);
    GameObject* clone = factory.CloneObject(live);
    GameObject* queued = factory.CreateObject("Queued", 0);
    factory.DestroyObject(queued);

    // Removed and left removed, this component waits in the object's removed-components buffer.
    Component* parked = live->AddComponent("MonoBehavior");
    live->RemoveComponent(parked);
    // Removed and then restored, this component must again give the live object as its owner.
    Component* unparked = live->AddComponent("MonoBehavior");
    live->RemoveComponent(unparked);
    live->RestoreComponent(unparked);
    Component* prefabParked = prefab.AddComponent("MonoBehavior");
    prefab.RemoveComponent(prefabParked);
    // Made by the registry's creator and never added to an object, so nothing holds it.
    const std::unique_ptr<Component> fresh = ComponentCreators().at("MonoBehavior")();
    const std::unique_ptr<Component> loneClone = first(*live)->Clone();
    // A copy made by GameObject's copy constructor, which the factory does not list.
    const GameObject unheld(*live);

    // The oldest of a full deleted-objects buffer moves on to the destroy queue.
    core.SetEditorMode(true);
    GameObject* overflowed = factory.CreateObject("Overflowed", 0);
    factory.DestroyObject(overflowed);
    for (std::size_t n = 1; n < ObjectFactory::kDeletedObjectsKept; ++n)
        factory.DestroyObject(factory.CreateObject("Filler", 0));
    GameObject* deleted = factory.CreateObject("Deleted", 0);
    factory.DestroyObject(deleted);
    GameObject* undone = factory.CreateObject("Undone", 0);
    factory.DestroyObject(undone);
    factory.RestoreObject(undone);
    ASSERT_THAT(factory.GetDestroyQueue(), testing::Contains(overflowed));

    struct Row
    {
        std::string holder;
        const Component* component;
        const GameObject* owner;
        const GameObject* prefabOwner;
    };
    // owner is what the lookup gives without the prefab search; prefabOwner is what it gives with
    // it.
    const Row rows[] = {
        {"live object made from the prefab", first(*live), live, nullptr},
        {"prefab", first(prefab), nullptr, &prefab},
        {"cloned object", first(*clone), clone, nullptr},
        {"destroy queue", first(*queued), queued, nullptr},
        {"deleted-objects buffer", first(*deleted), nullptr, nullptr},
        {"destroy queue after the deleted-objects buffer", first(*overflowed), overflowed, nullptr},
        {"restored object", first(*undone), undone, nullptr},
        {"removed-components buffer", parked, nullptr, nullptr},
        {"prefab's removed-components buffer", prefabParked, nullptr, nullptr},
        {"restored component", unparked, live, nullptr},
        {"fresh component", fresh.get(), nullptr, nullptr},
        {"clone of an owned component", loneClone.get(), nullptr, nullptr},
        {"copy the factory does not hold", first(unheld), nullptr, nullptr},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.component->GetGameObject(false), row.owner) << row.holder;
        EXPECT_EQ(row.component->GetGameObject(true), row.prefabOwner) << row.holder;
    }

    // An object being freed has left the destroy queue.
    core.SetPlaying(true);
    GameObject* seen = live;
    GameObject* freed = factory.CreateObject("Freed", 0);
    freed->AddComponent("Canvas", std::make_unique<OwnerAtFree>(&seen));
    factory.DestroyObject(freed);
    factory.FlushDestroyed();
    EXPECT_EQ(seen, nullptr);
}

TEST_F(ObjectFactoryTest, CreateObjectMakesAnEmptyObjectWithATransformOrACopyOfThePrefab)
{
    // Prefab id 0 means no prefab: the object gets only a transform.
    GameObject* empty = factory.CreateObject("Empty", 0);
    ASSERT_EQ(empty->GetComponents().size(), 1u);
    EXPECT_NE(empty->GetTransform(), nullptr);
    EXPECT_EQ(empty->GetPrefabID(), 0u);

    Crate();
    GameObject* crate = factory.CreateObject("Crate 1", 77);
    EXPECT_EQ(crate->GetName(), "Crate 1");
    EXPECT_EQ(crate->GetPrefabID(), 77u);
    EXPECT_EQ(crate->GetTag(), "Breakable");
    EXPECT_EQ(TransformOf(*crate).GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(crate->GetID(), empty->GetID());
    // A copy of the prefab draws a fresh id and does not take the prefab's 77.
    EXPECT_NE(crate->GetID(), 77u);
    EXPECT_THAT(factory.GetObjects(), ElementsAre(empty, crate));
    // Made, not announced: registration is the caller's.
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(ObjectFactoryTest, InstantiateAnnouncesAsAScriptAndAnUnknownPrefabIsAnnouncedTwice)
{
    Crate();
    GameObject* crate = factory.Instantiate("Crate 1", 77);
    std::vector<HeardMessage> heard = TakeHeard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "Cloned");
    EXPECT_EQ(heard[0].sender, SystemId::ScriptCalls);
    EXPECT_EQ(heard[0].object, crate);

    // Prefab 12345 was never created: an empty object with prefab id 0 is made, and it is
    // announced twice, first with sender None and then from ScriptCalls.
    GameObject* stray = factory.Instantiate("Stray", 12345);
    EXPECT_EQ(stray->GetComponents().size(), 1u);
    EXPECT_EQ(stray->GetPrefabID(), 0u);
    heard = TakeHeard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].sender, SystemId::None);
    EXPECT_EQ(heard[1].sender, SystemId::ScriptCalls);
    EXPECT_EQ(heard[0].object, stray);
    EXPECT_EQ(heard[1].object, stray);
}

TEST_F(ObjectFactoryTest, SpawnAndCloneAnnounceAsTheEngine)
{
    Crate();
    GameObject* spawned = factory.SpawnObject("Spawned", 77);
    TransformOf(*spawned).SetPosition({9.0f, 0.0f, 0.0f});
    // The clone keeps the prefab id and the position set on the spawned object, but draws its own
    // id.
    GameObject* copy = factory.CloneObject(spawned);
    EXPECT_NE(copy->GetID(), spawned->GetID());
    EXPECT_EQ(copy->GetPrefabID(), 77u);
    EXPECT_EQ(TransformOf(*copy).GetPosition(), Vector3(9.0f, 0.0f, 0.0f));
    EXPECT_THAT(factory.GetObjects(), ElementsAre(spawned, copy));
    const std::vector<HeardMessage> heard = TakeHeard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].object, spawned);
    EXPECT_EQ(heard[1].object, copy);
    EXPECT_EQ(heard[1].sender, SystemId::None);

    // A null clone is refused with a report on stderr and gives null.
    testing::internal::CaptureStderr();
    EXPECT_EQ(factory.CloneObject(nullptr), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Can't clone, object is nullptr"));
}

TEST_F(ObjectFactoryTest, RegisterAndDestroyAreQueuedAndADestroyedObjectIsNoLongerFound)
{
    GameObject* door = factory.CreateObject("Door", 0);
    // Register, factory Destroy and the object's own Destroy each queue a message. The object
    // leaves the live list and the id lookup at once.
    factory.Register(door);
    factory.Destroy(door);
    door->Destroy();
    EXPECT_EQ(factory.FindObject("Door"), nullptr);
    EXPECT_EQ(factory.FindObjectById(door->GetID()), nullptr);
    EXPECT_TRUE(factory.GetObjects().empty());
    // Queued twice, retired once.
    EXPECT_THAT(factory.GetDestroyQueue(), ElementsAre(door));
    const std::vector<HeardMessage> heard = Delivered();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].name, "Register");
    EXPECT_EQ(heard[1].name, "Destroy");
    EXPECT_EQ(heard[2].name, "Destroy");
    EXPECT_EQ(heard[2].object, door);

    // A core frame flushes the destroy queue and frees the door.
    core.Frame();
    EXPECT_TRUE(factory.GetDestroyQueue().empty());
}

TEST_F(ObjectFactoryTest, NullObjectsAreReportedAndStillAnnounced)
{
    // Destroy(nullptr) writes two reports and Register(nullptr) one; each message is still sent.
    testing::internal::CaptureStderr();
    factory.Destroy(nullptr);
    factory.Register(nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("Can't destroy nullptr"));
    EXPECT_THAT(errors, HasSubstr("Can't destroy, object don't exist"));
    EXPECT_THAT(errors, HasSubstr("Can't register, object is nullptr"));
    // Delivering the messages may write more; the output is captured only to keep it off the
    // console.
    testing::internal::CaptureStderr();
    EXPECT_THAT(HeardNames(), ElementsAre("Destroy", "Register"));
    testing::internal::GetCapturedStderr();
}

TEST_F(ObjectFactoryTest, DestroyOfAnObjectNoLongerLiveIsReportedAndChangesNothing)
{
    GameObject* door = factory.CreateObject("Door", 0);
    GameObject& crate = Crate();
    // Destroyed, delivered, and freed by the frame, so door now holds only the address of a freed
    // object.
    factory.Destroy(door);
    Delivered();
    core.Frame();
    ASSERT_TRUE(factory.GetDestroyQueue().empty()) << "the door is freed";

    // Only the address of the freed door may be looked at.
    testing::internal::CaptureStderr();
    factory.Destroy(door);
    // A prefab is not in the live list either, so it is refused the same way and stays stored.
    factory.Destroy(&crate);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("Can't destroy an object that is not live"));
    // The first and last matches differ only when "not live" appears at least twice, once for each
    // refused call.
    EXPECT_NE(errors.find("not live"), errors.rfind("not live")) << "each one reported";
    EXPECT_TRUE(HeardNames().empty());
    EXPECT_TRUE(factory.GetDestroyQueue().empty());
    EXPECT_THAT(factory.GetPrefabs(), ElementsAre(&crate));
}

TEST_F(ObjectFactoryTest, TheEditorKeepsTheLastTwentyDeletedObjectsForUndo)
{
    core.SetEditorMode(true);
    std::vector<GameObject*> made;
    // 21 objects into a buffer of 20: made[0] is pushed out to the destroy queue and made[1] is
    // the oldest kept.
    for (int n = 0; n < 21; ++n)
        made.push_back(factory.CreateObject("Object " + std::to_string(n), 0));
    for (GameObject* object : made)
        factory.DestroyObject(object);
    EXPECT_THAT(factory.GetDestroyQueue(), ElementsAre(made[0]));
    ASSERT_EQ(factory.GetDeletedObjects().size(), 20u);
    EXPECT_EQ(factory.GetDeletedObjects().front(), made[1]);
    // Delivered before the flush frees the oldest, as in a frame.
    const std::size_t heard = Delivered().size();
    factory.FlushDestroyed();
    EXPECT_TRUE(factory.GetDestroyQueue().empty());

    GameObject* kept = factory.CreateObject("Kept", 0);
    // made[5] leaves the buffer and joins the live list behind "Kept". Restoring "Kept", which is
    // already live, adds nothing.
    factory.RestoreObject(made[5]);
    factory.RestoreObject(kept);
    EXPECT_THAT(factory.GetObjects(), ElementsAre(kept, made[5]));
    EXPECT_EQ(factory.GetDeletedObjects().size(), 19u);
    EXPECT_EQ(factory.FindObject("Object 5"), made[5]);
    EXPECT_EQ(heard + Delivered().size(), 21u);

    // Playing in the editor frees destroyed objects as the game does.
    core.SetPlaying(true);
    factory.DestroyObject(kept);
    EXPECT_THAT(factory.GetDestroyQueue(), ElementsAre(kept));
    EXPECT_EQ(factory.GetDeletedObjects().size(), 19u);
}

TEST_F(ObjectFactoryTest, DestroyingAllInTheEditorKeepsTheLastTwentyAndAnnouncesEachInOrder)
{
    core.SetEditorMode(true);
    std::vector<GameObject*> made;
    for (int n = 0; n < 25; ++n)
        made.push_back(factory.CreateObject("Object " + std::to_string(n), 0));
    // 25 objects: the first 5 fall out of the 20-object buffer into the destroy queue, the last 20
    // stay, and one message each is delivered in the order made.
    factory.DestroyAllObjects();
    EXPECT_TRUE(factory.GetObjects().empty());
    EXPECT_EQ(factory.FindObjectById(made[24]->GetID()), nullptr);
    EXPECT_EQ(factory.GetDestroyQueue(), std::vector(made.begin(), made.begin() + 5));
    EXPECT_EQ(factory.GetDeletedObjects(), std::vector(made.begin() + 5, made.end()));
    std::vector<GameObject*> announced;
    for (const HeardMessage& message : Delivered())
        announced.push_back(message.object);
    EXPECT_EQ(announced, made);
}

TEST_F(ObjectFactoryTest, FindByIdGivesTheFirstLiveObjectOfAnIdThroughEveryChange)
{
    core.SetEditorMode(true);
    // The id is kept so the lookup can be checked after the object is gone and after the same id
    // is loaded again.
    GameObject* undone = factory.CreateObject("Undone", 0);
    const ObjectId id = undone->GetID();
    factory.DestroyObject(undone);
    EXPECT_EQ(factory.FindObjectById(id), nullptr);

    // A level may bring the id back while the first holder waits in the undo buffer.
    const std::string level =
        WriteText("Assets/XML/Again.xml", "<Objects>\n\t<Object>\n\t\t<Name>Again</Name>\n\t\t<PrefabID>0</PrefabID>\n"
                                          "\t\t<ID>" + std::to_string(id) + "</ID>\n\t\t<ParentID>0</ParentID>\n"
                                          "\t\t<Enabled>true</Enabled>\n\t\t<Components>\n\t\t</Components>\n"
                                          "\t</Object>\n</Objects>\n");
    // Loaded without registering; the new object keeps the id from the file.
    factory.LoadLevelFile(level, false);
    GameObject* again = factory.FindObject("Again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetID(), id);
    factory.RestoreObject(undone);
    // Both objects hold the id. "Again" is ahead in the live list, since the restored object is
    // added at its end.
    EXPECT_EQ(factory.FindObjectById(id), again);
    factory.DestroyObject(again);
    EXPECT_EQ(factory.FindObjectById(id), undone);
    factory.DestroyObject(undone);
    EXPECT_EQ(factory.FindObjectById(id), nullptr);
}

TEST_F(ObjectFactoryTest, FreeingAParentLeavesItsLiveChildWithoutALink)
{
    GameObject* parent = factory.CreateObject("Parent", 0);
    GameObject* child = factory.CreateObject("Child", 0);
    parent->AddChild(child);
    // The parent is queued and then freed by the flush; the child is still live and its parent
    // link must not point at freed memory.
    factory.DestroyObject(parent);
    factory.FlushDestroyed();
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(ObjectFactoryTest, AnObjectDestroyedWhileTheQueueIsFreedWaitsForTheNextFlush)
{
    std::vector<GameObject*> victims;
    for (int n = 0; n < 4; ++n)
    {
        // Each cleaner's component destroys its victim from its destructor, during the flush that
        // frees the cleaner.
        GameObject* cleaner = factory.CreateObject("Cleaner", 0);
        victims.push_back(factory.CreateObject("Victim", 0));
        cleaner->AddComponent("Canvas", std::make_unique<DestroyOnFree>(victims.back()));
        factory.DestroyObject(cleaner);
    }
    factory.FlushDestroyed();
    EXPECT_TRUE(factory.GetObjects().empty());
    // The four victims, queued during the first flush, wait in the order their cleaners were freed
    // and go at the second flush.
    EXPECT_EQ(factory.GetDestroyQueue(), victims);
    factory.FlushDestroyed();
    EXPECT_TRUE(factory.GetDestroyQueue().empty());
}

TEST_F(ObjectFactoryTest, CreatePrefabGivesTheStoredPrefabAndReportsADuplicate)
{
    GameObject& crate = Crate();
    // A prefab keeps the id it was stored under and has no prefab id of its own.
    EXPECT_EQ(crate.GetID(), 77u);
    EXPECT_EQ(crate.GetPrefabID(), 0u);
    EXPECT_NE(crate.GetTransform(), nullptr);

    testing::internal::CaptureStderr();
    // before draws counter c, the refused "Barrel" draws c + 1, and the next draw gives c + 2. The
    // cast to 16 bits keeps this true when c + 2 wraps past 65535.
    const ObjectId before = GenerateObjectId();
    GameObject* again = factory.CreatePrefab(77, "Barrel");
    // The refused object drew an id all the same.
    EXPECT_EQ(CounterOf(GenerateObjectId()), static_cast<std::uint16_t>(CounterOf(before) + 2));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("Prefab \"Barrel\" (77) not created - duplicate"));
    EXPECT_THAT(errors, HasSubstr("Prefab \"Barrel\" (77) not created - unknown"));
    // The duplicate gives the stored prefab, renamed to "Barrel" but with its transform unchanged.
    EXPECT_EQ(again, &crate);
    EXPECT_EQ(crate.GetName(), "Barrel");
    EXPECT_EQ(TransformOf(crate).GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ObjectFactoryTest, FindsSeeLiveObjectsInOrderAndPrefabsInIdOrder)
{
    // Made in the order 20 then 10; prefabs are kept in id order, so the name lookup finds id 10
    // first.
    GameObject* second = factory.CreatePrefab(20, "Twin");
    GameObject* first = factory.CreatePrefab(10, "Twin");
    EXPECT_EQ(factory.FindPrefab("Twin"), first);
    EXPECT_THAT(factory.GetPrefabs(), ElementsAre(first, second));
    EXPECT_EQ(factory.FindObject("Twin"), nullptr);

    // Two live objects share a name; the name lookup gives the first made, and the id lookup tells
    // them apart. Id 0 finds nothing.
    GameObject* a = factory.CreateObject("Same", 0);
    GameObject* b = factory.CreateObject("Same", 0);
    EXPECT_EQ(factory.FindObject("Same"), a);
    EXPECT_EQ(factory.FindObjectById(b->GetID()), b);
    EXPECT_EQ(factory.FindObjectById(0), nullptr);
    EXPECT_THAT(factory.GetAllObjects(), ElementsAre(a, b));
    // No object holds scripts yet.
    EXPECT_TRUE(factory.GetObjectsWithScript("").empty());
}

TEST_F(ObjectFactoryTest, ObjectsTakenOutOneByOneLeaveTheRestInOrderAndFound)
{
    // Enough go that the gaps they leave are closed on the way, more than once.
    std::vector<GameObject*> made;
    // Twelve objects, N0 to N11, so several removals leave gaps in the live list.
    for (int i = 0; i < 12; ++i)
        made.push_back(factory.CreateObject(std::string(1, 'N') + std::to_string(i), 0));
    // Seven are destroyed; destroying made[2] again changes nothing and queues nothing.
    for (const int i : {0, 2, 3, 5, 6, 8, 9})
        factory.DestroyObject(made[i]);
    factory.DestroyObject(made[2]); // already gone: nothing changes
    // MakePrefab takes made[10] out of the live objects without queuing it.
    ASSERT_TRUE(factory.MakePrefab(made[10]));
    GameObject* later = factory.CreateObject("Later", 0);
    factory.DestroyObject(made[1]);
    factory.DestroyObject(made[11]);

    EXPECT_THAT(factory.GetObjects(), ElementsAre(made[4], made[7], later));
    EXPECT_THAT(factory.GetAllObjects(), ElementsAre(made[4], made[7], later));
    for (GameObject* kept : {made[4], made[7], later})
    {
        EXPECT_EQ(factory.FindObjectById(kept->GetID()), kept);
        EXPECT_EQ(factory.FindObject(kept->GetName()), kept);
    }
    for (const int i : {0, 1, 2, 10, 11})
        EXPECT_EQ(factory.FindObjectById(made[i]->GetID()), nullptr) << i;
    // 7 + made[1] + made[11] = 9 queued. made[10] became a prefab and the repeated made[2] added
    // nothing.
    EXPECT_EQ(factory.GetDestroyQueue().size(), 9u);
    factory.DestroyObject(made[7]);
    EXPECT_THAT(factory.GetObjects(), ElementsAre(made[4], later));
}

TEST_F(ObjectFactoryTest, LoadLevelReplacesTheLiveObjectsAndNamesTheLevel)
{
    CopyFixtures();
    // The Tomb level needs its prefabs; Delivered clears their messages so the checks below see
    // only the level load's.
    LoadPrefabs(Root() + "Assets/Prefabs/");
    Delivered();
    GameObject* old = factory.CreateObject("Old", 0);
    factory.LoadLevel("Tomb");
    EXPECT_EQ(factory.GetLevelName(), "Tomb");
    EXPECT_EQ(factory.FindObject("Old"), nullptr);
    // Freed only at the next flush, so the handlers of this frame can still reach it.
    EXPECT_THAT(factory.GetDestroyQueue(), ElementsAre(old));
    EXPECT_EQ(factory.GetObjects().size(), 5u);
    EXPECT_EQ(graphics().GetSkyboxName(), "Desert");
    // The five loaded objects are announced as "Cloned" at once. The queue then holds the old
    // object's Destroy followed by five Register messages.
    EXPECT_EQ(TakeHeard().size(), 5u); // "Cloned", at once
    const std::vector<std::string> names = HeardNames();
    EXPECT_EQ(names.front(), "Destroy");
    EXPECT_EQ(std::ranges::count(names, "Register"), 5);
}

// A script's LoadLevel of a level that cannot be read: the player stays where they are, not in an empty level.
// The splash, the cutscenes and the credits ask for their next level every frame once their time is up: the
// file is read and reported once, and read again only once it has changed.
TEST_F(ObjectFactoryTest, ALevelThatCannotBeLoadedLeavesTheCurrentOneRunningAndIsReadOnceUntilItChanges)
{
    CopyFixtures();
    LoadPrefabs(Root() + "Assets/Prefabs/");
    testing::internal::CaptureStdout();
    // A good level is loaded first, so each failure is checked against a running level.
    factory.LoadLevel("Tomb");
    testing::internal::GetCapturedStdout();
    Delivered();
    // The objects of the running level, which each failed load must leave in place.
    const std::vector<GameObject*> tomb = factory.GetObjects();
    const std::string text = ReadText(Root() + "Assets/XML/Tomb.xml");
    // The first half of the level, so the file is cut before the root is closed.
    WriteText("Assets/XML/Cut.xml", text.substr(0, text.size() / 2));
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    // The calls go through the interface that scripts use.
    ObjectFactoryInterface& scripts = factory;
    for (const char* level : {"Cut", "Missing"})
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // 120 calls stand for the frames in which a scene asks again; each check below expects one
        // report across all of them.
        for (int frame = 0; frame < 120; ++frame)
            scripts.LoadLevel(level);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(errors, "Level \"" + std::string(level) + "\" not loaded, \"Tomb\" goes on"), 1u) << level;
        // Cut.xml gives a parse error and Missing.xml gives "Can't find file": exactly one of the
        // two appears, once.
        EXPECT_EQ(count(errors, "ends before its closing element") + count(out, "Can't find file"), 1u) << level;
        EXPECT_EQ(scripts.GetLevelName(), "Tomb") << level;
        EXPECT_EQ(factory.GetObjects(), tomb) << level;
        EXPECT_THAT(factory.GetDestroyQueue(), IsEmpty()) << level;
        EXPECT_THAT(HeardNames(), IsEmpty()) << level;
    }

    // Mended, or put in place at last, the level loads at the next request.
    WriteText("Assets/XML/Cut.xml", text);
    testing::internal::CaptureStdout();
    scripts.LoadLevel("Cut");
    EXPECT_EQ(scripts.GetLevelName(), "Cut");
    WriteText("Assets/XML/Missing.xml", text);
    scripts.LoadLevel("Missing");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(scripts.GetLevelName(), "Missing");
}
