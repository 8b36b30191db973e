/*
 * Runs a bomb's fuse once it is armed. A player inside the trigger radius arms it, and each frame
 * then advances the fuse, ticking with a short red flash at ever closer times until it explodes.
 * The shared field struct holds the fuse logic, so the tutorial bomb reuses Burn with its own
 * arming rule. FindPartners runs before the first Burn, since Explode uses the prefab, the player
 * and its controller.
 */
#include "puzzlebomb.h"

#include "audiointerface.h"
#include "destroyafterseconds.h"
#include "firebombbehaviour.h"
#include "gameservices.h"
#include "meshrendererinterface.h"
#include "playercontroller.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

// Only the kept fuse state is listed, so there are no saved members, and an unarmed bomb is
// written as a script without properties.
DEFINE_SCRIPT_PROPERTIES(PuzzleBomb, PUZZLE_BOMB_PROPERTIES)

namespace
{
constexpr float kExplosionVolume = 0.4f;
// A tick sounds at a fifth of the bomb's tick volume.
constexpr float kTickVolumeShare = 5.0f;
} // namespace

void PuzzleBombFields::FindPartners()
{
    player = FindObjectFor("PuzzleBomb", "Player");
    playerController = ScriptOf<PlayerController>(player);
    explosionPrefab = FindPrefabFor("PuzzleBomb", "Fire Explosion");
}

void PuzzleBombFields::Burn(GameObjectInterface& bomb)
{
    const float dt = gServices.dt;
    fuseTimer += dt;
    if (flashTimer > 0.0f)
    {
        flashTimer -= dt;
        // When the timer runs out this frame, the normal material comes back.
        ShowMaterial(bomb, flashTimer > 0.0f ? flashMaterial : normalMaterial);
    }
    if (fuseTimer > nextTick)
    {
        flashTimer = flashTime;
        // Each tick moves the next one a third of the way to the end. Example with fuseTime 3:
        // ticks at 1, about 1.67, 2.11 and 2.41, coming faster until the explosion after 3
        // seconds.
        nextTick += (fuseTime - nextTick) / tickDivisor;
        gServices.audio->PlayOneShot(tickSound, tickVolume / kTickVolumeShare, bomb.GetTransform()->GetPosition());
    }
    if (fuseTimer > fuseTime)
        Explode(bomb);
}

void PuzzleBombFields::Explode(GameObjectInterface& bomb)
{
    const Vector3 position = bomb.GetTransform()->GetPosition();
    GameObjectInterface* fire = DestroyAfterSeconds::Spawn(explosionPrefab ? explosionPrefab->GetID() : 0,
                                                           "FireExplosion", position, explosionLife);
    // The fire's reach is set to the blast radius when the spawned object carries
    // FireBombBehaviour.
    if (auto* burning = ScriptOf<FireBombBehaviour>(fire))
        burning->reach = explosionRadius;
    gServices.audio->PlayOneShot(explosionSound, kExplosionVolume, position);
    // Squared distances spare a square root: with radius 15, the player is hurt when the squared
    // distance is below 225.
    if (playerController &&
        DistanceSquared(player->GetTransform()->GetPosition(), position) < explosionRadius * explosionRadius)
        playerController->TakeDamage();
    bomb.Destroy();
    ShowMaterial(bomb, normalMaterial);
    // The fuse state returns to its starting values.
    nextTick = firstTick;
    flashTimer = 0.0f;
    fuseTimer = 0.0f;
}

void PuzzleBombFields::ShowMaterial(const GameObjectInterface& bomb, const std::string& name) const
{
    if (MeshRendererInterface* renderer = bomb.GetMeshRenderer())
        renderer->SetMaterialName(name, 0);
}

void PuzzleBomb::Reload()
{
    FindPartners();
}

void PuzzleBomb::Start()
{
    Reload();
}

void PuzzleBomb::Update()
{
    if (!armed)
    {
        // Once armed, it stays armed, so the fuse keeps burning even if the player walks away.
        // Without a player it never arms by itself.
        if (!player || DistanceSquared(player->GetTransform()->GetPosition(), owner->GetTransform()->GetPosition()) >=
                           triggerRadius * triggerRadius)
            return;
        armed = true;
    }
    Burn(*owner);
}
