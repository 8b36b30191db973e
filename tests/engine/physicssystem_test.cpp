/*
 * Tests a physics system by building objects in a live world, registering them and stepping it,
 * then checking positions, velocities and the events it sends. Each step delivers pending
 * messages, runs one physics update, then delivers what that update queued. A RecordingSystem
 * registered as Logic turns each message from Physics into a string such as "OnCollisionEnter
 * Floor Ball" and keeps collision payloads. The physics clock reads the fixture's frameTime and
 * paused fields on each update, so tests can vary the frame length or pause. Later groups test
 * ApplyImpulse on bare bodies, compare five raycast queries through member pointers, and run two
 * levels loaded from files.
 */
#include "physicssystem.h"

#include "c_collider.h"
#include "c_rigidbody.h"
#include "c_transform.h"
#include "messagingsystem.h"
#include "objectfactory.h"
#include "objectworld.h"
#include "recordingsystem.h"
#include "startup.h"
#include "tempfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// One sixtieth of a second, the default frame time; expected values such as 9.81 / 60 for one
// update's gain in speed come from it.
constexpr float kFrame = 1.0f / 60.0f;

// A physics system over live objects, with Logic's place taken by a recorder of the events it is sent.
class PhysicsTest : public ::testing::Test
{
protected:
    PhysicsTest()
    {
        // Runs for every message the messaging system hands to the recording Logic system, and
        // builds the strings that TakeEvents later returns.
        logic.onMessage = [this](const BaseMessage& message) {
            // Only messages addressed to Logic are recorded, so the Register, Destroy and
            // component messages the tests post to All never appear in events.
            if (message.receiver != SystemId::Logic)
                return;
            // Every recorded message must come from Physics; a message from anywhere else fails
            // the test that is running.
            EXPECT_EQ(message.sender, SystemId::Physics);
            std::string event(message.name.View());
            // Collision payloads add objectA's name and then objectB's, so "Floor Ball" means the
            // floor is objectA; the record is kept so tests can check its normal and objects.
            if (const auto* record = PayloadOf<CollisionData>(message))
            {
                event += ' ' + record->objectA->GetName() + " " + record->objectB->GetName();
                records.push_back(*record);
            }
            else if (const auto* pair = PayloadOf<std::pair<GameObject*, GameObject*>>(message))
                event += ' ' + pair->first->GetName() + " " + pair->second->GetName();
            // Messages without a known payload are still recorded, as their name alone.
            events.push_back(event);
        };
    }

    // An object with a transform, a body and a collider of the given element name, registered.
    GameObject& Body(const std::string& name, const Vector3& position, const std::string& colliderName,
                     bool isStatic = false)
    {
        // Pre-incrementing lastId gives the first object id 1 and each later object the next id.
        GameObject& object = world.Live(name, ++lastId);
        // The transform must exist before its position is set on the next line.
        object.EnsureTransform();
        TransformOf(object).SetPosition(position);
        object.AddComponent("RigidBody");
        object.AddComponent(colliderName);
        // SetStatic runs after AddComponent, since BodyOf dereferences the RigidBody without a
        // check.
        BodyOf(object).SetStatic(isStatic);
        // Registration comes after every component exists;
        // OnlyObjectsWithABodyAndAColliderAreSimulated shows that an object lacking either is not
        // simulated.
        physics.RegisterObject(&object);
        return object;
    }
    // The default radius 0.5 gives a diameter of 1, so two spheres whose centres are 0.9 apart
    // overlap by 0.1, as many tests below use.
    GameObject& Sphere(const std::string& name, const Vector3& position, float radius = 0.5f, bool isStatic = false)
    {
        GameObject& object = Body(name, position, "SphereCollider", isStatic);
        ColliderOf(object).SetRadius(radius);
        return object;
    }
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool isStatic = false)
    {
        GameObject& object = Body(name, position, "AABBCollider", isStatic);
        ColliderOf(object).SetSize(size);
        return object;
    }
    // Centre at y = -0.5 and height 1 put the floor's top face at y = 0, so a ball of radius 0.5
    // rests at y = 0.5 and a unit box at 0.5.
    GameObject& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, true); }

    // These accessors dereference GetComponent's result unchecked, so the object must have the
    // component asked for.
    static Transform& TransformOf(GameObject& object) { return *object.GetComponent<Transform>(); }
    static RigidBody& BodyOf(GameObject& object) { return *object.GetComponent<RigidBody>(); }
    static Collider& ColliderOf(GameObject& object) { return *object.GetComponent<Collider>(); }
    static const Vector3& PositionOf(GameObject& object) { return TransformOf(object).GetPosition(); }

    // Delivery of what waits, one physics update, then delivery of what it queued.
    void Step(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
        {
            // The first delivery hands over what the test posted, so physics sees it in this
            // update; the second delivers what physics sent, so events are filled when Step
            // returns.
            messaging.Update();
            physics.Update();
            messaging.Update();
        }
    }
    // Returns the events so far and leaves the list empty, so each check sees only what came after
    // the last call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    static std::size_t Occurrences(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        // Each search resumes after the whole match, so overlapping matches count once: "aa" in
        // "aaaa" counts 2.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    // Read through the clock lambda at each physics update; the parameterised test sets it before
    // building anything.
    float frameTime = kFrame;
    bool paused = false;
    ObjectWorld world;
    ObjectId lastId = 0;
    std::vector<std::string> log;
    RecordingSystem logic{SystemId::Logic, log};
    // The lambdas capture this, so a change to frameTime or paused takes effect at the next update
    // without rebuilding the system.
    PhysicsSystem physics{PhysicsClock{[this] { return frameTime; }, [this] { return paused; }}};
    MessagingSystem messaging{{&logic, &physics}};
    std::vector<std::string> events;
    std::vector<CollisionData> records;
};
} // namespace

// With the gain in speed applied before the move, one update gives v = -9.81/60 ≈ -0.1635 and y =
// 10 - 9.81/3600; the second gives v = -2·9.81/60 and y = 10 - (1 + 2)·9.81/3600.
TEST_F(PhysicsTest, ALoneBodyFallsByTheVelocityItGains)
{
    GameObject& ball = Sphere("Ball", {0.0f, 10.0f, 0.0f});
    Step();
    EXPECT_NEAR(BodyOf(ball).GetVelocity().y, -9.81f / 60.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(ball).y, 10.0f - 9.81f / 60.0f / 60.0f, 1e-6f);
    Step();
    EXPECT_NEAR(BodyOf(ball).GetVelocity().y, -2.0f * 9.81f / 60.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(ball).y, 10.0f - 3.0f * 9.81f / 60.0f / 60.0f, 1e-5f);
    // The accumulated force is expected to be zero after an update.
    EXPECT_EQ(BodyOf(ball).GetForce(), Vector3());
}

TEST_F(PhysicsTest, OnlyObjectsWithABodyAndAColliderAreSimulated)
{
    GameObject& bodyOnly = world.Live("BodyOnly", ++lastId);
    bodyOnly.EnsureTransform();
    bodyOnly.AddComponent("RigidBody");
    GameObject& colliderOnly = world.Live("ColliderOnly", ++lastId);
    colliderOnly.EnsureTransform();
    colliderOnly.AddComponent("SphereCollider");
    physics.RegisterObject(&bodyOnly);
    physics.RegisterObject(&colliderOnly);
    GameObject& weightless = Sphere("Weightless", {0.0f, 0.0f, 0.0f});
    // With no gravity the ball keeps velocity (1, 0, 0), so three updates move it 3/60 = 0.05 in x
    // and not at all in y.
    BodyOf(weightless).SetGravityScale(0.0f);
    BodyOf(weightless).GetVelocity() = {1.0f, 0.0f, 0.0f};
    // A second registration of the same object must not add it again: SimulatedObjects is expected
    // to hold it once.
    physics.RegisterObject(&weightless);

    Step(3);

    // The body-only and collider-only objects were registered as well but must not be listed.
    EXPECT_THAT(physics.SimulatedObjects(), ElementsAre(&weightless));
    EXPECT_EQ(PositionOf(bodyOnly), Vector3());
    EXPECT_NEAR(PositionOf(weightless).x, 3.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(weightless).y, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, AStaticBodyNeitherMovesNorChangesVelocity)
{
    // Ball is nine units from Rock and touches nothing, so no event may come from it either.
    GameObject& rock = Sphere("Rock", {1.0f, 2.0f, 3.0f}, 0.5f, true);
    Sphere("Ball", {10.0f, 2.0f, 3.0f});
    // The upward force on a static body must change neither its velocity nor its position.
    BodyOf(rock).SetForce({0.0f, 100.0f, 0.0f});
    // Two static bodies that overlap are never tested against each other.
    Sphere("Boulder", {1.5f, 2.0f, 3.0f}, 0.5f, true);
    Step(2);
    EXPECT_EQ(PositionOf(rock), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(BodyOf(rock).GetVelocity(), Vector3());
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(PhysicsTest, PauseStopsMotionLosesRegisterAndKeepsDestroy)
{
    GameObject& ball = Sphere("Ball", {0.0f, 10.0f, 0.0f});
    GameObject& late = world.Live("Late", ++lastId);
    late.EnsureTransform();
    late.AddComponent("RigidBody");
    late.AddComponent("SphereCollider");
    // While paused, the Register sent on the next line is dropped but the Destroy is acted on.
    paused = true;
    PostMessage(SystemId::None, SystemId::All, MessageNames::Register, &late);
    PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, &ball);
    Step(3);

    // Paused updates leave the ball at its start height.
    EXPECT_EQ(PositionOf(ball), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(PositionOf(late), Vector3());
    EXPECT_THAT(physics.SimulatedObjects(), IsEmpty());

    paused = false;
    Step();
    // Unpausing does not replay the dropped Register, so Late is never simulated.
    EXPECT_THAT(physics.SimulatedObjects(), IsEmpty()) << "the lost Register is not kept for later";
}

TEST_F(PhysicsTest, ABodyHittingAStaticFloorIsStoppedAndReportedWithTheNormalFromFloorToBody)
{
    GameObject& floor = Floor();
    // Its bottom starts 0.05 above the floor's top, and at -5 it would move about 0.083 in one
    // frame, so it meets the floor within the first update.
    GameObject& ball = Sphere("Ball", {0.0f, 0.55f, 0.0f});
    BodyOf(ball).GetVelocity() = {0.0f, -5.0f, 0.0f};
    Step();

    // The expected bounce, about 0.0045, is the one the first ApplyImpulse case traces.
    EXPECT_NEAR(BodyOf(ball).GetVelocity().y, 0.0045f, 0.001f) << "nearly inelastic";
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.01f);
    ASSERT_THAT(TakeEvents(), ElementsAre("OnCollisionEnter Floor Ball"));
    // The normal points from the floor (objectA) to the ball (objectB): straight up.
    EXPECT_EQ(records[0].normal, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(records[0].objectA, &floor);

    Step(30);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.01f) << "comes to rest on the floor";
}

// Ball's impact must not shorten Far's update: Far falls exactly one free step, 9.81/3600.
TEST_F(PhysicsTest, AnImpactInOneGroupLeavesTheFrameOfAnotherWhole)
{
    Floor();
    GameObject& ball = Sphere("Ball", {0.0f, 0.52f, 0.0f});
    // At -60 the ball would move a whole unit in one frame, though it is only 0.02 above the
    // floor.
    BodyOf(ball).GetVelocity() = {0.0f, -60.0f, 0.0f};
    GameObject& far = Sphere("Far", {0.0f, 100.0f, 0.0f});
    Step();
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 1e-3f);
    EXPECT_NEAR(PositionOf(far).y, 100.0f - 9.81f / 60.0f / 60.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodiesLandingOnStaticOnesStayWhereTheyMeetThem)
{
    // Only shapes that overlap are pushed apart: a contact found ahead of its impact lifts nothing, so a
    // box does not hover back up and a ball on a ball does not hop.
    Floor();
    GameObject& crate = Box("Crate", {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Sphere("Rock", {6.0f, 0.5f, 0.0f}, 0.5f, true);
    GameObject& top = Sphere("Top", {6.0f, 2.0f, 0.0f});
    // Each body paired with its resting height: the crate's half-height 0.5 above the floor; Top's
    // centre one diameter above Rock's, 0.5 + 1 = 1.5.
    const std::pair<GameObject*, float> landings[] = {{&crate, 0.5f}, {&top, 1.5f}};
    std::map<GameObject*, bool> landed;
    for (int frame = 0; frame < 60; ++frame)
    {
        Step();
        for (const auto& [body, rest] : landings)
        {
            // Once a body has come within 0.01 of its rest height it counts as landed from then
            // on.
            landed[body] = landed[body] || PositionOf(*body).y < rest + 0.01f;
            // A landed body that rises more than 0.01 above its rest height has hovered or hopped.
            EXPECT_FALSE(landed[body] && PositionOf(*body).y > rest + 0.01f) << body->GetName() << " frame " << frame;
        }
    }
    EXPECT_NEAR(PositionOf(crate).y, 0.5f, 1e-3f);
    EXPECT_NEAR(PositionOf(top).y, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, ABodyEndingInsideAStaticOneIsPushedOutByItsDepth)
{
    Floor();
    // The crate starts with its bottom 0.2 into the floor and must end resting on it after one
    // update.
    GameObject& crate = Box("Crate", {0.0f, 0.3f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // A ball sunk 0.01 into a static ball comes out to touch it, not the length of the chord between them.
    Sphere("Rock", {6.0f, 0.5f, 0.0f}, 0.5f, true);
    GameObject& ball = Sphere("Ball", {6.0f, 1.49f, 0.0f});
    // Without gravity only the push-out moves the ball: its centre is 0.99 from Rock's, so it is
    // expected to rise by exactly the 0.01 depth to 1.5.
    BodyOf(ball).SetGravityScale(0.0f);
    Step();
    EXPECT_NEAR(PositionOf(crate).y, 0.5f, 1e-3f);
    EXPECT_NEAR(PositionOf(ball).y, 1.5f, 1e-4f);
}

TEST_F(PhysicsTest, ACapsuleRestingOnABoxFloorIsToldItStandsOnIt)
{
    Floor();
    // The capsule keeps its default dimensions; the test needs only that it stays within 0.01 of
    // its start height.
    GameObject& player = Body("Player", {0.0f, 1.0f, 0.0f}, "CapsuleCollider");
    Step(20);
    ASSERT_FALSE(records.empty());
    // Every contact reported over the twenty updates must have its normal straight up, from the
    // floor to the capsule.
    for (const CollisionData& record : records)
        EXPECT_EQ(record.normal, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(PositionOf(player).y, 1.0f, 0.01f);
}

TEST_F(PhysicsTest, AOneUpdateTouchGivesEnterAndTheExitTwoUpdatesLater)
{
    Sphere("Rock", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    // Centres 0.9 apart with radii 0.5 overlap by 0.1, so the first update reports an Enter.
    GameObject& ball = Sphere("Ball", {0.9f, 0.0f, 0.0f});
    BodyOf(ball).SetGravityScale(0.0f);
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionEnter Rock Ball"));

    // Moving the ball well away ends the overlap; the next update reports nothing and the Exit
    // comes one update later.
    TransformOf(ball).SetPosition({5.0f, 0.0f, 0.0f});
    Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionExit Rock Ball"));
    Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(PhysicsTest, TouchingAgainRightAfterLettingGoStaysAStay)
{
    Sphere("Rock", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    GameObject& ball = Sphere("Ball", {0.9f, 0.0f, 0.0f});
    BodyOf(ball).SetGravityScale(0.0f);
    Step();
    TransformOf(ball).SetPosition({5.0f, 0.0f, 0.0f});
    Step();
    // Overlapping again within the update that would have reported the Exit continues the contact,
    // so a Stay follows the Enter and neither Exit nor a second Enter is sent.
    TransformOf(ball).SetPosition({0.9f, 0.0f, 0.0f});
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionEnter Rock Ball", "OnCollisionStay Rock Ball"));
}

TEST_F(PhysicsTest, ATriggerGivesEnterStayAndExitAndNeverPushes)
{
    // The zone spans x from -1 to 1; the ball's leading surface starts at -1.1.
    GameObject& zone = Box("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    ColliderOf(zone).SetTrigger(true);
    GameObject& ball = Sphere("Ball", {-1.6f, 0.0f, 0.0f}, 0.5f);
    BodyOf(ball).SetGravityScale(0.0f);
    BodyOf(ball).GetVelocity() = {6.0f, 0.0f, 0.0f};

    // Forty updates at 6 units a second cover 40/60 · 6 = 4 units, to x = 2.4, past the zone's far
    // side.
    Step(40);

    // An unchanged velocity and the full distance show the trigger never pushed.
    EXPECT_EQ(BodyOf(ball).GetVelocity(), Vector3(6.0f, 0.0f, 0.0f));
    EXPECT_NEAR(PositionOf(ball).x, -1.6f + 4.0f, 1e-4f);
    const auto seen = TakeEvents();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "OnTriggerEnter Zone Ball");
    EXPECT_EQ(seen.back(), "OnTriggerExit Zone Ball");
    // Every event between the first and last must be a Stay, with no second Enter or early Exit.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i], "OnTriggerStay Zone Ball");
}

TEST_F(PhysicsTest, StartingInsideATriggerAndATriggerMovedOntoARestingBodyBothEnter)
{
    Floor();
    GameObject& zone = Box("Zone", {0.0f, 3.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    ColliderOf(zone).SetTrigger(true);
    // The ball starts inside the trigger, and the first update must still report an Enter.
    GameObject& inside = Sphere("Inside", {0.0f, 3.0f, 0.0f});
    BodyOf(inside).SetGravityScale(0.0f);
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnTriggerEnter Zone Inside"));

    GameObject& resting = Box("Resting", {6.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // Ten updates let the box settle on the floor; their events are dropped.
    Step(10);
    TakeEvents();
    // The static trigger is moved onto the resting box rather than the box moving into it.
    TransformOf(zone).SetPosition({6.0f, 0.5f, 0.0f});
    Step();
    // The floor's Stay is reported before the trigger's Enter within the same update, and the box
    // is not pushed.
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionStay Floor Resting", "OnTriggerEnter Zone Resting"));
    EXPECT_NEAR(PositionOf(resting).y, 0.5f, 0.01f);
    Step();
    // Inside's Exit arrives one update after the first update that no longer finds it overlapping
    // the moved zone.
    EXPECT_THAT(TakeEvents(), testing::Contains("OnTriggerExit Zone Inside"));
}

TEST_F(PhysicsTest, DestroyingAnObjectSendsTheExitOfEachOfItsPairsAtOnce)
{
    GameObject& rock = Sphere("Rock", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    for (const char* name : {"Left", "Right"})
    {
        // Names starting with 'L' go at -0.9 and the other at 0.9, each overlapping Rock by 0.1.
        GameObject& ball = Sphere(name, {name[0] == 'L' ? -0.9f : 0.9f, 0.0f, 0.0f});
        BodyOf(ball).SetGravityScale(0.0f);
    }
    Step();
    TakeEvents();
    PostMessage(SystemId::None, SystemId::All, MessageNames::Destroy, &rock);
    // One delivery, with no physics update, is enough for both Exits, in the order the balls were
    // registered.
    messaging.Update();
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionExit Rock Left", "OnCollisionExit Rock Right"));
    Step(3);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // The destroyed object's contacts are gone from the touching set too.
    EXPECT_TRUE(physics.TouchingContacts().Empty());
}

TEST_F(PhysicsTest, DisablingDropsContactsSilentlyAndReEnablingWhileTouchingEntersAgain)
{
    Sphere("Rock", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    GameObject& ball = Sphere("Ball", {0.9f, 0.0f, 0.0f});
    BodyOf(ball).SetGravityScale(0.0f);
    Step();
    TakeEvents();

    // Any kind of component takes the object out, a mesh renderer's as much as its body's.
    PostMessage(SystemId::None, SystemId::All, MessageNames::DisableComponent,
                std::pair<CompEnum, GameObject*>(CompEnum::MeshRenderer, &ball));
    // Disabling ends the contact without an Exit being sent.
    Step(3);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(physics.DisabledObjects(), ElementsAre(&ball));

    // The first update pushed the ball out of the static rock; put it back in.
    TransformOf(ball).SetPosition({0.9f, 0.0f, 0.0f});
    PostMessage(SystemId::None, SystemId::All, MessageNames::EnableComponent,
                std::pair<CompEnum, GameObject*>(CompEnum::MeshRenderer, &ball));
    Step();
    // Re-enabling while overlapping starts a fresh contact with an Enter.
    EXPECT_THAT(TakeEvents(), ElementsAre("OnCollisionEnter Rock Ball"));
}

TEST_F(PhysicsTest, ReEnablingAColliderNeedsAnActiveObjectWithAnEnabledBody)
{
    GameObject& ball = Sphere("Ball", {0.0f, 0.0f, 0.0f});
    const auto send = [&](MessageName name, CompEnum kind) {
        PostMessage(SystemId::None, SystemId::All, name, std::pair<CompEnum, GameObject*>(kind, &ball));
        // Delivers the message at once, with no physics update, so only the bookkeeping of
        // simulated objects changes.
        messaging.Update();
    };
    send(MessageNames::DisableComponent, CompEnum::Collider);
    // The body setter's effect is expected only after the messaging update that follows it.
    BodyOf(ball).SetEnabled(false);
    messaging.Update();
    // Enabling the collider is not enough while the body stays disabled.
    send(MessageNames::EnableComponent, CompEnum::Collider);
    EXPECT_THAT(physics.SimulatedObjects(), IsEmpty());

    BodyOf(ball).SetEnabled(true); // the body's own EnableComponent brings it back
    messaging.Update();
    EXPECT_THAT(physics.SimulatedObjects(), ElementsAre(&ball));

    // An inactive object is likewise not brought back by enabling its collider.
    ball.SetActive(false);
    messaging.Update();
    send(MessageNames::EnableComponent, CompEnum::Collider);
    EXPECT_THAT(physics.SimulatedObjects(), IsEmpty());
    ball.SetActive(true);
    messaging.Update();
    EXPECT_THAT(physics.SimulatedObjects(), ElementsAre(&ball));
}

TEST_F(PhysicsTest, AnObjectRegisteredSwitchedOffWaitsUntilSwitchedOn)
{
    // Loading switches an object or its components off before the object is registered.
    const auto loaded = [&](const std::string& name, float x, auto switchOff) -> GameObject& {
        GameObject& object = world.Live(name, ++lastId);
        object.EnsureTransform();
        TransformOf(object).SetPosition({x, 10.0f, 0.0f});
        object.AddComponent("RigidBody");
        object.AddComponent("SphereCollider");
        // The switch-off and its delivery on the next line happen before registration, so the
        // physics system learns of the object already switched off.
        switchOff(object);
        messaging.Update();
        physics.RegisterObject(&object);
        return object;
    };
    GameObject& asleep = loaded("Asleep", 0.0f, [](GameObject& o) { o.SetActive(false); });
    GameObject& bodiless = loaded("Bodiless", 2.0f, [](GameObject& o) { BodyOf(o).SetEnabled(false); });
    GameObject& ghost = loaded("Ghost", 4.0f, [](GameObject& o) { ColliderOf(o).SetEnabled(false); });
    Step();
    EXPECT_THAT(physics.SimulatedObjects(), IsEmpty());
    // Each such object is kept as disabled, in registration order.
    EXPECT_THAT(physics.DisabledObjects(), ElementsAre(&asleep, &bodiless, &ghost));
    EXPECT_EQ(PositionOf(asleep).y, 10.0f);
    // The ray straight down at Ghost's x finds nothing, so a disabled object cannot be hit.
    EXPECT_EQ(physics.RaycastAll({4.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, false).object, nullptr);

    asleep.SetActive(true);
    BodyOf(bodiless).SetEnabled(true);
    ColliderOf(ghost).SetEnabled(true);
    // Switching each back on, then one step, makes all three simulated, in registration order, and
    // Asleep starts falling.
    Step();
    EXPECT_THAT(physics.SimulatedObjects(), ElementsAre(&asleep, &bodiless, &ghost));
    EXPECT_LT(PositionOf(asleep).y, 10.0f);
}

TEST_F(PhysicsTest, AGroupStillNotDoneAfterElevenCallsEndsWhereTheBroadPhasePredicted)
{
    // Fast balls a hair above the floor, each a little higher than the one before: every call of the
    // stepping stops the earliest (and the last one found), so thirty balls need more calls than there are.
    const auto drop = [&](int count, float x0) {
        std::vector<GameObject*> balls;
        for (int i = 0; i < count; ++i)
        {
            // Spacing of 1.1 in x keeps neighbours of diameter 1 apart; heights climb by 0.002
            // from 0.502 up to 0.56.
            GameObject& ball = Sphere("Ball", {x0 + 1.1f * i, 0.5f + 0.002f * (i + 1), 0.0f});
            BodyOf(ball).GetVelocity() = {0.0f, -60.0f, 0.0f};
            balls.push_back(&ball);
        }
        return balls;
    };
    // A full free frame: the velocity after one update's gravity times the frame, (-60 -
    // 9.81/60)/60 ≈ -1.0027.
    const float fallen = (-60.0f - 9.81f * kFrame) * kFrame;
    Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, true);
    const auto many = drop(30, -16.0f);
    Step();
    for (int i = 0; i < 30; ++i)
        EXPECT_NEAR(PositionOf(*many[i]).y, 0.5f + 0.002f * (i + 1) + fallen, 1e-4f) << i;
}

TEST_F(PhysicsTest, ABodyStepsToItsTimeOfImpactAndStopsThere)
{
    Floor();
    GameObject& ball = Sphere("Ball", {0.0f, 0.52f, 0.0f});
    BodyOf(ball).GetVelocity() = {0.0f, -60.0f, 0.0f};
    Step();
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 1e-3f);
}

// The frame times the game plays at: from a fast machine's to the slowest it is made for.
class PhysicsFrameTimeTest : public PhysicsTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(PhysicsFrameTimeTest, BodiesMoveAsAtSixtyFramesAndOnlyTheTriggerWalkedIntoFires)
{
    // Sets frameTime before building, so every update in this test uses the parameter.
    frameTime = GetParam();
    // A level's make: a thin floor with a kill zone close under it, and a zone to walk through above it.
    Box("Floor", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, true);
    // A trigger under the thin floor: its top at -0.3, 0.3 below the floor's underside.
    ColliderOf(Box("Pit", {0.0f, -0.8f, 0.0f}, {80.0f, 1.0f, 80.0f}, true)).SetTrigger(true);
    // The zone spans x -6 to -4 at y 2, z 5, across the walker's path.
    ColliderOf(Box("Zone", {-5.0f, 2.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, true)).SetTrigger(true);
    // The player standing, a ball dropped from high up, a jump, a walker and a body a script drives.
    GameObject& player = Body("Player", {0.0f, 0.95f, 0.0f}, "CapsuleCollider");
    ColliderOf(player).SetRadius(0.4f);
    ColliderOf(player).SetHeight(1.9f);
    GameObject& ball = Sphere("Ball", {5.0f, 10.0f, 0.0f});
    GameObject& jumper = Sphere("Jumper", {10.0f, 0.5f, -5.0f});
    for (GameObject* heavy : {&player, &ball, &jumper})
        BodyOf(*heavy).SetGravityScale(3.0f);
    constexpr float kLaunch = 12.55f;
    BodyOf(jumper).GetVelocity() = {0.0f, kLaunch, 0.0f};
    // At 6 a second for two seconds the walker goes from x = -10 to 2, crossing the zone once.
    GameObject& walker = Sphere("Walker", {-10.0f, 2.0f, 5.0f});
    BodyOf(walker).GetVelocity() = {6.0f, 0.0f, 0.0f};
    GameObject& driven = Sphere("Driven", {0.0f, 5.0f, -10.0f});
    for (GameObject* floating : {&walker, &driven})
        BodyOf(*floating).SetGravityScale(0.0f);

    // Two seconds of frames: 480, 120, 24 and 16 for the four frame times.
    const int frames = static_cast<int>(std::lround(2.0f / frameTime));
    // 60, 15, 3 and 2 frames, the update that ends after a quarter second.
    const int quarterSecond = static_cast<int>(std::lround(0.25f / frameTime));
    float lowestPlayer = PositionOf(player).y;
    for (int frame = 0; frame < frames; ++frame)
    {
        // What a script's velocity asks for: the force that reaches it over the frame.
        BodyOf(driven).AddForce((Vector3{3.0f, 0.0f, 0.0f} - BodyOf(driven).GetVelocity()) / frameTime);
        Step();
        lowestPlayer = std::min(lowestPlayer, PositionOf(player).y);
        if (frame == 0)
        {
            // After the first frame x must already be 3 · frameTime, showing the velocity reached
            // 3 in that frame.
            EXPECT_NEAR(PositionOf(driven).x, 3.0f * frameTime, 1e-4f) << "the asked velocity from the start";
        }
        if (frame + 1 == quarterSecond)
        {
            // Rise = 12.55·0.25 - 3·9.81·0.25²/2 ≈ 3.1375 - 0.9197 ≈ 2.218, so about y = 2.718.
            const float rise = kLaunch * 0.25f - 3.0f * 9.81f * 0.25f * 0.25f / 2.0f;
            EXPECT_NEAR(PositionOf(jumper).y, 0.5f + rise, 0.08f) << "a jump rises as far at any rate";
        }
    }

    EXPECT_GT(lowestPlayer, 0.94f) << "the player never sinks into the floor";
    EXPECT_NEAR(PositionOf(player).y, 0.95f, 0.01f);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f) << "the ball lands on the floor";
    // Three units a second for two seconds.
    EXPECT_NEAR(PositionOf(driven).x, 6.0f, 1e-3f);
    const std::vector<std::string> seen = TakeEvents();
    // No event may mention the pit under the floor.
    EXPECT_EQ(std::ranges::count_if(seen, [](const std::string& e) { return e.find("Pit") != e.npos; }), 0);
    EXPECT_EQ(std::ranges::count(seen, "OnTriggerEnter Zone Walker"), 1);
    EXPECT_EQ(std::ranges::count(seen, "OnTriggerExit Zone Walker"), 1);
    // One report a frame for a pair, however many steps the frame took.
    EXPECT_EQ(std::ranges::count(seen, "OnCollisionStay Floor Player"), frames - 1);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsFrameTimeTest,
                         ::testing::Values(1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 12.0f, 1.0f / 8.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Names the cases from the rounded frame rate: OneOver240, OneOver60,
                             // OneOver12, OneOver8.
                             return "OneOver" + std::to_string(std::lround(1.0f / info.param));
                         });

TEST_F(PhysicsTest, ABoxComingToRestOnAnotherEntersOnceAndNeverLeaves)
{
    // At a high frame rate the resting box moves less per update than any motion threshold.
    frameTime = 1.0f / 144.0f;
    // The base's top is at 0.5; the crate's half-height 0.25 puts it at rest at 0.75.
    Box("Base", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    GameObject& crate = Box("Crate", {0.0f, 1.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // Three seconds at 144 updates a second.
    Step(3 * 144);
    const auto seen = TakeEvents();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "OnCollisionEnter Base Crate"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "OnCollisionExit Base Crate"), 0);
    EXPECT_NEAR(PositionOf(crate).y, 0.75f, 1e-3f);
}

TEST_F(PhysicsTest, TwoOverlappingMovingBodiesArePushedApartByTheirShares)
{
    // Masses 1 and 3 overlapping by 0.2 at rest: the lighter goes three quarters of it, back along the normal.
    GameObject& light = Sphere("Light", {0.0f, 0.0f, 0.0f});
    GameObject& heavy = Sphere("Heavy", {0.8f, 0.0f, 0.0f});
    BodyOf(heavy).SetMass(3.0f);
    for (GameObject* ball : {&light, &heavy})
        BodyOf(*ball).SetGravityScale(0.0f);
    Step();
    EXPECT_NEAR(PositionOf(light).x, -0.15f, 1e-5f);
    EXPECT_NEAR(PositionOf(heavy).x, 0.85f, 1e-5f);
    // The push-out moves positions only and leaves velocities zero.
    EXPECT_EQ(BodyOf(light).GetVelocity(), Vector3()) << "the impulses are as they were";
}

TEST_F(PhysicsTest, StackedCratesAndBodiesMadeAtOnePointDoNotSinkIntoEachOther)
{
    Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, true);
    GameObject& lower = Box("Lower", {20.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& upper = Box("Upper", {20.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    std::vector<GameObject*> spawned;
    // Thirty spheres created at exactly the same point.
    for (int i = 0; i < 30; ++i)
        spawned.push_back(&Sphere("Spawned", {-10.0f, 3.0f, 10.0f}));

    Step(180);
    float deepest = 0.0f;
    for (std::size_t i = 0; i < spawned.size(); ++i)
        for (std::size_t j = i + 1; j < spawned.size(); ++j)
            deepest = std::max(deepest, 1.0f - (PositionOf(*spawned[i]) - PositionOf(*spawned[j])).Length());
    EXPECT_LE(deepest, 0.05f);

    Step(120);
    // Unit boxes sinking into each other would bring their centres closer than 1; the stack may
    // lose at most 0.02.
    EXPECT_GE(PositionOf(upper).y - PositionOf(lower).y, 0.98f);
}

TEST_F(PhysicsTest, AColumnOfFiveCratesKeepsItsShapeForAMinute)
{
    // Set down just touching; every crate rests on the one below, the lowest on the floor.
    Floor();
    std::vector<GameObject*> column;
    for (int i = 0; i < 5; ++i)
        column.push_back(&Box("Crate", {0.0f, 0.5f + float(i), 0.0f}, {1.0f, 1.0f, 1.0f}));
    const auto deepestOverlap = [&] {
        // The lowest crate's overlap with the floor is how far its centre is below 0.5.
        float deepest = -PositionOf(*column[0]).y + 0.5f;
        for (std::size_t i = 1; i < column.size(); ++i)
            deepest = std::max(deepest, 1.0f - (PositionOf(*column[i]).y - PositionOf(*column[i - 1]).y));
        return deepest;
    };

    for (const int seconds : {10, 50})
    {
        Step(60 * seconds);
        EXPECT_LT(deepestOverlap(), 0.05f) << "after " << seconds << " s more";
        // The top crate must not drift sideways.
        EXPECT_NEAR(PositionOf(*column[4]).x, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsTest, OneBallGoneNaNAmongAThousandLeavesTheOthersAlone)
{
    Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, true);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 1000; ++i)
        balls.push_back(
            &Sphere("Ball" + std::to_string(i), {-35.0f + 2.0f * float(i % 36), 0.5f, -35.0f + 2.0f * float(i / 36)}));
    Step(2);
    TakeEvents();

    // As a script that normalises a zero vector leaves it.
    TransformOf(*balls[0]).SetPosition({std::nanf(""), 0.5f, 0.0f});
    testing::internal::CaptureStderr();
    Step(3);
    const std::string reports = testing::internal::GetCapturedStderr();

    int finite = 0;
    for (GameObject* ball : balls)
        finite += PositionOf(*ball).IsFinite() && BodyOf(*ball).GetVelocity().IsFinite();
    // All but Ball0 keep finite positions and velocities.
    EXPECT_EQ(finite, 999);
    // The bad ball is reported on stderr once, not once per update.
    EXPECT_EQ(Occurrences(reports, "Ball0 is left out of the physics"), 1u);
    // A stay for each resting ball; the lost one only leaves the floor.
    const auto seen = TakeEvents();
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& e) { return e.starts_with("OnCollisionStay"); }),
              3 * 999);
    EXPECT_THAT(seen, testing::Contains("OnCollisionExit Floor Ball0"));
    // One Stay per resting ball in each of the three updates, 2997, plus Ball0's single Exit from
    // the floor; nothing else.
    EXPECT_EQ(seen.size(), 3u * 999u + 1u);
}

TEST_F(PhysicsTest, ABodyWithAValueThatIsNotFiniteIsLeftOutUntilItIsFiniteAgain)
{
    const float nan = std::nanf("");
    const float huge = std::numeric_limits<float>::max();
    struct Fault
    {
        std::string value;
        std::function<void(GameObject&)> spoil;
        std::function<void(GameObject&)> mend;
    };
    const std::vector<Fault> faults = {
        {"position", [&](GameObject& o) { TransformOf(o).SetPosition({nan, 0.5f, 0.0f}); }, {}},
        {"velocity", [&](GameObject& o) { BodyOf(o).GetVelocity() = {0.0f, nan, 0.0f}; },
         [](GameObject& o) { BodyOf(o).GetVelocity() = {}; }},
        {"scale", [](GameObject& o) { TransformOf(o).SetScale({std::numeric_limits<float>::infinity(), 1, 1}); },
         [](GameObject& o) { TransformOf(o).SetScale({1, 1, 1}); }},
        {"gravity scale", [&](GameObject& o) { BodyOf(o).SetGravityScale(nan); },
         [](GameObject& o) { BodyOf(o).SetGravityScale(1.0f); }},
        {"collider offset", [&](GameObject& o) { ColliderOf(o).SetOffset({nan, 0, 0}); },
         [](GameObject& o) { ColliderOf(o).SetOffset({}); }},
        {"overflowing motion", [&](GameObject& o) { BodyOf(o).GetVelocity() = {huge, 0.0f, 0.0f}; },
         [](GameObject& o) { BodyOf(o).GetVelocity() = {}; }},
    };
    Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, true);
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    for (std::size_t k = 0; k < faults.size(); ++k)
    {
        // Pairs sit 10 apart in x so pairs never touch each other; each partner overlaps its sick
        // ball by 0.1.
        const float x = -30.0f + 10.0f * float(k);
        // Overlapping a little, so that the pair is pushed apart and its impulses are worked out.
        pairs.emplace_back(&Sphere("Sick" + std::to_string(k), {x, 0.5f, 0.0f}),
                           &Sphere("Partner" + std::to_string(k), {x + 0.9f, 0.5f, 0.0f}));
    }
    Step();
    TakeEvents();
    // The first step has already pushed the pairs apart and its events are dropped before the
    // values are spoiled.
    for (std::size_t k = 0; k < faults.size(); ++k)
        faults[k].spoil(*pairs[k].first);
    testing::internal::CaptureStderr();
    Step(3);
    const std::string reports = testing::internal::GetCapturedStderr();
    for (std::size_t k = 0; k < faults.size(); ++k)
    {
        SCOPED_TRACE(faults[k].value);
        auto [sick, partner] = pairs[k];
        // Each sick object is reported once over three updates, whichever value went bad.
        EXPECT_EQ(Occurrences(reports, sick->GetName() + " is left out of the physics"), 1u);
        EXPECT_TRUE(PositionOf(*partner).IsFinite());
        EXPECT_TRUE(BodyOf(*partner).GetVelocity().IsFinite());
        // Partners stay finite and on the floor, unaffected by their neighbour.
        EXPECT_NEAR(PositionOf(*partner).y, 0.5f, 0.01f);
    }
    // Its pairs end; nothing else is heard of it.
    for (const std::string& event : TakeEvents())
        EXPECT_TRUE(event.find("Sick") == std::string::npos || event.starts_with("OnCollisionExit")) << event;

    for (std::size_t k = 0; k < faults.size(); ++k)
    {
        GameObject& sick = *pairs[k].first;
        TransformOf(sick).SetPosition({-30.0f + 10.0f * float(k), 0.5f, 0.0f});
        // The position case has no mend; its position was reset above.
        if (faults[k].mend)
            faults[k].mend(sick);
    }
    Step();
    for (const auto& [sick, partner] : pairs)
        EXPECT_TRUE(std::ranges::any_of(physics.BroadPhaseEntries(), [&](const auto& e) { return e.object == sick; }))
            << sick->GetName() << " takes part again";
    testing::internal::CaptureStderr();
    // Spoiling a recovered object again must produce a new report.
    faults[0].spoil(*pairs[0].first);
    Step();
    EXPECT_EQ(Occurrences(testing::internal::GetCapturedStderr(), "Sick0 is left out of the physics"), 1u)
        << "a relapse is reported again";
}

TEST(NegativeMassLevelTest, AMassBelowZeroIsReportedAndTheBodyKeepsAUsableOne)
{
    TempFolder scratch;
    ObjectFactory factory(scratch.Folder());
    // A clock with a fixed 1/60 frame that is never paused.
    PhysicsSystem physics(PhysicsClock{[] { return kFrame; }, [] { return false; }});
    MessagingSystem messaging({&physics});
    testing::internal::CaptureStderr();
    // Loading the level must print the negative-mass error.
    factory.LoadLevelFile(std::string(NEKTARU_TEST_DATA) + "/physics/NegativeMass.xml", true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Attempt to set negative mass."), std::string::npos);
    // Delivers the level's messages so the physics system learns of its objects.
    messaging.Update();
    GameObject* above = factory.FindObject("Above");
    ASSERT_NE(above, nullptr);
    // The mass is expected to stay at 1 despite the negative value in the level.
    EXPECT_EQ(above->GetComponent<RigidBody>()->GetMass(), 1.0f);

    // It falls onto the ball below; with masses 1 and -1 the impulse would divide by 0.
    for (int frame = 0; frame < 120; ++frame)
    {
        // Physics runs before delivery here, unlike Step, so the first update sees only what the
        // load delivered.
        physics.Update();
        messaging.Update();
    }
    // All three objects must still be simulated after 120 frames, none left out for a bad value.
    ASSERT_EQ(physics.SimulatedObjects().size(), 3u);
    for (GameObject* object : physics.SimulatedObjects())
    {
        EXPECT_TRUE(object->GetComponent<Transform>()->GetPosition().IsFinite()) << object->GetName();
        EXPECT_TRUE(object->GetComponent<RigidBody>()->GetVelocity().IsFinite()) << object->GetName();
    }
    EXPECT_NEAR(above->GetComponent<Transform>()->GetPosition().y, 1.5f, 0.02f);
}

TEST(ApplyImpulseTest, ContactsStopTheApproachAlongTheNormal)
{
    struct Case
    {
        const char* name;
        bool firstStatic;
        Vector3 firstVelocity, secondVelocity, normal;
        Vector3 firstAfter, secondAfter;
    };
    // 5.005 / 1.0001 ≈ 5.00449955, so the expected bounce is about 0.0045.
    const float bounce = 5.005f / 1.0001f - 5.0f;
    const Case cases[] = {
        {"falling onto a static box", true, {}, {0, -5, 0}, {0, 1, 0}, {}, {0, bounce, 0}},
        {"head-on, equal masses", false, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {-0.001f, 0, 0}, {0.001f, 0, 0}},
        {"moving apart", false, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        RigidBody first;
        RigidBody second;
        // The first body is static only in the first case; the second body never is.
        first.SetStatic(c.firstStatic);
        first.GetVelocity() = c.firstVelocity;
        second.GetVelocity() = c.secondVelocity;
        CollisionData record;
        record.normal = c.normal;
        // Relative motion is second minus first, as the code under test is handed it.
        record.relativeMotion = c.secondVelocity - c.firstVelocity;
        ApplyImpulse(first, second, record);
        // The first velocity is compared exactly: unchanged when static or moving apart, -0.001
        // head-on.
        EXPECT_EQ(first.GetVelocity(), c.firstAfter) << c.name;
        EXPECT_NEAR(second.GetVelocity().x, c.secondAfter.x, 1e-5f) << c.name;
        EXPECT_NEAR(second.GetVelocity().y, c.secondAfter.y, 1e-5f) << c.name;
    }
}

TEST(ApplyImpulseTest, AnImpulseThatIsNotFiniteChangesNothing)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        Vector3 firstVelocity, normal;
    };
    const Case cases[] = {
        {"a partner moving at NaN", {0, nan, 0}, {0, 1, 0}},
        {"a normal that is not finite", {0, 1, 0}, {0, nan, 0}},
        {"an overflowing approach", {0, std::numeric_limits<float>::max(), 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        RigidBody first;
        RigidBody second;
        first.GetVelocity() = c.firstVelocity;
        // The second body moves at the most negative float so any change would show.
        second.GetVelocity() = {0, -std::numeric_limits<float>::max(), 0};
        CollisionData record;
        record.normal = c.normal;
        ApplyImpulse(first, second, record);
        // Each case must leave the second body's velocity exactly as it was.
        EXPECT_EQ(second.GetVelocity(), Vector3(0, -std::numeric_limits<float>::max(), 0)) << c.name;
    }
}

namespace
{
using Query = HitInfo (PhysicsSystem::*)(const Vector3&, const Vector3&, bool);
// Pairs a query with its name so a failed match can say which query answered wrongly.
struct NamedQuery
{
    const char* name;
    Query query;
};
// The order here is the order of every distance vector built by Distances and checked by
// DistancesNear.
constexpr NamedQuery kQueries[] = {
    {"RaycastOBB", &PhysicsSystem::RaycastOBB},         {"RaycastAABB", &PhysicsSystem::RaycastAABB},
    {"RaycastBoxes", &PhysicsSystem::RaycastBoxes},     {"RaycastSpheres", &PhysicsSystem::RaycastSpheres},
    {"RaycastAll", &PhysicsSystem::RaycastAll},
};

class RaycastTest : public PhysicsTest
{
protected:
    // The distance every query answers for the ray, -1 for a miss, in the order of kQueries.
    std::vector<float> Distances(const Vector3& origin, const Vector3& direction, bool skipTriggers = true)
    {
        std::vector<float> distances;
        for (const NamedQuery& query : kQueries)
            distances.push_back((physics.*query.query)(origin, direction, skipTriggers).distance);
        return distances;
    }
};

// Expected values must follow kQueries' order; any answer more than 1e-4 off fails and names the
// first query at fault.
MATCHER_P(DistancesNear, expected, "")
{
    if (arg.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-4f)
        {
            *result_listener << kQueries[i].name << " answers " << arg[i];
            return false;
        }
    return true;
}
} // namespace

TEST_F(RaycastTest, EachQueryFindsItsOwnShapes)
{
    GameObject& box = Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    Sphere("Ball", {0.0f, 0.0f, 5.0f}, 0.5f, true);
    Body("Pillar", {0.0f, 0.0f, -5.0f}, "CapsuleCollider", true);

    // The box's near face is at x = -0.5, 4.5 world units from the origin, although the direction
    // vector is 10 long; the sphere query ignores the box.
    EXPECT_THAT(Distances({-5, 0, 0}, {10, 0, 0}), DistancesNear(std::vector{4.5f, 4.5f, 4.5f, -1.0f, 4.5f}));
    // Only the sphere query and RaycastAll find the ball: its near side is at z = 4.5, 2.5 from
    // the origin.
    EXPECT_THAT(Distances({0, 0, 2}, {0, 0, 10}), DistancesNear(std::vector{-1.0f, -1.0f, -1.0f, 2.5f, 2.5f}));
    // Only RaycastAll finds the capsule, 2.5 along the ray.
    EXPECT_THAT(Distances({0, 0, -2}, {0, 0, -10}), DistancesNear(std::vector{-1.0f, -1.0f, -1.0f, -1.0f, 2.5f}));

    const HitInfo hit = physics.RaycastAABB({-5, 0, 0}, {10, 0, 0}, true);
    EXPECT_EQ(hit.object, &box);
    EXPECT_EQ(hit.point, Vector3(-0.5f, 0.0f, 0.0f));
    const HitInfo miss = physics.RaycastAll({-5, 3, 0}, {10, 0, 0}, true);
    EXPECT_EQ(miss.object, nullptr);
    EXPECT_EQ(miss.distance, -1.0f);
    // A miss gives a null object, distance -1 and a zero point.
    EXPECT_EQ(miss.point, Vector3());
}

TEST_F(RaycastTest, ARayFromInsideABoxAndATurnedBox)
{
    GameObject& box = Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    // From inside: the segment test does not count the box, the box query does, the oriented one hits
    // the far face.
    EXPECT_THAT(Distances({0, 0, 0}, {5, 0, 0}), DistancesNear(std::vector{0.5f, -1.0f, 0.0f, -1.0f, -1.0f}));

    TransformOf(box).SetRotation({0.0f, 45.0f, 0.0f});
    // Turned 45 degrees about y, the box's corner faces the ray at sqrt(0.5) ≈ 0.707 from the
    // centre, so 5 - 0.707 ≈ 4.293.
    const float corner = 5.0f - std::sqrt(0.5f);
    // RaycastAABB and RaycastAll keep answering 4.5, the unrotated face.
    EXPECT_THAT(Distances({-5, 0, 0}, {10, 0, 0}), DistancesNear(std::vector{corner, 4.5f, corner, -1.0f, 4.5f}));
}

TEST_F(RaycastTest, TriggersAreHitUnlessSkipped)
{
    GameObject& zone = Box("Zone", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    ColliderOf(zone).SetTrigger(true);
    GameObject& wall = Box("Wall", {4.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    // The sphere query is left out, as there are no spheres here.
    for (const NamedQuery& query : {kQueries[0], kQueries[1], kQueries[2], kQueries[4]})
    {
        EXPECT_EQ((physics.*query.query)({0, 0, 0}, {10, 0, 0}, false).object, &zone) << query.name;
        EXPECT_EQ((physics.*query.query)({0, 0, 0}, {10, 0, 0}, true).object, &wall) << query.name;
    }
}

TEST_F(RaycastTest, ObjectsOutsideTheSimulationAreNeverHit)
{
    GameObject& box = Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    GameObject& bare = world.Live("Bare", ++lastId);
    bare.EnsureTransform();
    bare.AddComponent("AABBCollider");
    physics.RegisterObject(&bare);
    // Disabling the box's body removes it from every query once the next update delivers the
    // change.
    BodyOf(box).SetEnabled(false);
    messaging.Update();
    // The box with its body disabled and the bare collider without a body are both missed by every
    // query.
    EXPECT_THAT(Distances({-5, 0, 0}, {10, 0, 0}), DistancesNear(std::vector{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}));
}

TEST_F(RaycastTest, AColliderOffsetMovesWhereTheRayMeetsIt)
{
    // Raises each collider by 1 above its object.
    for (GameObject* object : {&Box("Box", {0, 0, 0}, {1, 1, 1}, true), &Sphere("Ball", {0, 0, 20}, 0.5f, true)})
        ColliderOf(*object).SetOffset({0.0f, 1.0f, 0.0f});
    // At y = 1 the ray meets the raised box's face at x = -0.5, 4.5 away.
    EXPECT_THAT(Distances({-5, 1, 0}, {10, 0, 0}), DistancesNear(std::vector{4.5f, 4.5f, 4.5f, -1.0f, 4.5f}));
    // At y = 0 the ray passes under the raised box, whose bottom is now at 0.5.
    EXPECT_THAT(Distances({-5, 0, 0}, {10, 0, 0}), DistancesNear(std::vector{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}));
    EXPECT_THAT(Distances({0, 1, 15}, {0, 0, 10}), DistancesNear(std::vector{-1.0f, -1.0f, -1.0f, 4.5f, 4.5f}));
    // The raised sphere's near side is at z = 19.5 on the line y = 1.
    EXPECT_EQ(physics.RaycastSpheres({0, 1, 15}, {0, 0, 10}, true).point, Vector3(0.0f, 1.0f, 19.5f));
}

TEST(SplashLevelPhysicsTest, TheSplashBodiesFallOntoTheFloorAndComeToRest)
{
    TempFolder scratch;
    ObjectFactory factory(scratch.Folder());
    // A clock with a fixed 1/60 frame that is never paused.
    PhysicsSystem physics(PhysicsClock{[] { return kFrame; }, [] { return false; }});
    MessagingSystem messaging({&physics});
    const std::string assets = std::string(NEKTARU_SOURCE_DIR) + "/Bin/Assets/";
    // Prefabs are loaded before the level so the level can use them.
    for (const std::string& prefab : ListFolderFiles(assets + "Prefabs"))
        factory.LoadPrefabFile(prefab);
    factory.LoadLevelFile(assets + "XML/SplashCalvorn.xml", true);
    messaging.Update();

    const GameObject* floor = factory.FindObject("SplashFloor");
    ASSERT_NE(floor, nullptr);
    // Colliders measure in the object's scaled space: a box's size by the scale, a sphere's radius by scale x.
    const auto halfHeight = [](const GameObject& object) {
        const auto& collider = *object.GetComponent<Collider>();
        const Vector3& scale = object.GetComponent<Transform>()->GetScale();
        return collider.GetType() == ColliderType::Box ? collider.GetSize().y * scale.y * 0.5f
                                                       : collider.GetRadius() * scale.x;
    };
    // The floor's top face, from its centre height and its scaled half-height.
    const float floorTop = floor->GetComponent<Transform>()->GetPosition().y + halfHeight(*floor);
    std::map<const GameObject*, float> startHeights;
    for (const GameObject* object : physics.SimulatedObjects())
        startHeights[object] = object->GetComponent<Transform>()->GetPosition().y;
    // The level is expected to give five simulated objects, the floor among them.
    ASSERT_EQ(startHeights.size(), 5u);

    // 300 frames, five seconds at 1/60.
    for (int frame = 0; frame < 300; ++frame)
    {
        physics.Update();
        messaging.Update();
    }
    for (const GameObject* object : physics.SimulatedObjects())
    {
        if (object == floor)
            continue;
        RigidBody& body = *object->GetComponent<RigidBody>();
        const float bottom = object->GetComponent<Transform>()->GetPosition().y - halfHeight(*object);
        // Each body's bottom must end within 0.02 of the floor's top.
        EXPECT_NEAR(bottom, floorTop, 0.02f) << object->GetName();
        // Each body must be nearly still.
        EXPECT_LT(body.GetVelocity().Length(), 0.2f) << object->GetName();
        // Each body must have started more than 1 above where its bottom ended, so it really fell.
        EXPECT_GT(startHeights[object], bottom + 1.0f) << object->GetName();
    }
}
