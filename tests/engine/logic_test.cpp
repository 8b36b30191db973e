/*
 * Drives the Logic system through a ScriptWorld fixture and checks, by the log lines the fixture
 * scripts write, when each script callback runs and in what order. Objects enter either through
 * Instantiate, which clones a prefab, dispatches Cloned and registers the clone, or through
 * world.Object followed by explicit Cloned and Register steps. world.Frame runs one frame and
 * TakeLog drains the log. Collision and trigger events are queued as physics messages and reach
 * scripts only when messaging->Update or a frame delivers them. Two local scripts, RemovesOnAwake
 * and ActsOnItsHolder, change their own holder in the middle of a walk to test removal and
 * disabling during iteration.
 */
#include "logic.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "collisiondata.h"
#include "scriptworld.h"

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// Gives each test a fresh world and reproduces how objects and physics events reach Logic, so that
// filing order and logs never carry over between tests.
class LogicTest : public testing::Test
{
protected:
    // An object made from a prefab holding the scripts, as a script's Instantiate and Register make it.
    GameObject& Instantiate(const std::string& name, std::initializer_list<const char*> scripts,
                            const std::string& tag = "")
    {
        // The tag is set on the prefab before the clone is made from it, which is how a
        // RunWhenPaused tag reaches the object in the paused tests below.
        GameObject& prefab = world.Object(name + "Prefab", scripts);
        prefab.SetTag(tag);
        // ++world.lastId gives each clone a new id. The live list takes the unique_ptr and hands
        // back a reference to the object it now holds.
        GameObject& object = world.objects->Live(std::make_unique<GameObject>(prefab, name, ++world.lastId));
        // With ScriptCalls as the sender, no script runs yet, and the first frame test expects an
        // empty log here. The same message from SystemId::None awakes the scripts at once, as the
        // loaded-object test shows.
        DispatchMessage(SystemId::ScriptCalls, SystemId::All, MessageNames::Cloned, &object);
        // Files the object with Logic so that later frames walk its scripts.
        ScriptWorld::Register(object);
        return object;
    }

    // Queues the CollisionData that physics would send, from Physics to Logic; it is delivered
    // only by the next messaging Update or frame. Penetration defaults to zero, which is why
    // events posted without it log 0.000000.
    static void Post(MessageName name, GameObject* first, GameObject* second, float penetration = 0.0f)
    {
        CollisionData data;
        data.objectA = first;
        data.objectB = second;
        data.penetration = penetration;
        PostMessage(SystemId::Physics, SystemId::Logic, name, data);
    }

    ScriptWorld world;
};

TEST_F(LogicTest, InitLoadsTheLibraryAndShutDownRemovesTheCopy)
{
    // Everything before the Logic section is cut off. The checks are that the library loads with
    // one script reported as failed and that the section ends with all systems initialized.
    const std::string output = world.initOutput;
    EXPECT_EQ(output.substr(output.find("System: Logic")), "System: Logic Initializing\n"
                                                            "\tLogic: Loading staple functions ... done\n"
                                                            "\tLogic: Passing staple functions ... done\n"
                                                            "\tLogic: Loading Scripts ... done (1 failed)\n"
                                                            "System: Logic \t\t- OK\n"
                                                            " >>> ALL SYSTEMS INITIALIZED!\n");
    // The fixture library yields eight script names.
    EXPECT_EQ(world.logic->GetScriptNames().size(), 8u);
    const std::string copy = world.folders.LoadedCopy();
    EXPECT_TRUE(std::filesystem::exists(copy));
    // Shutting the core down must delete the copy the library was loaded from and must leave it no
    // longer resident.
    world.core.reset();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(platform::DynamicLibrary::IsResident(copy));
}

TEST(LogicInit, ALibraryThatDoesNotLoadLeavesTheEngineRunningWithoutScripts)
{
    ScriptHostFolders folders;
    // A text file posing as the library, so that loading it fails.
    std::ofstream(folders.LibraryFolder() + "broken") << "not a library";
    ScriptWorld world(folders.LibraryFolder() + "broken");
    // The failure is reported as ERROR for Logic, yet three frames still run with no scripts.
    EXPECT_NE(world.initOutput.find("System: Logic \t\t- ERROR\n"), std::string::npos);
    EXPECT_TRUE(world.logic->GetScriptNames().empty());
    for (int frame = 0; frame < 3; ++frame)
        world.Frame();

    // The next build is picked up once it has settled.
    world.folders.Install(FIXTURE_SCRIPTS_V1);
    // Stdout is captured so that reload output stays out of the test log. After the install the
    // names are still empty for one frame and appear on the second.
    CaptureStdout();
    world.Frame();
    EXPECT_TRUE(world.logic->GetScriptNames().empty());
    world.Frame();
    GetCapturedStdout();
    EXPECT_EQ(world.logic->GetScriptNames().size(), 8u);
}

TEST_F(LogicTest, AwakeTakesTurnsBetweenObjectsThenStartUpdateEventsDisableEnableAndDestroy)
{
    GameObject& one = Instantiate("One", {"Alpha"});
    GameObject& three = Instantiate("Three", {"Alpha", "Beta", "Gamma"});
    // Instantiate alone runs no callback; Awake waits for Logic's update.
    EXPECT_TRUE(world.TakeLog().empty()) << "nothing runs before Logic's update";

    world.Frame();
    // One awakens and starts its single script as soon as Three's first Awake has run. Three's
    // other Awakes follow, then all of Three's Starts, then every Update in filing order.
    EXPECT_THAT(world.TakeLog(),
                ElementsAre("One Alpha Awake", "Three Alpha Awake", "One Alpha Start", "Three Beta Awake",
                            "Three Gamma Awake", "Three Alpha Start", "Three Beta Start", "Three Gamma Start",
                            "One Alpha Update", "Three Alpha Update", "Three Beta Update", "Three Gamma Update"));

    // Both objects hear of the collision, each with the other; the form without contact data comes first.
    Post(MessageNames::OnCollisionEnter, &one, &three, 0.5f);
    // The arguments are given in the other order from the collision, yet One still hears the
    // trigger before Three.
    Post(MessageNames::OnTriggerExit, &three, &one);
    world.messaging->Update();
    // Every script of each object gets a collision twice, first without and then with the
    // penetration, here 0.5. A trigger comes only once, with no number.
    EXPECT_THAT(world.TakeLog(),
                ElementsAre("One Alpha CollisionEnter Three", "One Alpha CollisionEnter Three 0.500000",
                            "Three Alpha CollisionEnter One", "Three Alpha CollisionEnter One 0.500000",
                            "Three Beta CollisionEnter One", "Three Beta CollisionEnter One 0.500000",
                            "Three Gamma CollisionEnter One", "Three Gamma CollisionEnter One 0.500000",
                            "One Alpha TriggerExit Three", "Three Alpha TriggerExit One",
                            "Three Beta TriggerExit One", "Three Gamma TriggerExit One"));

    // In the next frame each of Three's scripts gets OnDisable, and only One updates.
    three.SetActive(false);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Three Alpha OnDisable", "Three Beta OnDisable", "Three Gamma OnDisable",
                                             "One Alpha Update"));
    // Three is still disabled, so only One logs both forms of CollisionStay.
    Post(MessageNames::OnCollisionStay, &one, &three);
    world.messaging->Update();
    EXPECT_THAT(world.TakeLog(), ElementsAre("One Alpha CollisionStay Three", "One Alpha CollisionStay Three 0.000000"))
        << "a disabled object hears no events";

    // Re-enabling runs OnEnable, not Awake or Start, and Three updates again in the same frame.
    three.SetActive(true);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Three Alpha OnEnable", "Three Beta OnEnable", "Three Gamma OnEnable",
                                             "One Alpha Update", "Three Alpha Update", "Three Beta Update",
                                             "Three Gamma Update"));

    // Destroy is queued twice for the same object, yet each script gets OnDestroy only once.
    PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, &three);
    PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, &three);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Three Alpha OnDestroy", "Three Beta OnDestroy", "Three Gamma OnDestroy",
                                             "One Alpha Update"));
}

TEST_F(LogicTest, EventsReachTheTwoObjectsInTheOrderTheyWereFiledWhateverTheirPlaceInTheEvent)
{
    GameObject& one = Instantiate("One", {"Alpha"});
    GameObject& two = Instantiate("Two", {"Alpha"});
    world.Frame();
    // Switched off and on again, One is filed anew, after Two.
    one.SetActive(false);
    world.Frame();
    one.SetActive(true);
    world.Frame();
    world.TakeLog();

    // One is objectA in the collision and objectB in the trigger. Either way Two hears both events
    // first, because delivery follows filing order.
    Post(MessageNames::OnCollisionEnter, &one, &two);
    Post(MessageNames::OnTriggerExit, &two, &one);
    world.messaging->Update();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Two Alpha CollisionEnter One", "Two Alpha CollisionEnter One 0.000000",
                                             "One Alpha CollisionEnter Two", "One Alpha CollisionEnter Two 0.000000",
                                             "Two Alpha TriggerExit One", "One Alpha TriggerExit Two"));
}

TEST_F(LogicTest, EventsStartAndReloadSeeTheTimeOfTheFrameTheyComeInNotTheOneBefore)
{
    // A script dividing a push by its frame count must use the frame the push lands in.
    const auto frameOf = [&](float seconds) {
        // Sets the rate for the coming frame and restarts the timer, so that the frame lasts
        // exactly the given seconds. It then returns the timed lines that the loaded library copy
        // wrote during it.
        world.core->SetTargetFrameRate(1.0f / seconds);
        world.core->ResetFrameTimer();
        world.Frame();
        return TakeFixtureLog(world.folders.LoadedCopy(), "FixtureTimedLog");
    };
    GameObject& one = Instantiate("One", {"Alpha"});
    frameOf(1.0f / 60.0f);
    Instantiate("Two", {"Alpha"});
    // Wall is made live with no scripts and only serves as the other party of the trigger, which
    // is queued before the long frame.
    Post(MessageNames::OnTriggerEnter, &one, &world.objects->Live("Wall", ++world.lastId));
    const auto longFrame = frameOf(0.125f);
    EXPECT_THAT(longFrame, Contains("One Alpha TriggerEnter 0.125000"));
    EXPECT_THAT(longFrame, Contains("Two Alpha Start 0.125000"));
    // Every timed line in the 0.125 s frame carries 0.125, so neither the trigger nor Two's Start
    // saw the previous 1/60 s frame.
    EXPECT_THAT(longFrame, Each(EndsWith(" 0.125000")));

    frameOf(1.0f / 60.0f);
    // The install happens in a 1/60 s frame and another 1/60 s frame follows, so the reload itself
    // lands in the third frame, which lasts 0.125 s.
    world.folders.Install(FIXTURE_SCRIPTS_V2);
    frameOf(1.0f / 60.0f);
    const auto reloadFrame = frameOf(0.125f);
    EXPECT_THAT(reloadFrame, Contains("One Alpha Reload 0.125000"));
    EXPECT_THAT(reloadFrame, Each(EndsWith(" 0.125000")));
}

TEST_F(LogicTest, ObjectsLeavingInAnyOrderLeaveTheRestRunningInTheOrderTheyWereFiled)
{
    // Most of them go, which closes the gaps they leave in the lists.
    std::vector<GameObject*> objects;
    // Six objects are filed in the order A to F.
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        objects.push_back(&Instantiate(name, {"Alpha"}));
    world.Frame();
    // Indices 1, 2, 3 and 5 destroy B, C, D and F, leaving only A and E. A is also switched off in
    // the same frame.
    for (const int gone : {1, 2, 3, 5})
        PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, objects[gone]);
    objects[0]->SetActive(false);
    world.Frame();
    objects[0]->SetActive(true);
    // A script's object is filed at once, before the queued switch files A again.
    Instantiate("G", {"Alpha"});
    // Delivers A's queued Enable, which files A after G. The filing order becomes E, G, A.
    world.messaging->Update();
    world.TakeLog();

    world.Frame();
    // G awakes and starts first, then the updates follow the filing order E, G, A.
    EXPECT_THAT(world.TakeLog(), ElementsAre("G Alpha Awake", "G Alpha Start", "E Alpha Update", "G Alpha Update",
                                             "A Alpha Update"));
    // A is objectA, yet E hears the trigger first because E is filed before A.
    Post(MessageNames::OnTriggerExit, objects[0], objects[4]);
    world.messaging->Update();
    EXPECT_THAT(world.TakeLog(), ElementsAre("E Alpha TriggerExit A", "A Alpha TriggerExit E"));
}

TEST_F(LogicTest, ALoadedObjectIsAwokenWhenClonedAndStartedAtItsFirstUpdate)
{
    GameObject& loaded = world.Object("Loaded", {"Alpha", "Beta"});
    // Sent from SystemId::None, Cloned awakes both scripts at once, before any Register or frame.
    DispatchMessage(SystemId::None, SystemId::All, MessageNames::Cloned, &loaded);
    EXPECT_THAT(world.TakeLog(), ElementsAre("Loaded Alpha Awake", "Loaded Beta Awake"));
    ScriptWorld::Register(loaded);
    // Start waits for the first frame after Register and runs for both scripts before either
    // updates.
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Loaded Alpha Start", "Loaded Beta Start", "Loaded Alpha Update",
                                             "Loaded Beta Update"));
}

TEST_F(LogicTest, AnInactiveObjectsScriptsWaitAndRunOnceItIsEnabled)
{
    GameObject& sleeper = world.Object("Sleeper", {"Alpha"});
    // The object is deactivated and its Disable is delivered before Cloned, so neither the Cloned
    // message nor two frames run any of its scripts.
    sleeper.SetActive(false);
    world.messaging->Update();
    DispatchMessage(SystemId::None, SystemId::All, MessageNames::Cloned, &sleeper);
    ScriptWorld::Register(sleeper);
    world.Frame();
    world.Frame();
    EXPECT_TRUE(world.TakeLog().empty());

    sleeper.SetActive(true);
    // Enabling gives OnEnable and then Update in the same frame; no Awake or Start appears in the
    // log.
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Sleeper Alpha OnEnable", "Sleeper Alpha Update"));
}

TEST_F(LogicTest, RunWhenPausedObjectsUpdateOnlyWhilePausedAndHearNoEvents)
{
    // Menu is tagged RunWhenPaused and, unpaused, gets Awake and Start but no Update.
    GameObject& menu = Instantiate("Menu", {"Alpha"}, "RunWhenPaused");
    GameObject& player = Instantiate("Player", {"Beta"});
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Menu Alpha Awake", "Player Beta Awake", "Menu Alpha Start",
                                             "Player Beta Start", "Player Beta Update"));

    world.core->SetPaused(true);
    // While paused, the trigger reaches only Player, and Menu is the only object that updates.
    Post(MessageNames::OnTriggerEnter, &menu, &player);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Player Beta TriggerEnter Menu", "Player Beta TriggerEnter Menu 0.000000",
                                             "Menu Alpha Update"));
    world.core->SetPaused(false);
    // Once unpaused, only Player updates again.
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Player Beta Update"));
}

TEST_F(LogicTest, ADisabledRunWhenPausedObjectStaysFiledButItsScriptsRestUntilItIsEnabled)
{
    GameObject& menu = Instantiate("Menu", {"Alpha"}, "RunWhenPaused");
    world.Frame();
    world.TakeLog();

    world.core->SetPaused(true);
    // Disabled while paused, Menu gets OnDisable and no Update.
    menu.SetActive(false);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Menu Alpha OnDisable"));
    menu.SetActive(true);
    // Enabled again while still paused, Menu gets OnEnable and an Update in the same frame, so it
    // stayed on the paused list.
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Menu Alpha OnEnable", "Menu Alpha Update"));
}

TEST_F(LogicTest, AddingAScriptToARunningObjectStartsItLikeAnyOther)
{
    GameObject& object = Instantiate("Object", {"Alpha"});
    world.Frame();
    world.TakeLog();

    MonoBehaviorDLL& holder = ScriptWorld::Holder(object);
    // The added script awakes and starts in the next frame before any Update; the updates then
    // follow attach order, Alpha and then Beta.
    holder.RegisterScript("Beta");
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Object Beta Awake", "Object Beta Start", "Object Alpha Update",
                                             "Object Beta Update"));

    // A name already attached, or one the library lacks, is refused.
    testing::internal::CaptureStderr();
    CaptureStdout();
    // Alpha is already attached and Turret is not in the library. Each is reported, and the
    // attached list stays Alpha, Beta.
    holder.RegisterScript("Alpha");
    holder.RegisterScript("Turret");
    EXPECT_EQ(GetCapturedStdout(), "Can't find script 'Turret'\nAttempting to add missing script : 'Turret'\n");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Alpha already added"), std::string::npos);
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Alpha", "Beta"));
}

TEST_F(LogicTest, AScriptRemovingItselfDuringItsUpdateIsDestroyedOnceAfterTheWalk)
{
    GameObject& object = Instantiate("Object", {"Alpha", "Remover"});
    // Remover takes itself off during its own Update. Afterwards only Alpha is attached and one
    // message waits in the queue.
    world.Frame();
    EXPECT_THAT(world.TakeLog(), testing::Contains("Object Remover Update"));
    EXPECT_THAT(ScriptWorld::Holder(object).GetAttachedScriptNames(), ElementsAre("Alpha"));
    EXPECT_EQ(world.messaging->QueuedCount(), 1u); // "RemoveMono", which no system acts on

    world.Frame();
    // Remover gets no further Update.
    EXPECT_THAT(world.TakeLog(), ElementsAre("Object Alpha Update"));

    CaptureStdout();
    // Removing a script that is already gone only prints a report.
    ScriptWorld::Holder(object).RemoveMono("Remover");
    EXPECT_EQ(GetCapturedStdout(), "Object don't have script : Remover\n");
}

TEST_F(LogicTest, AnObjectDestroyedBeforeItIsSwitchedInTheSameDeliveryIsNotFiledAgain)
{
    GameObject& enabled = Instantiate("Enabled", {"Alpha"});
    GameObject& disabled = Instantiate("Disabled", {"Beta"});
    world.Frame();
    world.TakeLog();

    // A script destroys the objects after another one has switched them, all within one frame.
    for (GameObject* object : {&enabled, &disabled})
        PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, object);
    // The Destroys are queued before the Enable and the Disable. The frame gives each object
    // OnDestroy and nothing from the later switches.
    PostMessage(SystemId::None, SystemId::All, MessageNames::Enable, &enabled);
    PostMessage(SystemId::None, SystemId::All, MessageNames::Disable, &disabled);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Enabled Alpha OnDestroy", "Disabled Beta OnDestroy"));

    // The factory frees them; neither an update nor a reload may reach them afterwards.
    std::erase_if(world.objects->live, [&](const auto& object) {
        return object.get() == &enabled || object.get() == &disabled;
    });
    world.folders.Install(FIXTURE_SCRIPTS_V2);
    CaptureStdout();
    world.Frame();
    world.Frame();
    GetCapturedStdout();
    EXPECT_THAT(world.TakeLog(), ElementsAre());
}

// Takes a script (another or itself) off its object in Awake and goes on using itself afterwards.
class RemovesOnAwake : public MonoBehaviorInterface
{
public:
    // removes_ is the name passed to RemoveMono in Awake, and it may be this script's own name.
    explicit RemovesOnAwake(std::string removes) : removes_(std::move(removes)) {}
    // A clone copies both the name and the awoken flag.
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<RemovesOnAwake>(*this); }
    void Awake() override
    {
        // owner must be set before Awake. The removal happens while the holder is still awakening
        // its scripts.
        owner->GetMonoBehavior()->RemoveMono(removes_);
        awoken = true;
    }
    bool awoken = false;

private:
    std::string removes_;
};

TEST_F(LogicTest, ScriptsRemovedWhileAttachScriptsAwakensThemStayRemovedAndTheCallerLivesOn)
{
    GameObject& loaded = world.Object("Loaded", {"Alpha", "Beta"});
    MonoBehaviorDLL& holder = ScriptWorld::Holder(loaded);
    // In name order: the first removes a script not reached yet, the last removes itself.
    for (const auto& [name, removes] : {std::pair{"Aardvark", "Beta"}, std::pair{"Zebra", "Zebra"}})
    {
        auto script = std::make_unique<RemovesOnAwake>(removes);
        script->owner = &loaded;
        holder.SetScript(name, std::move(script));
    }

    // RemovesOnAwake logs nothing, so Alpha's is the only Awake line. Aardvark removes Beta before
    // Beta is reached, and Zebra removes itself, which leaves Aardvark and Alpha.
    DispatchMessage(SystemId::None, SystemId::All, MessageNames::Cloned, &loaded);
    EXPECT_THAT(world.TakeLog(), ElementsAre("Loaded Alpha Awake"));
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Aardvark", "Alpha"));
}

// Acts on its own holder in Start or in Update.
class ActsOnItsHolder : public MonoBehaviorInterface
{
public:
    using Act = std::function<void(MonoBehaviorDLL&)>;
    // inStart chooses whether act runs once in Start or in every Update.
    ActsOnItsHolder(bool inStart, Act act) : inStart_(inStart), act_(std::move(act)) {}
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<ActsOnItsHolder>(*this); }
    void Start() override { ActIf(inStart_); }
    void Update() override { ActIf(!inStart_); }

private:
    // Hands the owner's holder to act, so owner must be set before Start or Update runs.
    void ActIf(bool now) const
    {
        if (now)
            act_(*dynamic_cast<MonoBehaviorDLL*>(owner->GetMonoBehavior()));
    }
    bool inStart_;
    Act act_;
};

TEST_F(LogicTest, ScriptsRemovedOrDisabledByAnEarlierOneDuringAWalkAreNotReachedLaterInIt)
{
    // Builds an act that removes each listed name in turn.
    const auto remove = [](std::vector<std::string> names) {
        return [names](MonoBehaviorDLL& holder) {
            for (const std::string& name : names)
                holder.RemoveMono(name);
        };
    };
    struct Case
    {
        const char* what;
        bool inStart;
        ActsOnItsHolder::Act act;
        std::vector<std::string> log;
        std::vector<std::string> left;
    };
    // Aardvark comes first by name and logs nothing, so only Alpha and Beta appear in the log.
    const std::vector<std::string> started = {"Object Alpha Awake", "Object Beta Awake", "Object Alpha Start",
                                              "Object Beta Start"};
    // Appends a case's own lines to the Awake and Start lines that every case shares.
    const auto then = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> log = started;
        log.insert(log.end(), more);
        return log;
    };
    // Removed in Start, Beta was awoken but never started: it gets no Start and no OnDestroy.
    // Removed in Update, Beta gets OnDestroy and skips its Update. Removing Alpha and Aardvark
    // leaves Beta updating alone. Disabling everything gives two OnDisables, no Update, and all
    // three scripts stay attached.
    const Case cases[] = {
        {"removes an awoken one in Start", true, remove({"Beta"}),
         {"Object Alpha Awake", "Object Beta Awake", "Object Alpha Start", "Object Alpha Update"},
         {"Aardvark", "Alpha"}},
        {"removes a running one in Update", false, remove({"Beta"}),
         then({"Object Beta OnDestroy", "Object Alpha Update"}), {"Aardvark", "Alpha"}},
        {"removes another and itself", false, remove({"Alpha", "Aardvark"}),
         then({"Object Alpha OnDestroy", "Object Beta Update"}), {"Beta"}},
        // A walk within the walk.
        {"disables every script", false, [](MonoBehaviorDLL& holder) { holder.DisableScripts(); },
         then({"Object Alpha OnDisable", "Object Beta OnDisable"}), {"Aardvark", "Alpha", "Beta"}},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own world, so the cases share no objects and no log.
        ScriptWorld world;
        GameObject& object = world.Object("Object", {"Alpha", "Beta"});
        auto actor = std::make_unique<ActsOnItsHolder>(c.inStart, c.act);
        actor->owner = &object;
        ScriptWorld::Holder(object).SetScript("Aardvark", std::move(actor));
        ScriptWorld::Register(object);
        world.Frame();
        EXPECT_EQ(world.TakeLog(), c.log) << c.what;
        EXPECT_EQ(ScriptWorld::Holder(object).GetAttachedScriptNames(), c.left) << c.what;
    }
}

TEST_F(LogicTest, AnObjectDestroyedEarlierInTheWalkTakesNoMoreSteps)
{
    // What a level change in a script does to the objects after it: the whole level goes while the walk is on.
    GameObject& changer = world.Object("Changer", {});
    GameObject& later = world.Object("Later", {"Alpha"});
    // In its Update, Changer's script moves Later to the destroy queue. Later is filed after
    // Changer, so the walk must not reach Later's Update in that frame.
    auto actor = std::make_unique<ActsOnItsHolder>(
        false, [&later](MonoBehaviorDLL&) { later.SetPlace(ObjectPlace::DestroyQueue); });
    actor->owner = &changer;
    ScriptWorld::Holder(changer).SetScript("Changer", std::move(actor));
    ScriptWorld::Register(changer);
    ScriptWorld::Register(later);
    world.Frame();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Later Alpha Awake", "Later Alpha Start"));
    // Puts Later back on the live list at the end of the test.
    later.SetPlace(ObjectPlace::Live);
}

TEST_F(LogicTest, OnDestroyReachesOnlyScriptsThatRanAndOnlyOnce)
{
    GameObject& object = world.Object("Object", {"Alpha", "Beta"});
    MonoBehaviorDLL& holder = ScriptWorld::Holder(object);
    // Only Alpha is marked Running while Beta stays as created. DestroyScripts therefore gives
    // OnDestroy to Alpha alone, once, and empties the holder.
    holder.FindExact("Alpha")->state = ScriptState::Running;
    holder.RemoveMono("Alpha");
    holder.RemoveMono("Beta"); // never awoken
    holder.DestroyScripts();
    EXPECT_THAT(world.TakeLog(), ElementsAre("Object Alpha OnDestroy"));
    EXPECT_TRUE(holder.GetAttachedScriptNames().empty());
}
}

namespace
{
TEST_F(LogicTest, OnlyTheScriptHoldersOwnSwitchDisablesAndEnablesItsScripts)
{
    GameObject& object = Instantiate("Object", {"Alpha"});
    world.Frame();
    world.TakeLog();

    // Queues a component switch as a (kind, object) pair, runs a frame and returns what was
    // logged.
    const auto post = [&](MessageName name, CompEnum type) {
        PostMessage(SystemId::None, SystemId::All, name, std::make_pair(type, &object));
        world.Frame();
        return world.TakeLog();
    };
    // A switch for any other kind leaves the scripts untouched: the Transform disable still lets
    // Alpha update, and the Camera enable wakes nothing. Only the MonoBehavior kind disables and
    // enables the scripts.
    EXPECT_THAT(post(MessageNames::DisableComponent, CompEnum::Transform), ElementsAre("Object Alpha Update"));
    EXPECT_THAT(post(MessageNames::DisableComponent, CompEnum::MonoBehavior), ElementsAre("Object Alpha OnDisable"));
    EXPECT_THAT(post(MessageNames::EnableComponent, CompEnum::Camera), ElementsAre());
    EXPECT_THAT(post(MessageNames::EnableComponent, CompEnum::MonoBehavior),
                ElementsAre("Object Alpha OnEnable", "Object Alpha Update"));
}

TEST_F(LogicTest, MessagesAboutNoObjectAreReportedAndChangeNothing)
{
    GameObject& object = Instantiate("Object", {"Alpha"});
    world.Frame();
    world.TakeLog();

    struct Case
    {
        MessageName name;
        std::string report;
    };
    // Enable and Disable each report with the message's name, while Destroy reports in its own
    // words.
    const Case cases[] = {
        {MessageNames::Enable, "Message (Enable), GameObject is nullptr"},
        {MessageNames::Disable, "Message (Disable), GameObject is nullptr"},
        {MessageNames::Destroy, "is about no object"},
    };
    for (const Case& message : cases)
    {
        testing::internal::CaptureStderr();
        // The cast gives the payload the type GameObject*, so the message carries a null object.
        PostMessage(SystemId::None, SystemId::All, message.name, static_cast<GameObject*>(nullptr));
        world.messaging->Update();
        EXPECT_NE(testing::internal::GetCapturedStderr().find(message.report), std::string::npos) << message.report;
    }
    testing::internal::CaptureStderr();
    PostMessage(SystemId::None, SystemId::All, MessageNames::DisableComponent,
                std::make_pair(CompEnum::MonoBehavior, static_cast<GameObject*>(nullptr)));
    // A collision whose second object is null is reported and reaches no script, while Object goes
    // on updating.
    Post(MessageNames::OnCollisionEnter, &object, nullptr);
    world.Frame();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("Message (DisableComponent), GameObject is nullptr"), std::string::npos);
    EXPECT_NE(reports.find("OnCollisionEnter, one of the colliding object is nullptr"), std::string::npos);
    EXPECT_THAT(world.TakeLog(), ElementsAre("Object Alpha Update")) << "no script is handed a missing object";
}
}
