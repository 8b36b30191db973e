/*
 * Runs the boss's attacks as a small state machine. Update carries out the attack for the current
 * mode, then runs the double-beam sweep and lets ChangeMode pick the next mode once an attack has
 * finished. A beam attack goes through a pre-charge wait, a charge with telegraph strips, a firing
 * step and a recovery; the ice mode fires volleys on a timer. The level controller escalates the
 * fight from outside by setting enraged, angerPending and mode, and it calls DropBomb. Start runs
 * Reload first, since the steps read the transform and home position that Reload caches.
 */
#include "bossbehaviour.h"

#include "animatorinterface.h"
#include "audiointerface.h"
#include "bosschargedprojectile.h"
#include "bosslevelcontroller.h"
#include "camerascript.h"
#include "colliderinterface.h"
#include "gameservices.h"
#include "meshrendererinterface.h"
#include "objectfactoryinterface.h"
#include "particlesysteminterface.h"
#include "playercontroller.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

#define BOSSBEHAVIOUR_PROPERTIES(PROPERTY, Class) \
    PROPERTY(Class, range_, "range_", "Range") \
    PROPERTY(Class, timeBetweenShots_, "timeBetweenShots_", "TimeBetweenShots") \
    PROPERTY(Class, chargeUpTime_, "chargeUpTime_", "ChargeUpTime")

DEFINE_SCRIPT_PROPERTIES(BossBehaviour, BOSSBEHAVIOUR_PROPERTIES)

namespace
{
constexpr float kSingleHeightDivisor = 1.4f;
constexpr float kSweepHeightDivisor = 1.5f;
// The first beam shrinks the arena test by this many squared units.
constexpr float kRangeShrink = 1100.0f;
constexpr float kShakeTime = 1.5f;
} // namespace

void BossBehaviour::Reload()
{
    transform = owner->GetTransform();
    animator = owner->GetAnimator();
    GameObjectInterface* player = FindObjectFor("BossBehaviour", "Player");
    playerTransform = player ? player->GetTransform() : nullptr;
    playerController = RequiredScript<PlayerController>(player);
    cameraScript = RequiredScript<CameraScript>(FindObjectFor("BossBehaviour", "Camera"));
    iceProjectilePrefab = PrefabId("BossBehaviour", "IceProjectile");
    beamProjectilePrefab = PrefabId("BossBehaviour", "BeamProjectile");
    const GameObjectInterface* telegraphModel = FindPrefabFor("BossBehaviour", "BeamProjectileFeedback");
    // If the telegraph prefab is missing, both its id and the unstopped telegraph length fall back
    // to 0.
    feedbackPrefab = telegraphModel ? telegraphModel->GetID() : 0;
    telegraphLength = telegraphModel ? telegraphModel->GetTransform()->GetScale().z : 0.0f;
    // An empty search keeps the controller found before.
    const auto controllers = gServices.factory->GetObjectsWithScript("BossLevelController");
    if (!controllers.empty())
        levelControllerObject = controllers.front();
    levelController = ScriptOf<BossLevelController>(levelControllerObject);
    // A reloaded boss has only its construction values: its place and tuning are taken again, and its cycle
    // starts over from the angry mode.
    homePosition = transform->GetPosition();
    // The 100 added is slack past the edge. With Range 40 the player stays in the fight up to a
    // squared distance of 1700, about 41.2 units from home.
    rangeSquared = range_ * range_ + 100.0f;
    // A zero here would leave shotTimer at 0 after every volley, so the ice mode would fire a
    // volley every frame.
    if (timeBetweenShots_ == 0.0f)
        timeBetweenShots_ = 1.0f;
    // A zero charge would likewise restart chargeTimer at 0 for each attack, so the beam would
    // fire the moment its pre-charge ended.
    if (chargeUpTime_ == 0.0f)
        chargeUpTime_ = 1.0f;
    preChargeLength = 2.0f;
    recoveryLength = 2.0f;
    phaseLength = 8.0f;
    sweepLength = 1.0f;
    fadeLead = 0.31f;
}

void BossBehaviour::Start()
{
    Reload();
    shotTimer = timeBetweenShots_;
    // The opening charge is longer than later ones: with ChargeUpTime 1 it lasts 2.5 seconds after
    // the 2-second pre-charge, and later charges last 1.
    chargeTimer = chargeUpTime_ * 2.5f;
    mode = 1;
    chargeFresh = true;
    attackDone = recovering = doubleTelegraph = doubleFiring = enraged = tracking = angerPending = side = false;
    preChargeTimer = preChargeLength;
    recoveryTimer = 0.0f;
    phaseTimer = phaseLength;
    sweepTimerA = sweepTimerB = 0.0f;
    feedback = nullptr;
    StopParticles();
}

void BossBehaviour::Update()
{
    // While idle nothing below runs, so every timer, the charge and any sweep in progress hold
    // still until the player comes back in range.
    if (Idle())
    {
        // An enraged boss that loses the player goes back through the angry mode when the player
        // returns: it screams and drops its attack again.
        if (enraged)
        {
            mode = 0;
            angerPending = true;
        }
        return;
    }
    if (playerController && playerController->playerState == PlayerController::kDead)
    {
        // A player back on his feet gets the whole pre-charge and charge, or a whole volley's wait, to move.
        DropAttack();
        preChargeTimer = preChargeLength;
        shotTimer = timeBetweenShots_;
        return;
    }
    switch (mode)
    {
    // The angry mode lasts until ChangeMode's phase timer runs out, which switches to the double
    // beam.
    case 0:
        if (angerPending)
            Anger();
        FacePlayer();
        break;
    case 1: Charge(false); break;
    case 2: Charge(true); break;
    case 3:
        FacePlayer();
        if (shotTimer <= 0.0f)
        {
            IceVolley();
            shotTimer = timeBetweenShots_;
        }
        else
            shotTimer -= gServices.dt;
        break;
    default: break;
    }
    // The sweep runs outside the mode switch, on every frame the boss is neither idle nor waiting
    // out a dead player.
    RunSweep();
    ChangeMode();
}

bool BossBehaviour::Idle() const
{
    // Without a controller the fight has not ended; without a player there is nobody to fight.
    if (levelController && levelController->ended)
        return true;
    if (!playerTransform)
        return true;
    return (playerTransform->GetPosition() - homePosition).LengthSquared() > rangeSquared;
}

void BossBehaviour::Anger()
{
    // Anger ends any attack in hand and turns tracking on, so the beams that follow aim at the
    // player.
    Play("Angry");
    tracking = true;
    angerPending = false;
    DropAttack();
    Sound("sfx_SetScream", 0.1f, homePosition);
}

void BossBehaviour::DropAttack()
{
    attackDone = recovering = doubleTelegraph = doubleFiring = false;
    // The charge goes back to ChargeUpTime, not to the longer opening charge. The pre-charge is
    // left for the caller to reset.
    chargeTimer = chargeUpTime_;
    chargeFresh = true;
    DestroyAndClear(feedback);
    DestroyAndClear(feedbackLeft);
    DestroyAndClear(feedbackRight);
    StopParticles();
}

void BossBehaviour::Charge(bool doubleBeam)
{
    if (preChargeTimer > 0.0f)
    {
        if (tracking)
            FacePlayer();
        preChargeTimer -= gServices.dt;
        return;
    }
    // StartCharge runs once per charge. DropAttack and Recover set chargeFresh, and the first
    // charging frame clears it.
    if (chargeFresh)
        StartCharge(doubleBeam);
    if (chargeTimer > 0.0f)
    {
        // For the last fadeLead seconds of the charge (0.31 with the lengths set in Reload), the
        // strips stop following the boss and the middle strip fades in instead.
        if (chargeTimer >= fadeLead)
            PlaceChargeTelegraphs(doubleBeam);
        else
            FadeIn(feedback);
        chargeFresh = false;
        // Once the timer passes 0, the next frame fires. Fire sets recovering, so from then on the
        // frames go to Recover.
        chargeTimer -= gServices.dt;
    }
    else if (!recovering)
        Fire(doubleBeam);
    else
        Recover();
}

void BossBehaviour::StartCharge(bool doubleBeam)
{
    SpawnTelegraph(feedback, "BeamProjectileFeedback", 0.0f,
                   doubleBeam ? kSweepHeightDivisor : kSingleHeightDivisor);
    if (doubleBeam)
    {
        // doubleTelegraph hands the side strips to RunSweep, which lays them out on its own timers
        // while the charge goes on. side flips on each double attack, so the first side strip
        // alternates between +25 and -25 degrees.
        doubleTelegraph = true;
        sweepTimerA = sweepTimerB = 0.0f;
        side = !side;
    }
    if (tracking || doubleBeam)
        FacePlayer();
    if (ParticleSystemInterface* particles = owner->GetParticleSystem())
        particles->Play();
    Play("Summon");
    Sound("sfx_BossCharging", 0.2f, transform->GetPosition());
}

void BossBehaviour::PlaceChargeTelegraphs(bool doubleBeam)
{
    if (tracking)
        FacePlayer();
    // The strip is re-placed every frame, so while tracking it swings with the boss and is cut to
    // whatever stops the beam on its new line.
    PlaceTelegraph(feedback, 0.0f, kSingleHeightDivisor);
    if (!doubleBeam)
        return;
    // The side strips may not exist yet; PlaceTelegraph skips an empty slot.
    PlaceTelegraph(feedbackLeft, LeftYaw(), kSingleHeightDivisor);
    PlaceTelegraph(feedbackRight, RightYaw(), kSingleHeightDivisor);
}

void BossBehaviour::Fire(bool doubleBeam)
{
    if (doubleBeam)
    {
        // Only the middle beam fires here. Resetting sweepTimerA and setting doubleFiring hand the
        // two side beams to FireSweepBeams.
        FireSideBeam("BeamProjectile0", feedback, 0.0f);
        sweepTimerA = 0.0f;
        doubleFiring = true;
    }
    else
    {
        FireBeam("BeamProjectile", 0.2f, 0.0f, tracking);
        // The first beam goes where the boss faced when the level loaded; from then on it tracks.
        if (!tracking)
        {
            tracking = true;
            // The arena test shrinks with the first beam: with Range 40 the squared limit drops
            // from 1700 to 600, from about 41.2 units to about 24.5.
            rangeSquared -= kRangeShrink;
        }
        Shake(0.5f);
        DestroyAndClear(feedback);
    }
    StopParticles();
    recoveryTimer = recoveryLength;
    recovering = true;
}

void BossBehaviour::Recover()
{
    // When the wait ends, the next charge gets a full pre-charge. attackDone lets ChangeMode pick
    // the next mode later in the same Update.
    recoveryTimer -= gServices.dt;
    if (recoveryTimer > 0.0f)
        return;
    chargeFresh = true;
    attackDone = true;
    chargeTimer = chargeUpTime_;
    preChargeTimer = preChargeLength;
}

void BossBehaviour::RunSweep()
{
    if (doubleTelegraph)
        LayOutSweepTelegraphs();
    if (doubleFiring)
        FireSweepBeams();
}

void BossBehaviour::LayOutSweepTelegraphs()
{
    // With sweepLength 1, the starting side's strip appears once timer A passes 0.5 seconds and
    // the other side's once timer B passes 1 second. Setting timer A to -999 keeps the first strip
    // from spawning again until Fire resets it.
    if (sweepTimerA > sweepLength * 0.5f)
    {
        SpawnTelegraph(feedbackLeft, "BeamProjectileFeedback1", LeftYaw(), kSweepHeightDivisor);
        if (MeshRendererInterface* renderer = RendererOf(feedbackLeft.Get()))
            renderer->SetMaterialName("redalpha1", 0);
        sweepTimerA = -999.0f;
    }
    else
        sweepTimerA += gServices.dt;
    if (sweepTimerB > sweepLength)
    {
        SpawnTelegraph(feedbackRight, "BeamProjectileFeedback2", RightYaw(), kSweepHeightDivisor);
        if (MeshRendererInterface* renderer = RendererOf(feedbackRight.Get()))
            renderer->SetMaterialName("redalpha2", 0);
        doubleTelegraph = false;
        sweepTimerB = 0.0f;
    }
    else
        sweepTimerB += gServices.dt;
}

void BossBehaviour::FireSweepBeams()
{
    // The starting side's telegraph is always feedbackLeft, whichever way side turns it.
    if (sweepTimerA > sweepLength * 0.5f - fadeLead)
        FadeIn(feedbackLeft);
    if (sweepTimerB > sweepLength - fadeLead)
        FadeIn(feedbackRight);
    if (sweepTimerA > sweepLength * 0.5f)
    {
        FireSideBeam("BeamProjectile1", feedbackLeft, LeftYaw());
        sweepTimerA = -999.0f;
    }
    else
        sweepTimerA += gServices.dt;
    if (sweepTimerB > sweepLength)
    {
        FireSideBeam("BeamProjectile2", feedbackRight, RightYaw());
        doubleFiring = false;
        sweepTimerB = 0.0f;
    }
    else
        sweepTimerB += gServices.dt;
}

void BossBehaviour::IceVolley()
{
    ShootIce("IceProjectile", 0.0f);
    // Each side shot veers off by its own random 15 to 30 degrees; the middle shot goes along the
    // boss's facing.
    ShootIce("IceProjectile2", -(15.0f + static_cast<float>(Random()) * 15.0f / kRandomMax));
    ShootIce("IceProjectile3", 15.0f + static_cast<float>(Random()) * 15.0f / kRandomMax);
    Play("Shoot");
    Sound("sfx_BossAttack", 0.2f, transform->GetPosition());
}

void BossBehaviour::ShootIce(const std::string& name, float yawOffset)
{
    GameObjectInterface* shot = InstantiateRegistered(iceProjectilePrefab, name);
    if (!shot)
        return;
    TransformInterface& shotTransform = *shot->GetTransform();
    // Shots start 5 units ahead of the home position along the facing, not from the boss's current
    // place.
    shotTransform.SetPosition(homePosition + transform->GetForward() * 5.0f);
    shotTransform.SetRotation(RotationWithYaw(yawOffset));
    if (ColliderInterface* collider = shot->GetCollider())
    {
        collider->SetTrigger(true);
        collider->SetRadius(collider->GetRadius() * 0.8f);
    }
    // The level controller's cleanup finds the boss's ice shots by this tag.
    shot->SetTag("IceProjectileBoss");
}

void BossBehaviour::ChangeMode()
{
    // While enraged, phaseTimer runs down until an attack finishes, and at 0 the boss switches to
    // the double beam. The ice mode therefore lasts phaseLength (8 seconds), and the angry mode
    // lasts whatever phaseTimer had left.
    if (enraged && !attackDone)
    {
        phaseTimer -= gServices.dt;
        if (phaseTimer <= 0.0f)
        {
            mode = 2;
            phaseTimer = phaseLength;
        }
        return;
    }
    if (!attackDone)
        return;
    mode = enraged ? 3 : 1;
    if (enraged)
        phaseTimer = phaseLength;
    attackDone = recovering = false;
    chargeTimer = chargeUpTime_;
}

void BossBehaviour::DropBomb()
{
    const float r1 = static_cast<float>(Random()) / 16383.5f - 1.0f;
    const float r2 = static_cast<float>(Random()) / 16383.5f - 1.0f;
    // r1 and r2 are never both 0: 16383.5 is no whole number.
    const Vector3 direction = Vector3(r1, 0.0f, r2).Normalized();
    // The random value is scaled into 0 to Range/2 - 3 and then pushed out by 3, so with Range 40
    // a bomb falls 3 to 20 units from home.
    const float distance = 3.0f + static_cast<float>(Random()) / (kRandomMax / (range_ * 0.5f - 3.0f));
    if (levelController)
        levelController->DropBomb(homePosition + direction * distance);
}

void BossBehaviour::FacePlayer()
{
    if (!playerTransform)
        return;
    const Vector3 rotation = transform->GetRotation();
    // Only the yaw changes, aimed from the home position to the player; FacingYaw is also given
    // the current yaw.
    const float yaw = FacingYaw(playerTransform->GetPosition() - homePosition, rotation.y);
    transform->SetRotation({rotation.x, yaw, rotation.z});
}

Vector3 BossBehaviour::RotationWithYaw(float yawOffset) const
{
    return transform->GetRotation() + Vector3(0.0f, yawOffset, 0.0f);
}

void BossBehaviour::PlaceTelegraph(const ObjectRef& telegraph, float yawOffset, float heightDivisor) const
{
    const GameObjectInterface* placedObject = telegraph.Get();
    if (!placedObject)
        return;
    TransformInterface& placed = *placedObject->GetTransform();
    placed.SetRotation(RotationWithYaw(yawOffset));
    // Along its own facing, as its beam will go: a side strip laid along the boss's facing would cross the middle
    // one out in the arena, over a player its beam never reaches. It ends where its beam will be stopped.
    const Vector3 forward = placed.GetForward();
    Vector3 scale = placed.GetScale();
    scale.z =
        1.0f + BossChargedProjectile::StopAlong(homePosition + forward, forward, scale.x * 0.5f, telegraphLength - 1.0f)
                   .distance;
    placed.SetScale(scale);
    // The strip is centred half its length out, so it runs from home to its far end. It is then
    // sunk by its height over the divisor: by 1 for a height of 1.4 with the single-beam divisor.
    Vector3 position = homePosition + forward * (scale.z * 0.5f);
    position.y -= scale.y / heightDivisor;
    placed.SetPosition(position);
}

void BossBehaviour::SpawnTelegraph(ObjectRef& slot, const std::string& name, float yawOffset,
                                   float heightDivisor)
{
    DestroyAndClear(slot);
    slot = InstantiateRegistered(feedbackPrefab, name);
    PlaceTelegraph(slot, yawOffset, heightDivisor);
}

void BossBehaviour::FireBeam(const std::string& name, float volume, float yawOffset, bool turned)
{
    GameObjectInterface* beam = InstantiateRegistered(beamProjectilePrefab, name);
    // The animation and sound play even when the beam cannot be made.
    Play("Melee");
    Sound("sfx_BossChargeAttack", volume, transform->GetPosition());
    if (!beam)
        return;
    // Until its own Start sizes it, the beam has its prefab's full length: shown this frame, it would be drawn
    // through whatever stops it.
    if (MeshRendererInterface* renderer = beam->GetMeshRenderer())
        renderer->SetEnabled(false);
    TransformInterface& beamTransform = *beam->GetTransform();
    if (turned)
        beamTransform.SetRotation(RotationWithYaw(yawOffset));
    const Vector3 along = turned ? beamTransform.GetForward() : transform->GetForward();
    beamTransform.SetPosition(homePosition + along);
    // The beam's Reload reads direction to find where the beam is stopped, so direction has to be
    // set here, before the beam starts.
    if (auto* projectile = ScriptOf<BossChargedProjectile>(beam))
        projectile->direction = along;
    else
        reportOnce("BossBehaviour: the beam has no BossChargedProjectile script");
}

void BossBehaviour::FireSideBeam(const std::string& name, ObjectRef& telegraph, float yawOffset)
{
    FireBeam(name, 0.4f, yawOffset, true);
    Shake(0.2f);
    DestroyAndClear(telegraph);
}

void BossBehaviour::FadeIn(const ObjectRef& telegraph) const
{
    if (MeshRendererInterface* renderer = RendererOf(telegraph.Get()))
        renderer->SetAlpha(renderer->GetAlpha() * 2.0f);
}

void BossBehaviour::Shake(float strength) const
{
    if (cameraScript)
        cameraScript->Shake(kShakeTime, strength);
}

void BossBehaviour::Play(const std::string& state) const
{
    if (animator)
        animator->Play(state);
}

void BossBehaviour::Sound(const std::string& name, float volume, const Vector3& position) const
{
    gServices.audio->PlayOneShot(name, volume, position);
}

void BossBehaviour::StopParticles() const
{
    if (ParticleSystemInterface* particles = owner->GetParticleSystem())
        particles->Stop();
}
