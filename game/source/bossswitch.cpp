/*
 * Runs one pylon of the boss fight. Start makes its chains particles, a mirror and a shield, and
 * Update picks the shield-up or shield-down path and then moves the mirror and plays the hit
 * flash. BreakShield opens the switch for a shieldTime countdown. While it is open, Hit costs
 * health, and at zero it calls Break, which plays the broken animator state, removes the chains
 * and throws the mirror loose. After a library reload, Reload and TakeOwnParts search by name near
 * where the switch places its parts, so the parts are taken back rather than made a second time.
 */
#include "bossswitch.h"

#include <algorithm>

#include "animatorinterface.h"
#include "audiointerface.h"
#include "gameservices.h"
#include "meshfilterinterface.h"
#include "meshrendererinterface.h"
#include "objectfactoryinterface.h"
#include "particlesysteminterface.h"
#include "rigidbodyinterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

// Fields kept as script properties; health and the shield state among them carry a switch's
// progress across a reload, which TakeOwnParts relies on.
#define BOSSSWITCH_PROPERTIES(PROPERTY, Class)                                                                         \
    PROPERTY(Class, healthMax_, "healthMax_", "Health")                                                                \
    PROPERTY(Class, health, "health", "HealthLeft", property::flags::kHidden)                                          \
    PROPERTY(Class, shieldDown, "shieldDown", "ShieldDown", property::flags::kHidden)                                  \
    PROPERTY(Class, lastShieldDown, "lastShieldDown", "LastShieldDown", property::flags::kHidden)                      \
    PROPERTY(Class, shieldTimer, "shieldTimer", "ShieldTimer", property::flags::kHidden)

DEFINE_SCRIPT_PROPERTIES(BossSwitch, BOSSSWITCH_PROPERTIES)

namespace
{
// Strikes a switch takes while its shield is down before it breaks; Start sets both health and
// healthMax_ to it.
constexpr int kHealth = 5;
// Shield centre above the switch's base; the mirror sits at the same height.
constexpr float kShieldHeight = 2.5f;
constexpr float kMirrorDistance = 1.5f;
constexpr float kChainsHeight = 4.0f;
// Animator state that Break plays and LooksBroken tests for, so a break can be read back from the
// object itself.
constexpr char kBrokenState[] = "Default5";
// A part the switch made is found again where the switch put it, never a neighbour's.
constexpr float kPartReach = 1.0f;
// The top of a broken switch has toppled off; it lies within this reach of the switch.
constexpr float kFallenTopReach = 3.5f;
} // namespace

// Both lookups go through FindObjectFor with the caller's name and source location, so a miss is
// reported against the caller.
void FindPlayerAndBoss(const std::string& who, GameObjectInterface*& player, GameObjectInterface*& boss,
                       std::source_location where)
{
    player = FindObjectFor(who, "Player", where);
    boss = FindObjectFor(who, "FinalBoss", where);
}

void BossSwitch::Reload()
{
    FindPlayerAndBoss("BossSwitch", playerObject, bossObject);
    // A missing prefab leaves the id 0 and the shield radius 0.
    const GameObjectInterface* shieldModel = FindPrefabFor("BossSwitch", "PillarShield");
    shieldPrefab = shieldModel ? shieldModel->GetID() : 0;
    // The shield is drawn on a sphere of unit diameter.
    shieldRadius = shieldModel ? shieldModel->GetTransform()->GetScale().x * 0.5f : 0.0f;
    TakeOwnParts();
}

// A reloaded switch has its strikes and shield state back (kept properties) and its construction values for the
// rest: the parts it made and what it read of itself are found again, so it makes no second shield and flashes
// back to its own look. Start sets its own after.
void BossSwitch::TakeOwnParts()
{
    const Vector3 position = owner->GetTransform()->GetPosition();
    // After a reload this restores the break from the animator; Start sets it back to false for a
    // fresh switch.
    broken = LooksBroken(*owner);
    shield = NearestObjectNamed("PillarShield", position + Vector3(0.0f, kShieldHeight, 0.0f), kPartReach);
    // A broken switch's mirror has fallen, so it is sought around the base within the wider reach
    // rather than at its mounting point.
    mirror = broken ? NearestObjectNamed("Mirror_", position, kFallenTopReach)
                    : NearestObjectNamed("Mirror_", MirrorPosition(), kPartReach);
    chains = NearestObjectNamed("ParticlesChains", position + Vector3(0.0f, kChainsHeight, 0.0f), kPartReach);
    // The rotation UpdateFlash jitters around and returns to when a flash ends.
    restRotation = owner->GetTransform()->GetRotation();
    // The material a flash restores after a hit paints the switch red.
    if (const MeshRendererInterface* renderer = owner->GetMeshRenderer())
        baseMaterial = renderer->GetMaterialName(0);
    // Hit scales the emission rate down from this value by the share of health left.
    if (const ParticleSystemInterface* particles = owner->GetParticleSystem())
        baseEmissionRate = particles->GetEmissionRate();
}

bool BossSwitch::LooksBroken(const GameObjectInterface& object)
{
    const AnimatorInterface* animator = object.GetAnimator();
    return animator && animator->GetCurrentState() == kBrokenState;
}

void BossSwitch::Start()
{
    // Reload runs first for the prefab id, the player and the boss; the lines after overwrite what
    // TakeOwnParts found, since a fresh switch starts whole and shielded.
    Reload();
    ParticleSystemInterface* particles = owner->GetParticleSystem();
    if (particles)
        particles->Play();
    shieldDown = false;
    broken = false;
    // Cleared so that SpawnShield further down makes the shield instead of returning early.
    shield = nullptr;
    shieldTime = shieldTimer = 8.0f;
    healthMax_ = health = kHealth;

    chains = InstantiateRegistered(PrefabId("BossSwitch", "ParticlesPillarToWrapling"), "ParticlesChains");
    mirror = InstantiateRegistered(PrefabId("BossSwitch", "Mirror"), "Mirror_");
    const TransformInterface& transform = *owner->GetTransform();
    const Vector3 position = transform.GetPosition();
    if (bossObject)
    {
        // Points from the boss to the switch, lifted by 20 on y; the chains and mirror take the
        // yaw FacingYaw gives for it, the switch's pitch less 22.5, and the switch's roll.
        Vector3 away = position - bossObject->GetTransform()->GetPosition();
        away.y += 20.0f;
        const Vector3& rotation = transform.GetRotation();
        const Vector3 facing(rotation.x - 22.5f, FacingYaw(away, rotation.y), rotation.z);
        for (const ObjectRef& made : {chains, mirror})
            if (GameObjectInterface* object = made.Get())
                object->GetTransform()->SetRotation(facing);
    }
    if (GameObjectInterface* object = chains.Get())
        object->GetTransform()->SetPosition(position + Vector3(0.0f, kChainsHeight, 0.0f));
    if (GameObjectInterface* object = mirror.Get())
        object->GetTransform()->SetPosition(MirrorPosition());

    flashTime = 0.4f;
    flashTimer = 0.0f;
    flashing = false;
    if (!owner->GetMeshRenderer())
        reportOnce("BossSwitch: the switch has no mesh renderer");
    if (particles)
    {
        particles->SetDuration(0.5f);
        particles->SetStartLifetime(0.5f);
        particles->SetColourMinAlpha(255.0f);
        particles->SetColourMaxAlpha(255.0f);
    }
    else
        reportOnce("BossSwitch: the switch has no particle system");

    blinkTimer = 0.0f;
    blinkInterval = 0.2f;
    // With both false, UpdateShieldDown sees no change until BreakShield runs.
    lastShieldDown = shieldDown;
    SpawnShield();
    fadeTime = 8.0f;
    fadeTimer = 0.0f;
}

void BossSwitch::Update()
{
    // A broken switch always takes the shield-up path, where its shield is destroyed; otherwise
    // the path follows shieldDown.
    if (!shieldDown || broken)
        UpdateShieldUp();
    else
        UpdateShieldDown();
    UpdateMirror();
    UpdateFlash();
}

void BossSwitch::UpdateShieldUp()
{
    // Broken: the shield goes for good. Otherwise an existing shield is shown, since it may have
    // been hidden while blinking in, or a lost one is made again.
    if (broken)
        DestroyAndClear(shield);
    else if (shield)
        SetShieldVisible(true);
    else
        SpawnShield();
}

void BossSwitch::UpdateShieldDown()
{
    // BreakShield sets lastShieldDown to false, so the first frame after each break removes any
    // shield; the shield spawned during blink-in then survives because the flags agree.
    if (shield && shieldDown != lastShieldDown)
    {
        DestroyAndClear(shield);
        lastShieldDown = shieldDown;
    }
    // Time up: the next Update takes the shield-up path, which shows the blinked-in shield whole.
    if (shieldTimer <= 0.0f)
    {
        shieldDown = false;
        return;
    }
    shieldTimer -= gServices.dt;
    // Nothing happens for the first half of shieldTime: with 8 s, the shield stays away until 4 s
    // remain.
    if (shieldTimer > shieldTime * 0.5f)
        return;
    GameObjectInterface* current = shield.Get();
    if (!current)
    {
        // The returning shield starts hidden and blinks in; until the time runs out it does not protect.
        SpawnShield();
        SetShieldVisible(false);
        // SpawnShield clears shieldDown; it is set back so the switch stays open while the shield
        // blinks in.
        shieldDown = true;
    }
    else if (blinkTimer > blinkInterval)
    {
        MeshFilterInterface* mesh = current->GetMeshFilter();
        // Toggles visibility from the mesh filter's current state.
        SetShieldVisible(!(mesh && mesh->IsEnabled()));
        blinkTimer = 0.0f;
        // Each toggle shortens the wait by a fifth, so the blink speeds up: 0.25 s, 0.2 s, 0.16 s
        // after a BreakShield.
        blinkInterval *= 0.8f;
    }
    else
        blinkTimer += gServices.dt;
}

void BossSwitch::UpdateMirror()
{
    GameObjectInterface* current = mirror.Get();
    if (!current)
        return;
    // Until the break the mirror is pinned to the switch each frame, so it follows any move of the
    // switch.
    if (!broken)
    {
        current->GetTransform()->SetPosition(MirrorPosition());
        return;
    }
    // Once the switch is broken, the loose mirror lies for fadeTime seconds and is then destroyed.
    fadeTimer += gServices.dt;
    if (fadeTimer > fadeTime)
        DestroyAndClear(mirror);
}

void BossSwitch::UpdateFlash()
{
    if (!flashing)
        return;
    TransformInterface& transform = *owner->GetTransform();
    // The flash has run out: the stored material and rest rotation come back.
    if (flashTimer <= 0.0f)
    {
        if (MeshRendererInterface* renderer = owner->GetMeshRenderer())
            renderer->SetMaterialName(baseMaterial, 0);
        flashing = false;
        transform.SetRotation(restRotation);
        return;
    }
    flashTimer -= gServices.dt;
    // A small random tilt about x and z each frame; it never builds up, because it is added to
    // restRotation rather than to the current rotation.
    const float a = static_cast<float>(Random()) / 8191.75f - 2.0f;
    const float b = static_cast<float>(Random()) / 8191.75f - 2.0f;
    transform.SetRotation({restRotation.x + a, restRotation.y, restRotation.z + b});
}

void BossSwitch::SpawnShield()
{
    // At most one shield at a time.
    if (shield)
        return;
    GameObjectInterface* made = InstantiateRegistered(shieldPrefab, "PillarShield");
    shield = made;
    if (made)
        made->GetTransform()->SetPosition(owner->GetTransform()->GetPosition() + Vector3(0.0f, kShieldHeight, 0.0f));
    // Making a shield always raises it; UpdateShieldDown sets shieldDown again when the shield
    // returns during blink-in.
    shieldDown = false;
}

void BossSwitch::SetShieldVisible(bool visible)
{
    const GameObjectInterface* current = shield.Get();
    if (MeshFilterInterface* mesh = current ? current->GetMeshFilter() : nullptr)
        mesh->SetEnabled(visible);
}

void BossSwitch::Hit()
{
    // Shield up: the hit is only heard.
    if (!shieldDown)
    {
        PlaySound("sfx_pylonHitWithShield", 0.08f);
        return;
    }
    --health;
    flashing = true;
    MeshRendererInterface* renderer = owner->GetMeshRenderer();
    if (renderer)
        renderer->SetMaterialName("red", 0);
    // Restarts the flash at full length, even in the middle of a flash.
    flashTimer = flashTime;
    // Hits after the break drive health below 0; the particles never get a negative rate or alpha.
    const float left = healthMax_ > 0 ? std::max(0.0f, static_cast<float>(health) / static_cast<float>(healthMax_))
                                      : 0.0f;
    if (ParticleSystemInterface* particles = owner->GetParticleSystem())
    {
        // Scaled by the health share: at 4 of 5 health the rate is 80 % of baseEmissionRate and
        // the alpha is int(0.8 × 255) = 204.
        particles->SetEmissionRate(static_cast<int>(left * static_cast<float>(baseEmissionRate)));
        const float alpha = static_cast<float>(static_cast<int>(left * 255.0f));
        particles->SetColourMinAlpha(alpha);
        particles->SetColourMaxAlpha(alpha);
    }
    // Health falls by one per hit from 5, so Break runs once, on the hit that reaches 0; later
    // hits find broken set and only play the sound.
    if (health > 0 || broken)
        PlaySound("sfx_pylonHit", 0.1f);
    else
        Break();
}

void BossSwitch::Break()
{
    broken = true;
    if (AnimatorInterface* animator = owner->GetAnimator())
        animator->Play(kBrokenState);
    DestroyAndClear(chains);
    // The mirror is set loose and thrown mostly upward, with a random sideways push added on x and
    // z.
    if (RigidBodyInterface* body = BodyOf(mirror.Get()))
    {
        body->SetStatic(false);
        body->SetMass(1.0f);
        const float r1 = static_cast<float>(Random()) / 655.34f;
        const float r2 = static_cast<float>(Random()) / 655.34f;
        Push(*body, {30.0f + r1, 500.0f, 30.0f + r2});
    }
    else if (mirror)
        reportOnce("BossSwitch: the mirror has no rigid body");
    if (ParticleSystemInterface* particles = owner->GetParticleSystem())
        particles->Stop();
    PlaySound("sfx_pylonBreak", 0.1f);
}

void BossSwitch::BreakShield()
{
    shieldDown = true;
    // Every break takes the shield away at once, even one come back or blinking in: a shield drawn whole would
    // tell the player the pylon cannot be struck.
    lastShieldDown = false;
    // Blink-in starts again from a 0.25 s interval, and the countdown from the full shieldTime.
    blinkInterval = 0.25f;
    shieldTimer = shieldTime;
    PlaySound("sfx_SpellBreak", 0.2f);
}

void BossSwitch::OnCollisionEnter(GameObjectInterface* other)
{
    // One touching two switches, or going by itself, goes once.
    if (Contains(other->GetTag(), "Breakable"))
        DestroyIfLive(other);
}

void BossSwitch::OnTriggerEnter(GameObjectInterface* other)
{
    // A trigger touch removes Breakable objects the same way a collision does.
    OnCollisionEnter(other);
}

void BossSwitch::PlaySound(const std::string& name, float volume) const
{
    gServices.audio->PlayOneShot(name, volume, owner->GetTransform()->GetPosition());
}

Vector3 BossSwitch::MirrorPosition() const
{
    const TransformInterface& transform = *owner->GetTransform();
    // Shield height above the base, and kMirrorDistance ahead along the switch's forward.
    return transform.GetPosition() + Vector3(0.0f, kShieldHeight, 0.0f) + transform.GetForward() * kMirrorDistance;
}
