/*
 * Drives the player character each frame as a state machine. Update first reads input, which may
 * change the state or start a jump, blink or attack. It then runs the current state's step, writes
 * the horizontal velocity to the rigid body, recharges blink charges and counts down the attack
 * cooldown. Ground contact comes from collision callbacks that set grounded and return the player
 * to idle. The action states (blinking, attacking, dead) shut out input until their own timers end
 * them. Damage always passes through the dead state, which either respawns the player or, with no
 * health left, shows game over and waits for a confirm to reload the level.
 */
#include "playercontroller.h"

#include <algorithm>
#include <cmath>

#include "animatorinterface.h"
#include "audiointerface.h"
#include "audiosourceinterface.h"
#include "camerascript.h"
#include "checkpoint.h"
#include "colliderinterface.h"
#include "crumblingfloor.h"
#include "destroyafterseconds.h"
#include "fadeinfadeout.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "inputinterface.h"
#include "lightinterface.h"
#include "meshrendererinterface.h"
#include "objectfactoryinterface.h"
#include "physicsinterface.h"
#include "playerpref.h"
#include "playerstats.h"
#include "rigidbodyinterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
constexpr float kMaxVerticalSpeed = 20.0f;
// Jump's upward speed is sqrt(19.62) × kJumpFactor / mass, about 4.43 × 2.83 ≈ 12.55 for a body of
// mass 1.
constexpr float kTwiceGravity = 19.62f;
constexpr float kJumpVolume = 0.02f;
// In the air, speed builds at half the ground rate, so the 0.4 s ramp takes 0.8 s.
constexpr float kMidairRate = 0.5f;
// Each Accelerate keeps 30% of the deceleration timer and each grounded idle step keeps 30% of the
// acceleration timer, so switching between moving and stopping starts nearly fresh.
constexpr float kKeepAccel = 0.3f;
// A landing shorter than this many seconds away plays "Land".
constexpr float kLandingSeconds = 1.5f;
// Only a contact normal within this of straight up counts as floor, so slopes and walls never
// ground the player.
constexpr float kGroundTolerance = 1e-6f;
constexpr float kRestLength = 1e-6f;
constexpr std::uint32_t kAxisSideways = 0;
constexpr std::uint32_t kAxisForward = 1;
constexpr std::uint32_t kAxisJump = 2;
constexpr std::uint32_t kAxisAttack = 4;
constexpr std::uint16_t kShiftKey = 0x10;
constexpr std::uint32_t kButtonB = 0x2000;
const Vector3 kUp{0.0f, 1.0f, 0.0f};
// Helper instances wait here, far below the level, until they are shown.
const Vector3 kParked{0.0f, -1000.0f, 0.0f};
// Indexed by PlayerState, so the order must follow the enum.
const char* const kStateNames[] = {"IDLE",     "MOVING",  "MIDAIR",   "BLINKING", "ATTACKING",
                                   "AIMING",   "PULLING", "THROWING", "STUNNED",  "DEAD"};

GameObjectInterface* FindRequiredPrefab(const std::string& name)
{
    return FindPrefabFor("PlayerController", name);
}

// The vector on the ground plane, of length 1 (zero when it has none).
Vector3 Flat(Vector3 vector)
{
    vector.y = 0.0f;
    const float length = vector.Length();
    return length > kRestLength ? vector / length : Vector3{};
}

bool IsGroundNormal(const Vector3& normal)
{
    return std::fabs(normal.x) <= kGroundTolerance && std::fabs(normal.y - 1.0f) <= kGroundTolerance &&
           std::fabs(normal.z) <= kGroundTolerance;
}

bool IsGround(const GameObjectInterface* object)
{
    // A raycast that hits nothing passes null here and is not ground.
    return object && object->GetTag() == "Ground";
}

// The actions.
constexpr float kActionVolume = 0.02f;
constexpr float kHurtVolume = 0.05f;
constexpr float kTrueDeathVolume = 0.2f;
constexpr float kRespawnVolume = 0.1f;
constexpr float kBlinkShakeSeconds = 0.15f;
constexpr float kBlinkShakeStrength = 0.3f;
constexpr float kHitShakeSeconds = 0.2f;
constexpr float kHitShakeStrength = 0.8f;
constexpr float kBlinkEffectSeconds = 0.26f;
constexpr float kRespawnEffectSeconds = 3.0f;
// The light the player carries, as it is between blinks.
constexpr float kLightRange = 5.0f;
constexpr float kLightIntensity = 1.0f;
constexpr float kLastStepLonger = 1.5f;
constexpr float kMeleeReach = 1.5f;
constexpr float kSlashLean = 45.0f;
constexpr float kLungeGrowth = 0.1f;
// A drop deeper than this below the player's feet ends a lunge at its edge.
constexpr float kLedgeDepth = 0.5f;
// Something solid this close in front of the player stops a lunge.
constexpr float kLungeClearance = 0.05f;

ObjectId IdOf(const GameObjectInterface* prefab)
{
    return prefab ? prefab->GetID() : 0;
}
} // namespace

void PlayerController::Reload()
{
    // Start runs this first, so every later step can rely on the component pointers; the assert
    // reports a player missing its rigid body or collider.
    rigidBody = owner->GetRigidBody();
    transform = owner->GetTransform();
    collider = owner->GetCollider();
    audioSource = owner->GetAudioSource();
    animator = owner->GetAnimator();
    stateNames.assign(std::begin(kStateNames), std::end(kStateNames));
    ASSERT(rigidBody && collider, "PlayerController: the player has no rigid body or no collider");
    velocityLock = false;
    // Cleared so that ShowGameOver can run once more after a reload.
    gameOverShown = false;
    FindPartners();
    FindPrefabs();
    // The instances parked before a reload are taken back, not made again.
    rangeIndicator = NearestObjectNamed("Range Indicator", kParked);
    stunEffect = NearestObjectNamed("Stun Effect", kParked);
    // A reloaded instance holds only its construction values: what Start read from the level is read again. A
    // body held static (dead in a pit) does not tell its mass; the respawn then leaves the mass as it is.
    if (rigidBody && !rigidBody->IsStatic())
        savedMass = rigidBody->GetMass();
    // With an activated checkpoint the player respawns at its point; otherwise at the position
    // held when this runs, which is the level's start when called from Start.
    respawnPoint = checkPoint && checkPoint->activated ? checkPoint->RespawnPoint() : transform->GetPosition();
}

void PlayerController::FindPartners()
{
    cameraObject = FindObjectFor("PlayerController", "Camera");
    cameraScript = RequiredScript<CameraScript>(cameraObject);
    checkPointObject = FindObjectNamed("CheckPoint");
    checkPoint = ScriptOf<CheckPoint>(checkPointObject);
    meleePrefab = FindRequiredPrefab("Melee");
    stats = RequiredScript<PlayerStats>(owner);
}

void PlayerController::Start()
{
    Reload();
    // Half the scaled collider height: a height of 2 at scale 1 gives (0, 1, 0). BlinkReach
    // subtracts it to cast its ray half a height below the position.
    halfHeightOffset = {0.0f, collider ? collider->GetHeight() * transform->GetScale().y * 0.5f : 0.0f, 0.0f};
    // Starting midair lets the player fall until OnCollisionStay finds ground and sets idle.
    playerState = kMidair;
    comboIndex = 1;
    attackDuration = kAttackDuration;
    attackTimer = kAttackDuration;
    accelTimer = 0.0f;
    grounded = false;
    blinkRechargeTimer = kBlinkRechargeTime;
    maxSpeed = kWalkSpeed;
    if (rigidBody)
        rigidBody->SetGravityScale(kGravityScale);
    // Only made when Reload found no parked instance already in the level, so a reload does not
    // add a second one.
    if (!rangeIndicator)
        rangeIndicator = ParkedInstance(FindRequiredPrefab("Range Indicator"));
    if (!stunEffect)
        stunEffect = ParkedInstance(stunEffectPrefab);
    if (MeshRendererInterface* renderer = RendererOf(rangeIndicator.Get()))
        renderer->SetMaterialName("Range Indicator", 0);
}

void PlayerController::FindPrefabs()
{
    meleeFeedbackPrefab = FindRequiredPrefab("Melee Feedback");
    blinkStartPrefab = FindRequiredPrefab("Blink Start");
    blinkEndPrefab = FindRequiredPrefab("Blink End");
    pushEffectPrefab = FindRequiredPrefab("Push Effect");
    pullEffectPrefab = FindRequiredPrefab("Pull Effect");
    stunEffectPrefab = FindRequiredPrefab("Stun Effect");
}

GameObjectInterface* PlayerController::ParkedInstance(const GameObjectInterface* prefab)
{
    return prefab ? InstantiateAt(prefab->GetID(), prefab->GetName(), kParked) : nullptr;
}

void PlayerController::Update()
{
    ReadInput();
    // Aiming, pulling, throwing and stunned have no step here; in those states only the velocity
    // write and the timers run.
    switch (playerState)
    {
    case kIdle: UpdateIdle(); break;
    case kMoving: UpdateMoving(); break;
    case kMidair: UpdateMidair(); break;
    case kBlinking: UpdateBlinking(); break;
    case kAttacking: UpdateAttacking(); break;
    case kDead: UpdateDead(); break;
    default: break;
    }
    // Runs after the state step, so a speed computed this frame reaches the body in the same
    // frame.
    WriteVelocity();
    RechargeBlink();
    // The cooldown keeps falling below zero; ReadInput allows an attack only once it is negative.
    if (attackCooldown >= 0.0f)
        attackCooldown -= gServices.dt;
}

void PlayerController::ReadInput()
{
    // In action states the previous move direction and velocity lock stay untouched, so the stick
    // cannot steer a blink or a death.
    if (playerState == kBlinking || playerState == kAttacking || playerState == kDead || busy)
        return;
    // The velocity lock lasts one frame: Jump sets it, and it is cleared here on the next frame so
    // WriteVelocity resumes.
    velocityLock = false;
    hasInput = false;
    moveDirection = {};
    InputInterface& input = *gServices.input;
    ReadMovement();
    // A jump needs the ground and a state other than midair; the early return keeps a blink or
    // attack from starting in the same frame.
    if (grounded && playerState != kMidair && input.GetAxis(kAxisJump) != 0.0f)
    {
        Jump();
        return;
    }
    // Blink wins when both are pressed; an attack also needs the melee unlock and an expired
    // cooldown.
    if (stats && PlayerStats::GetCurrBlinkCharges() != 0 &&
        (input.IsKeyTriggered(kShiftKey) || input.IsButtonTriggered(kButtonB)))
        Blink();
    else if (PlayerPref::GetInt("unlockedMelee") != 0 && attackCooldown < 0.0f &&
             (input.IsMousePressed(0) || input.GetAxis(kAxisAttack) != 0.0f))
        Attack();
}

void PlayerController::ReadMovement()
{
    InputInterface& input = *gServices.input;
    const float sideways = input.GetAxis(kAxisSideways);
    const float ahead = input.GetAxis(kAxisForward);
    // With no axis input the direction stays as ReadInput cleared it, and the state is left for
    // UpdateMoving to end.
    if ((sideways == 0.0f && ahead == 0.0f) || !cameraObject)
        return;
    const TransformInterface& view = *cameraObject->GetTransform();
    hasInput = true;
    // Camera forward and right are flattened first, so the view's pitch does not shorten the move.
    Vector3 direction = Flat(view.GetForward()) * ahead - Flat(view.GetRight()) * sideways;
    direction.y = 0.0f;
    // Only lengths over 1 are cut: a full diagonal (1, 1) of length 1.41 becomes 1, while a
    // half-tilted stick keeps its shorter vector and moves slower.
    if (direction.Length() > 1.0f)
        direction = direction.Normalized();
    moveDirection = direction;
    // Midair keeps its state, so steering in the air does not end the fall.
    if (playerState != kMidair)
        playerState = kMoving;
    // Facing by the engine's convention for rotations set by scripts.
    transform->SetRotation({0.0f, std::atan2(direction.z, direction.x) * 180.0f / kPi - 90.0f, 0.0f});
    // A full stick on both axes gives √2 × 1.5 ≈ 2.12; UpdateMoving applies it to the "Run" state.
    runAnimSpeed = std::sqrt(sideways * sideways + ahead * ahead) * 1.5f;
}

void PlayerController::Accelerate(float rate)
{
    decelTimer *= kKeepAccel;
    // Example at 60 frames a second and rate 1: twelve frames bring the timer to 0.2 of the 0.4
    // ramp, so the speed is half of maxSpeed, 7 when walking.
    accelTimer = std::clamp(accelTimer + gServices.dt * rate, 0.0f, kAccelerationTime);
    currentSpeed = std::clamp(accelTimer / kAccelerationTime * maxSpeed, 0.0f, maxSpeed);
}

void PlayerController::UpdateIdle()
{
    maxSpeed = kWalkSpeed;
    PlayOnce("Idle");
    // Only on the ground does the player slow down; an idle player still in the air keeps its
    // speed.
    if (!grounded)
        return;
    accelTimer *= kKeepAccel;
    decelTimer = std::clamp(decelTimer + gServices.dt, 0.0f, kDecelerationTime);
    // Example: 0.1 s into the 0.2 s deceleration the speed is (1 − 0.5) × 14 = 7.
    currentSpeed = std::clamp((1.0f - decelTimer / kDecelerationTime) * maxSpeed, 0.0f, maxSpeed);
}

void PlayerController::UpdateMoving()
{
    // A busy player drops straight to idle at zero speed instead of decelerating.
    if (busy)
    {
        playerState = kIdle;
        currentSpeed = 0.0f;
        return;
    }
    // Releasing input hands over to UpdateIdle from the next frame, which decelerates.
    if (hasInput)
        Accelerate(1.0f);
    else
        playerState = kIdle;
    if (animator)
        animator->SetStateSpeed("Run", runAnimSpeed);
    // The run animation and footsteps play only on the ground; the run state's speed is set either
    // way.
    if (!grounded)
        return;
    PlayOnce("Run");
    if (audioSource)
    {
        audioSource->SetClip("sfx_footsteps");
        audioSource->Play();
    }
}

void PlayerController::UpdateMidair()
{
    // In the air the top speed drops to kAirSpeed; OnCollisionStay restores the walk speed on
    // landing.
    maxSpeed = kAirSpeed;
    Accelerate(kMidairRate);
    const std::string current = CurrentAnimation();
    // A jump or landing animation is never cut off here.
    if (current != "Jump" && current != "Land")
    {
        if (current == "Idle")
            PlayOnce("Land");
        else if (!grounded)
            PlayOnce("Midair");
    }
    LandWhenNearGround();
}

void PlayerController::LandWhenNearGround()
{
    const float fall = Velocity().y;
    // Only while falling; rising or still bodies return at once.
    if (!(fall < 0.0f) || !collider)
        return;
    const Vector3 down{0.0f, -(collider->GetRadius() + collider->GetHeight() * 0.5f), 0.0f};
    // The ray reaches the collider's radius plus half its height below the position.
    const HitInfo hit = gServices.physics->RaycastAABB(transform->GetPosition(), down, true);
    // hit.distance / fall estimates the seconds until touchdown: 3 units at a fall of −4 gives
    // 0.75 s, under 1.5, so "Land" plays.
    if (IsGround(hit.object) && CurrentAnimation() != "Land" && std::fabs(hit.distance / fall) < kLandingSeconds)
        PlayOnce("Land");
}

void PlayerController::WriteVelocity()
{
    if (playerState == kDead || velocityLock || !rigidBody)
        return;
    // The body keeps its own vertical speed, clamped to ±20; only the horizontal speed comes from
    // this script.
    const float vertical = std::clamp(Velocity().y, -kMaxVerticalSpeed, kMaxVerticalSpeed);
    const Vector3 velocity{currentSpeed * moveDirection.x, vertical, currentSpeed * moveDirection.z};
    if (velocity.HasNaN())
    {
        ASSERT(false, "PlayerController: the velocity is not a number; the body keeps its own");
        return;
    }
    rigidBody->SetVelocity(velocity);
}

void PlayerController::RechargeBlink()
{
    // Without stats, or with every charge full, the timer stands still.
    if (!stats || PlayerStats::GetCurrBlinkCharges() >= PlayerStats::GetMaxBlinkCharges())
        return;
    blinkRechargeTimer -= gServices.dt;
    // One charge per 3 s while below the maximum; the timer restarts after each charge.
    if (blinkRechargeTimer < 0.0f)
    {
        stats->AddBlinkCharge();
        blinkRechargeTimer = kBlinkRechargeTime;
    }
}

void PlayerController::OnCollisionStay(GameObjectInterface* other, ContactData contact)
{
    // The grounded check makes this run once per landing, not on every frame of contact.
    if (!IsGround(other) || !IsGroundNormal(contact.normal) || grounded)
        return;
    maxSpeed = kWalkSpeed;
    grounded = true;
    // An action ends by its own timer, which also frees the input: ended here, it would leave the player held.
    if (playerState != kDead && playerState != kBlinking && playerState != kAttacking)
        playerState = kIdle;
}

void PlayerController::OnCollisionExit(GameObjectInterface* other)
{
    if (IsGround(other))
        grounded = false;
}

void PlayerController::OnTriggerStay(GameObjectInterface* other)
{
    OnCollisionExit(other);
}

void PlayerController::Jump()
{
    playerState = kMidair;
    if (rigidBody)
    {
        const Vector3 velocity = Velocity();
        // From rest there is no direction to keep: straight up.
        const Vector3 kept = velocity.Length() < kRestLength ? Vector3{} : velocity.Normalized();
        // The kept part is at most a unit vector, so the old motion only tilts the jump while the
        // upward part dominates: about 12.55 for mass 1, less for heavier bodies.
        rigidBody->SetVelocity(kept + kUp * (std::sqrt(kTwiceGravity) * kJumpFactor / rigidBody->GetMass()));
    }
    gServices.audio->PlayOneShot("sfx_jump", kJumpVolume, transform->GetPosition());
    if (animator)
        animator->Play("Jump");
    // Keeps this frame's WriteVelocity from overwriting the jump velocity.
    velocityLock = true;
}

void PlayerController::PlayOnce(const std::string& state) const
{
    if (animator && animator->GetCurrentState() != state)
        animator->Play(state);
}

std::string PlayerController::CurrentAnimation() const
{
    return animator ? animator->GetCurrentState() : std::string();
}

Vector3 PlayerController::Velocity() const
{
    return rigidBody ? rigidBody->GetVelocity() : Vector3{};
}

// The actions: blink, melee attack, damage, death and respawn.

void PlayerController::Blink()
{
    // A locked blink costs nothing, because the charge is spent only after this check.
    if (PlayerPref::GetInt("unlockedBlink") == 0)
        return;
    playerState = kBlinking;
    blinkTimer = kBlinkDuration;
    // Busy stops ReadInput from starting anything until UpdateBlinking ends the blink.
    busy = true;
    SpendBlinkCharge();
    // A player standing still blinks along its facing.
    const Vector3 direction = moveDirection != Vector3{} ? moveDirection : transform->GetForward();
    const Vector3 position = transform->GetPosition();
    // The target is fixed now; UpdateBlinking moves the player there once blinkTimer runs out,
    // with the body hidden in between.
    blinkTarget = position + direction * BlinkReach(position, direction);
    ShowBody(false);
    gServices.audio->PlayOneShot("sfx_PlayerDash_3", kActionVolume, position);
    if (cameraScript)
        cameraScript->Shake(kBlinkShakeSeconds, kBlinkShakeStrength);
    gServices.input->SetVibration(0.4f, 0.4f, 0.3f);
    DestroyAfterSeconds::Spawn(IdOf(blinkStartPrefab), "Blink Start", blinkTarget, kBlinkEffectSeconds);
}

void PlayerController::SpendBlinkCharge() const
{
    const int charges = PlayerStats::GetCurrBlinkCharges();
    // Zero or negative charges change nothing.
    if (charges <= 0)
        return;
    // The count is stored in PlayerPref; the stats display hides the spent scarab at that index.
    PlayerPref::SetInt("currBlinkCharges", charges - 1);
    if (stats)
        stats->ShowScarab(charges - 1, false);
}

float PlayerController::BlinkReach(const Vector3& position, const Vector3& direction) const
{
    // The ray is cast from half a height below the position, as far as a full blink.
    const HitInfo hit =
        gServices.physics->RaycastOBB(position - halfHeightOffset, direction * kBlinkDistance, true);
    // Stops one collider radius before what is in the way; nearer than that the player stays.
    const float margin = collider ? collider->GetRadius() * transform->GetScale().x : 0.0f;
    float distance = kBlinkDistance;
    // Example with a margin of 0.5: a wall 4 away gives 3.5, a wall 6.2 away gives 5.7, no hit or
    // a wall beyond 6.5 gives 6, and a wall 0.8 away gives 0.3, under the margin, so 0.
    if (hit.object && hit.distance < kBlinkDistance + margin)
        distance = hit.distance - margin;
    return distance < margin ? 0.0f : distance;
}

void PlayerController::UpdateBlinking()
{
    LightInterface* light = owner->GetLight();
    if (light)
    {
        // The light grows on each frame of the blink; at 60 frames a second its 0.15 s add about 9
        // to the range and 4.5 to the intensity before the reset below.
        light->SetRange(light->GetRange() + 1.0f);
        light->SetIntensity(light->GetIntensity() + 0.5f);
    }
    blinkTimer -= gServices.dt;
    if (blinkTimer > 0.0f)
        return;
    // The teleport happens only now, at the end of the blink.
    transform->SetPosition(blinkTarget);
    ShowBody(true);
    if (light)
    {
        light->SetRange(kLightRange);
        light->SetIntensity(kLightIntensity);
    }
    DestroyAfterSeconds::Spawn(IdOf(blinkEndPrefab), "Blink End", transform->GetPosition(), kBlinkEffectSeconds);
    if (cameraScript)
        cameraScript->blinkFollow = true;
    playerState = kIdle;
    // Frees the input again.
    busy = false;
}

void PlayerController::Attack()
{
    playerState = kAttacking;
    busy = true;
    // Example: the third step lasts 0.2 × 1.5 = 0.3 s, the others 0.2 s.
    attackTimer = comboIndex == 3 ? attackDuration * kLastStepLonger : attackDuration;
    attackLungeFactor = 1.0f;
    const std::string step = std::to_string(comboIndex);
    if (animator)
        animator->Play("Attack" + step);
    const Vector3 position = transform->GetPosition();
    const Vector3 forward = transform->GetForward();
    gServices.audio->PlayOneShot("sfx_PlayerAttackSound_" + step, kActionVolume, position);
    // The melee hit box appears 1.5 ahead of the player and the feedback slash 1 ahead.
    InstantiateAt(IdOf(meleePrefab), "melee", position + forward * kMeleeReach);
    if (GameObjectInterface* feedback = InstantiateAt(IdOf(meleeFeedbackPrefab), "feedback", position + forward))
    {
        // The slash leans one way, then the other; the last step is level.
        Vector3 rotation = transform->GetRotation();
        if (comboIndex == 1)
            rotation.z = kSlashLean;
        else if (comboIndex == 2)
            rotation.z = -kSlashLean;
        feedback->GetTransform()->SetRotation(rotation);
    }
    // Steps run 1, 2, 3, then back to 1; the index holds its place if the player pauses between
    // attacks.
    comboIndex = comboIndex >= 3 ? 1 : comboIndex + 1;
}

void PlayerController::UpdateAttacking()
{
    // The lunge speeds up each frame: after 10 frames the factor is 2, maxSpeed is 2 × 14 × 0.5 =
    // 14, and Accelerate's rate is 2 as well.
    attackLungeFactor += kLungeGrowth;
    maxSpeed = attackLungeFactor * kWalkSpeed * 0.5f;
    // The lunge always goes where the player faces, whatever the stick says.
    moveDirection = transform->GetForward();
    Accelerate(attackLungeFactor);
    // A block zeroes the speed for this frame only; the next frame recomputes it from the
    // acceleration timer.
    if (LungeBlocked())
        currentSpeed = 0.0f;
    attackTimer -= gServices.dt;
    if (attackTimer > 0.0f)
        return;
    busy = false;
    maxSpeed = kWalkSpeed;
    playerState = kIdle;
    // Starts the cooldown that Update counts down and ReadInput checks.
    attackCooldown = kAttackCooldown;
}

// A lunge stops where it meets something solid, rather than sliding the player along it (off a pylon it strikes),
// and, on the floor, at the floor's edge; one in the air goes on as it flies.
bool PlayerController::LungeBlocked() const
{
    if (!collider)
        return false;
    PhysicsInterface& physics = *gServices.physics;
    const Vector3 position = transform->GetPosition();
    // Looks as far as the collider radius plus this frame's travel.
    const float reach = collider->GetRadius() + currentSpeed * gServices.dt;
    const HitInfo ahead = physics.RaycastAll(position, moveDirection * (reach + kLungeClearance), true);
    if (ahead.object && ahead.distance <= reach + kLungeClearance)
        return true;
    if (!grounded)
        return false;
    // The ray starts at the point the player will reach; no hit within the feet's depth plus
    // kLedgeDepth means an edge.
    const Vector3 down{0.0f, -(collider->GetRadius() + collider->GetHeight() * 0.5f + kLedgeDepth), 0.0f};
    return !physics.RaycastAll(position + moveDirection * reach, down, true).object;
}

void PlayerController::TakeDamage()
{
    // Blinking makes the player immune, as do the stats' invulnerable flag and a death already
    // under way.
    if ((stats && stats->invulnerable) || playerState == kDead || playerState == kBlinking)
        return;
    busy = true;
    SetBodyMaterial("mainChar1Damaged");
    if (cameraScript)
        cameraScript->Shake(kHitShakeSeconds, kHitShakeStrength);
    gServices.input->SetVibration(1.0f, 1.0f, 0.3f);
    // Every hit goes through the dead state, even with health left; UpdateDead then chooses
    // between respawn and game over.
    playerState = kDead;
    StopHorizontally();
    const int health = PlayerStats::GetCurrHealth();
    // Health never goes below zero: at 0 no heart is removed.
    if (health > 0)
    {
        PlayerStats::SetCurrHealth(health - 1);
        if (stats)
            stats->ShowHeart(health - 1, false);
    }
    // Other scripts may hurt a player that has not started yet: its own object has the position.
    const Vector3 position = owner->GetTransform()->GetPosition();
    gServices.audio->PlayOneShot("sfx_PlayerHurt", kHurtVolume, position);
    DestroyAfterSeconds::Spawn(PrefabId("PlayerController", "Damage Effect"), "DamageEffect", position + kUp,
                               kBlinkEffectSeconds);
}

void PlayerController::UpdateDead()
{
    // Looked up every frame and may be null.
    auto* fade = FindScript<FadeInFadeOut>("FadeLogic");
    StopHorizontally();
    PlayOnce("Death");
    // Losing the last heart (health 1 → 0) makes this true.
    const bool outOfHealth = PlayerStats::GetCurrHealth() < 1;
    // The wait only counts once the death animation has ended.
    if (AnimationEnded(animator))
        WaitAfterDeath(outOfHealth && !(fade && fade->fadingOut));
    // gameOverShown keeps the game-over screen from starting again on each frame.
    if (outOfHealth && !gameOverShown)
        ShowGameOver(fade);
}

void PlayerController::WaitAfterDeath(bool gameOver)
{
    // The timer adds up across frames and is reset only on a respawn.
    deathTimer += gServices.dt;
    if (deathTimer <= kDeathWait)
        return;
    if (!gameOver)
    {
        Respawn();
        deathTimer = 0.0f;
    }
    else if (IsConfirmPressed())
    {
        // Reloads the current level by its name, then removes the hearts gained in it.
        gServices.factory->LoadLevel(gServices.factory->GetLevelName());
        if (stats)
            stats->RemoveGainedHearts();
    }
}

void PlayerController::ShowGameOver(FadeInFadeOut* fade)
{
    // Check reports a missing fade; the game-over screen still shows.
    if (Check(fade, "PlayerController: no object \"FadeLogic\" with a FadeInFadeOut"))
    {
        fade->fadingIn = false;
        fade->fadingOut = true;
        // The fade is restarted from its full duration, fading out.
        fade->timer = fade->duration;
    }
    gameOverShown = true;
    gServices.audio->PlayOneShot("bgm_truedeath", kTrueDeathVolume, transform->GetPosition());
    if (ImageInterface* image = ImageOf(FindObjectNamed("GameOver")))
        image->SetAlpha(1.0f);
    if (ImageInterface* image = ImageOf(FindObjectNamed("Continue")))
    {
        image->SetAlpha(1.0f);
        // The prompt's material follows whether a gamepad is connected at this moment.
        image->SetMaterial(gServices.input->IsGamepadConnected() ? "UIContinueC" : "UIContinue");
    }
}

void PlayerController::Respawn()
{
    transform->SetPosition(respawnPoint);
    SetBodyMaterial("mainChar1");
    // One AddBlinkCharge per maximum charge, to refill the charges.
    if (stats)
        for (int charge = 0; charge < PlayerStats::GetMaxBlinkCharges(); ++charge)
            stats->AddBlinkCharge();
    // Floors that crumbled are restored, so the way back is whole again.
    if (checkPoint)
        for (CrumblingFloor* floor : checkPoint->floors)
            floor->Restore();
    // Back at the level's start, the view is the one the level starts with.
    if (cameraScript && !(checkPoint && checkPoint->activated))
        cameraScript->LookAsAtStart();
    playerState = kIdle;
    busy = false;
    if (rigidBody)
    {
        // Undoes a static hold such as a fall into a pit; the mass saved in Reload is set back
        // only if one was read.
        rigidBody->SetStatic(false);
        if (savedMass > 0.0f)
            rigidBody->SetMass(savedMass);
        // A body held static keeps the velocity it was hurt with (a fall's): the player comes back at rest.
        rigidBody->GetVelocity() = {};
        rigidBody->SetForce({});
    }
    const Vector3 position = transform->GetPosition();
    // The effect appears 1 unit above the respawn point for 3 s.
    DestroyAfterSeconds::Spawn(PrefabId("PlayerController", "Respawn Effect"), "Respawn Effect", position + kUp,
                               kRespawnEffectSeconds);
    gServices.audio->PlayOneShot("bgm_respawn", kRespawnVolume, position);
}

void PlayerController::ShowBody(bool shown) const
{
    if (MeshRendererInterface* renderer = owner->GetMeshRenderer())
        renderer->SetEnabled(shown);
}

void PlayerController::SetBodyMaterial(const std::string& material) const
{
    if (MeshRendererInterface* renderer = owner->GetMeshRenderer())
        renderer->SetMaterialName(material, 0);
}

void PlayerController::StopHorizontally() const
{
    if (rigidBody)
        rigidBody->SetVelocity({0.0f, Velocity().y, 0.0f});
}
