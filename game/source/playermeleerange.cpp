/*
 * Acts as a short-lived melee hit box that follows 1.5 units ahead of the player and destroys
 * itself after about 0.1 s. Each trigger entry checks the other object's tags: enemies tagged
 * "Elem" get a knockback and lose one health, while breakable objects and boss switches get their
 * Hit. Every hit spawns a randomly tilted effect and a rumble, and enemy hits also shake the
 * camera.
 */
#include "playermeleerange.h"

#include <cmath>

#include "aicharacter.h"
#include "bossswitch.h"
#include "breakableobject.h"
#include "camerascript.h"
#include "destroyafterseconds.h"
#include "gameservices.h"
#include "inputinterface.h"
#include "objectfactoryinterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
constexpr float kKnockbackForce = 150.0f;
constexpr float kLifetime = 0.1f;
constexpr float kReach = 1.5f;
// The knockback lifts by half the push.
constexpr float kLift = 0.5f;
constexpr float kKnockbackDuration = 0.2f;
constexpr float kKnockbackDamping = 1.02f;
// Closer than this the enemy stands straight above or below: the push goes along the player's facing.
constexpr float kShortestDistance = 1e-6f;
constexpr float kShakeStrength = 0.3f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kHitEffectSeconds = 0.25f;
// rand() / 1092.23 spans 0 to 30 degrees for 15-bit numbers.
constexpr float kTiltSpan = 1092.23f;
constexpr float kTiltOffset = 15.0f;

float RandomTilt()
{
    // The offset centres the tilt, giving about −15 to 15 degrees on each axis.
    return Random() / kTiltSpan - kTiltOffset;
}
} // namespace

void PlayerMeleeRange::Reload()
{
    transform = owner->GetTransform();
    const GameObjectInterface* player = FindObjectFor("PlayerMeleeRange", "Player");
    playerTransform = player ? player->GetTransform() : nullptr;
    cameraScript = RequiredScript<CameraScript>(FindObjectFor("PlayerMeleeRange", "Camera"));
    hitEffectPrefabId = PrefabId("PlayerMeleeRange", "Hit Effect");
}

void PlayerMeleeRange::Start()
{
    Reload();
    knockbackForce = kKnockbackForce;
    lifetime = kLifetime;
}

void PlayerMeleeRange::Update()
{
    if (playerTransform)
        transform->SetPosition(playerTransform->GetPosition() + playerTransform->GetForward() * kReach);
    lifetime -= gServices.dt;
    // However long the first frame, the hit box lives until the physics has met what it touches.
    if (lifetime <= 0.0f && updated)
        gServices.factory->Destroy(owner);
    // Set after the first check, so the destroy can only happen from the second Update on.
    updated = true;
}

void PlayerMeleeRange::OnTriggerEnter(GameObjectInterface* other)
{
    // The three tag checks are independent: an object matching more than one gets each hit and one
    // effect per match.
    if (TagHas(*other, "Elem"))
    {
        HitEnemy(*other);
        SpawnHitEffect(*other);
    }
    if (TagHas(*other, "Breakable"))
    {
        HitObject(*other);
        SpawnHitEffect(*other);
    }
    if (TagHas(*other, "BossSwitch"))
    {
        HitObject(*other);
        SpawnHitEffect(*other);
    }
}

void PlayerMeleeRange::HitEnemy(const GameObjectInterface& enemy)
{
    if (AICharacter* character = ElemOf(&enemy))
    {
        Vector3 away = enemy.GetTransform()->GetPosition() - transform->GetPosition();
        away.y = 0.0f;
        const float distance = away.Length();
        if (distance >= kShortestDistance)
            away /= distance;
        else
            away = playerTransform ? playerTransform->GetForward() : Vector3{};
        // A unit away direction gives (x, 0.5, z) × 150, of length 150 × √1.25 ≈ 167.7; Knockback
        // gets the unit direction and that length. With no distance and no player transform the
        // push is (0, 75, 0), straight up.
        const Vector3 push = Vector3{away.x, kLift, away.z} * knockbackForce;
        const float magnitude = push.Length();
        character->Knockback(push / magnitude, magnitude, kKnockbackDuration, kKnockbackDamping);
        // One point lost per hit; the min keeps health from rising above maxHealth.
        character->health = std::min(character->health - 1, character->maxHealth);
    }
    gServices.input->SetVibration(0.3f, 1.0f, 0.1f);
    if (cameraScript)
        cameraScript->Shake(kShakeSeconds, kShakeStrength);
}

void PlayerMeleeRange::HitObject(const GameObjectInterface& object)
{
    if (auto* breakable = ScriptOf<BreakableObject>(&object))
        breakable->Hit();
    if (auto* bossSwitch = ScriptOf<BossSwitch>(&object))
        bossSwitch->Hit();
    gServices.input->SetVibration(0.6f, 0.6f, 0.3f);
}

void PlayerMeleeRange::SpawnHitEffect(const GameObjectInterface& target) const
{
    GameObjectInterface* effect = DestroyAfterSeconds::Spawn(hitEffectPrefabId, "Hit Effect",
                                                              target.GetTransform()->GetPosition(), kHitEffectSeconds);
    if (effect)
        effect->GetTransform()->SetRotation({RandomTilt(), RandomTilt(), RandomTilt()});
}
