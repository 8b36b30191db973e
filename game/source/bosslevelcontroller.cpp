/*
 * Runs the boss level around the switches that the boss's beams break. It sorts the scene's
 * objects into lists by tag and name, then counts broken switches each frame and escalates the
 * fight for every new break. Each break enrages the boss and rains bombs; from the second break
 * on, a floor group also shakes away and stampeders come from the portals. When every switch is
 * broken, or the skip keys are pressed, it fades out, clears the arena and moves the cutscene
 * triggers onto the player. Start runs Reload first, since the lists and prefab ids come from
 * there.
 */
#include "bosslevelcontroller.h"

#include <algorithm>
#include <string_view>

#include "bossbehaviour.h"
#include "bossswitch.h"
#include "chargingenemy.h"
#include "destroyafterseconds.h"
#include "fadeinfadeout.h"
#include "gameservices.h"
#include "inputinterface.h"
#include "objectfactoryinterface.h"
#include "playercontroller.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
constexpr std::uint16_t kCtrlKey = 17;
constexpr std::uint16_t kBackspaceKey = 8;
constexpr std::string_view kFloorNames[] = {"floor_1", "floor_2", "floor_3", "floor_4"};
} // namespace

void BossLevelController::Reload()
{
    // The lists are rebuilt from scratch. bossObject, playerObject and doorObject are only
    // overwritten, so one that is not found keeps its earlier object.
    switches.clear();
    bombs.clear();
    for (auto& group : floorGroups)
        group.clear();
    arrows.clear();
    portals.clear();
    for (GameObjectInterface* object : gServices.factory->GetAllObjects())
        Sort(object);
    // This lets a reload in mid-fight pick up the breaks already made; Start then sets the count
    // back to zero.
    CountPastBreaks();
    bombPrefab = PrefabId("BossLevelController", "PuzzleBomb");
    burstPrefab = PrefabId("BossLevelController", "Green Burst");
    stampederPrefab = PrefabId("BossLevelController", "Bone Stampeder Custom");
    RequiredScript<BossBehaviour>(bossObject);
    RequiredScript<PlayerController>(playerObject);
}

// Into the first group that matches, in this order.
void BossLevelController::Sort(GameObjectInterface* object)
{
    const std::string& tag = object->GetTag();
    const std::string name = object->GetName();
    // Switches are tested first, so a switch whose tag also names the boss or player goes only
    // into switches.
    if (Contains(tag, "BossSwitch"))
    {
        // Counted only with its script: without one it could never break and the fight never end.
        if (RequiredScript<BossSwitch>(object))
            switches.push_back(object);
        return;
    }
    if (Contains(tag, "FinalBoss"))
        bossObject = object;
    else if (Contains(tag, "Player"))
        playerObject = object;
    else if (Contains(tag, "BossDoor"))
        doorObject = object;
    else if (Contains(name, "Arrow"))
        arrows.push_back(object);
    else
    {
        // A name matching several floor patterns goes into the first group in order.
        for (std::size_t group = 0; group < floorGroups.size(); ++group)
            if (Contains(name, kFloorNames[group]))
            {
                floorGroups[group].push_back(object);
                return;
            }
        if (Contains(tag, "portal"))
            portals.push_back(object);
        else if (Contains(tag, "BossBomb"))
            bombs.push_back(object);
    }
}

void BossLevelController::CountPastBreaks()
{
    brokenCount = static_cast<std::int32_t>(std::ranges::count_if(
        switches, [](const GameObjectInterface* object) { return BossSwitch::LooksBroken(*object); }));
    spawning = brokenCount > 1;
    // A floor group still there shakes on; its shake starts over.
    const std::size_t group = static_cast<std::size_t>(brokenCount - 2);
    floorShaking =
        brokenCount > 1 && group < floorGroups.size() &&
        std::ranges::any_of(floorGroups[group], [](const GameObjectInterface* object) { return object->IsActive(); });
    // With no switches at all, 0 equals the empty size and the fight counts as ended at once.
    ended = bossSkip || static_cast<std::size_t>(brokenCount) == switches.size();
    // The special trigger removes itself once it has run its shot: it was placed.
    triggersPlaced = ended && !FindObjectNamed("Special Cutscene Trigger");
}

void BossLevelController::Start()
{
    Reload();
    // These values replace what Reload's count set, so the first Update escalates once for each
    // switch that is already broken.
    ended = bombRainPending = floorShaking = spawning = triggersPlaced = false;
    endTimer = floorShakeTimer = spawnTimer = 0.0f;
    brokenCount = 0;
    floorShakeTime = 5.0f;
    spawnInterval = 0.5f;
    // Portals and arrows stay hidden until the second break opens them.
    for (GameObjectInterface* object : portals)
        object->SetActive(false);
    for (GameObjectInterface* object : arrows)
        object->SetActive(false);
}

void BossLevelController::Update()
{
    // A dead player pauses the whole level: no counting, spawning, floor shake or ending.
    if (PlayerController* player = Player(); player && player->playerState == PlayerController::kDead)
        return;
    InputInterface& input = *gServices.input;
    if (input.IsKeyPressed(kCtrlKey) && input.IsKeyTriggered(kBackspaceKey))
        bossSkip = true;
    // This check runs every frame; after the end, RunEnd keeps running to time the triggers.
    if (CountBroken() == switches.size() || bossSkip)
        RunEnd();
    // The cleanup has cleared the arena for the last scene: nothing new comes into it.
    if (!ended)
    {
        SpawnInTime();
        if (bombRainPending)
            RainBombs();
    }
    if (floorShaking)
        ShakeFloor();
}

void BossLevelController::SpawnInTime()
{
    if (!spawning)
        return;
    spawnTimer += gServices.dt;
    // The time left over past the interval is dropped, so stampeders come a little less often than
    // one every half second.
    if (spawnTimer > spawnInterval)
    {
        SpawnStampeder();
        spawnTimer = 0.0f;
    }
}

// Every switch that broke since the last count escalates the fight, one break after the other.
std::size_t BossLevelController::CountBroken()
{
    std::int32_t count = 0;
    for (GameObjectInterface* object : switches)
    {
        const auto* bossSwitch = ScriptOf<BossSwitch>(object);
        // The count goes up only for broken switches. Each time it passes brokenCount, Escalate
        // raises brokenCount, so with 1 counted and two new breaks this frame, Escalate runs for 2
        // and then for 3.
        if (bossSwitch && bossSwitch->broken && ++count > brokenCount)
            Escalate(count);
    }
    return static_cast<std::size_t>(count);
}

void BossLevelController::Escalate(std::int32_t count)
{
    // Several breaks in one frame still give one bomb rain, since RainBombs runs once and clears
    // the flag.
    bombRainPending = true;
    brokenCount = count;
    if (BossBehaviour* boss = Boss())
    {
        boss->enraged = true;
        boss->angerPending = true;
        boss->mode = 0;
    }
    // The first break only enrages the boss. Each later break also shakes the next floor group and
    // restarts its shake.
    if (count <= 1)
        return;
    floorShaking = true;
    floorShakeTimer = 0.0f;
    // Portals open only once, on the first break that reaches here.
    if (!spawning)
    {
        OpenPortals();
        spawning = true;
    }
}

void BossLevelController::RunEnd()
{
    // The fade, the ended flag the boss reads to stop fighting, and the cleanup happen once.
    if (!ended)
    {
        StartFadeOut();
        ended = true;
        CleanUp();
    }
    endTimer += gServices.dt;
    // The triggers wait one second; triggersPlaced keeps them from being moved again.
    if (endTimer >= 1.0f && !triggersPlaced)
    {
        PlaceTriggers();
        triggersPlaced = true;
    }
}

void BossLevelController::StartFadeOut()
{
    auto* fade = RequiredScript<FadeInFadeOut>(FindObjectFor("BossLevelController", "FadeLogic"));
    if (!fade)
        return;
    fade->fadingIn = false;
    fade->fadingOut = true;
    fade->timer = fade->duration;
}

void BossLevelController::CleanUp()
{
    ObjectFactoryInterface& factory = *gServices.factory;
    for (GameObjectInterface* object : factory.GetAllObjects())
    {
        const std::string name = object->GetName();
        // Bombs and stampeders are found by the names given when they were made, and ice shots by
        // their tag.
        if (Contains(name, "Bomb") || Contains(name, "Stampeder") ||
            Contains(object->GetTag(), "IceProjectileBoss"))
            factory.Destroy(object);
    }
    bombs.clear();
}

void BossLevelController::PlaceTriggers()
{
    if (!playerObject)
        return;
    const Vector3 position = playerObject->GetTransform()->GetPosition();
    // Both triggers go onto the player's position; a trigger that is not found is skipped.
    for (const char* name : {"Special Cutscene Trigger", "Final Cutscene Trigger"})
        if (GameObjectInterface* trigger = FindObjectFor("BossLevelController", name))
            trigger->GetTransform()->SetPosition(position);
}

void BossLevelController::SpawnStampeder()
{
    if (portals.empty())
    {
        reportOnce("BossLevelController: no portal to release stampeders from");
        return;
    }
    // Picks a portal by Random() / 3 modulo the count: with 5 portals, a Random() of 7 gives 7 / 3
    // = 2, so portal 2.
    const GameObjectInterface& portal = *portals[static_cast<std::size_t>(Random() / 3) % portals.size()];
    GameObjectInterface* stampeder = InstantiateRegistered(stampederPrefab, "Stampeder");
    if (!stampeder)
        return;
    TransformInterface& transform = *stampeder->GetTransform();
    transform.SetPosition(portal.GetTransform()->GetPosition());
    transform.SetRotation(transform.GetRotation() + Vector3(0.0f, 90.0f, 0.0f));
    if (auto* enemy = ScriptOf<ChargingEnemy>(stampeder))
    {
        // Each stampeder is given a very long respawn wait and, below, a 6-second
        // DestroyAfterSeconds timer.
        enemy->chargingDist_ = 90.0f;
        enemy->chargingSpeed_ = 20.0f;
        enemy->maxTimer = 20.0f;
        enemy->timeTillRespawn_ = 99999.0f;
    }
    else
        reportOnce("BossLevelController: the stampeder has no ChargingEnemy script");
    if (auto* timed = ScriptOf<DestroyAfterSeconds>(stampeder))
        timed->timer = 6.0f;
    else
        reportOnce("BossLevelController: the stampeder has no DestroyAfterSeconds script");
}

void BossLevelController::RainBombs()
{
    if (BossBehaviour* boss = Boss())
    {
        for (int bomb = 0; bomb < 3; ++bomb)
            boss->DropBomb();
        // Each rain also shortens the wait between ice volleys by a tenth: 1 second becomes 0.9,
        // then 0.81.
        boss->timeBetweenShots_ *= 0.9f;
    }
    bombRainPending = false;
}

// The second break shakes floor_1 away, the fifth floor_4; later breaks find no floor left.
void BossLevelController::ShakeFloor()
{
    const std::size_t group = static_cast<std::size_t>(brokenCount - 2);
    // From brokenCount 6 on there is no group left, and the shake simply stops.
    if (brokenCount < 2 || group >= floorGroups.size())
    {
        floorShaking = false;
        return;
    }
    // After floorShakeTime (5 seconds) the group is deactivated. Until then each piece gets a
    // fresh random tilt every frame, with its yaw set to 0.
    if (floorShakeTimer > floorShakeTime)
    {
        for (GameObjectInterface* object : floorGroups[group])
            object->SetActive(false);
        floorShaking = false;
        return;
    }
    floorShakeTimer += gServices.dt;
    for (GameObjectInterface* object : floorGroups[group])
    {
        const float b = static_cast<float>(Random()) / 3276.7f - 5.0f;
        const float a = static_cast<float>(Random()) / 3276.7f - 5.0f;
        object->GetTransform()->SetRotation({a, 0.0f, b});
    }
}

void BossLevelController::OpenPortals()
{
    for (GameObjectInterface* portal : portals)
    {
        portal->SetActive(true);
        if (GameObjectInterface* burst = SpawnBurst())
            burst->GetTransform()->SetPosition(portal->GetTransform()->GetPosition());
    }
    for (GameObjectInterface* arrow : arrows)
    {
        arrow->SetActive(true);
        // An arrow's burst stays where the prefab puts it; only the portals' bursts are moved.
        SpawnBurst();
    }
}

void BossLevelController::DropBomb(const Vector3& point)
{
    GameObjectInterface* bomb = InstantiateRegistered(bombPrefab, "Bomb");
    if (bomb)
    {
        // The added BossBomb tag lets Sort put the bomb back into bombs after a reload.
        bomb->SetTag(bomb->GetTag() + "BossBomb");
        bomb->GetTransform()->SetPosition(point);
        bombs.push_back(bomb);
    }
    // The burst marks the point even when the bomb could not be made.
    if (GameObjectInterface* burst = SpawnBurst())
        burst->GetTransform()->SetPosition(point);
}

GameObjectInterface* BossLevelController::SpawnBurst() const
{
    return InstantiateRegistered(burstPrefab, "Green Burst");
}

BossBehaviour* BossLevelController::Boss()
{
    return ScriptOf<BossBehaviour>(bossObject);
}

PlayerController* BossLevelController::Player()
{
    return ScriptOf<PlayerController>(playerObject);
}
