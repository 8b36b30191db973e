#include "bosschargedprojectile.h"

#include "bossswitch.h"
#include "canvasinterface.h"
#include "gameservices.h"
#include "objectfactoryinterface.h"
#include "physicsinterface.h"
#include "playercontroller.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

void BossChargedProjectile::Reload()
{
    // Optional: levels without the green screen only lose the flash.
    greenScreen = FindObjectNamed("GreenScreen");
    // A beam reloaded in flight keeps the size it has and thins out from there; Start sets its own.
    fullScale = owner->GetTransform()->GetScale();
    // The boss placed the beam before its first frame; reloaded in flight, it sees the player from where it is.
    source = owner->GetTransform()->GetPosition();
}

void BossChargedProjectile::Start()
{
    Reload();
    lifetimeLength = 2.0f;
    speed = 120.0f;
    lifetime = 2.0f;
    owner->GetTransform()->SetScale({fullScale.x, fullScale.y, 1.0f});
}

void BossChargedProjectile::Update()
{
    const float dt = gServices.dt;
    lifetime -= dt;
    if (lifetime <= 0.0f)
    {
        gServices.factory->Destroy(owner);
        return;
    }
    TransformInterface& transform = *owner->GetTransform();
    const float thinning = lifetime / lifetimeLength;
    Vector3 scale(fullScale.x * thinning, fullScale.y * thinning, transform.GetScale().z);
    if (scale.z < fullScale.z)
    {
        scale.z += speed * dt;
        transform.SetPosition(transform.GetPosition() + direction * (speed / 1.5f) * dt);
    }
    transform.SetScale(scale);
}

void BossChargedProjectile::OnDestroy()
{
    if (playerInside)
        ShowGreenScreen(false);
}

void BossChargedProjectile::OnCollisionEnter(GameObjectInterface* other)
{
    const std::string& tag = other->GetTag();
    if (Contains(tag, "Player"))
    {
        if (Shielded(*other))
            return;
        if (auto* player = ScriptOf<PlayerController>(other))
            player->TakeDamage();
        else
            reportOnce("BossChargedProjectile: the player has no PlayerController");
        ShowGreenScreen(true);
    }
    else if (Contains(tag, "Switch"))
    {
        if (auto* bossSwitch = ScriptOf<BossSwitch>(other))
            bossSwitch->BreakShield();
        else
            reportOnce("BossChargedProjectile: a switch without a BossSwitch script");
    }
}

void BossChargedProjectile::OnTriggerEnter(GameObjectInterface* other)
{
    OnCollisionEnter(other);
}

void BossChargedProjectile::OnCollisionExit(GameObjectInterface* other)
{
    if (Contains(other->GetTag(), "Player"))
        ShowGreenScreen(false);
}

void BossChargedProjectile::OnTriggerExit(GameObjectInterface* other)
{
    OnCollisionExit(other);
}

// The beam stretches on through a pylon, but what stands behind one, as seen from where the beam left the boss, is
// out of its reach: a player whose middle the pylon hides, or whom the beam reaches only past a pylon in its line.
bool BossChargedProjectile::Shielded(const GameObjectInterface& player) const
{
    const Vector3 toPlayer = player.GetTransform()->GetPosition() - source;
    const float length = direction.Length();
    const Vector3 alongBeam = length > 0.0f ? direction * (toPlayer.Dot(direction) / (length * length)) : Vector3{};
    return HiddenFrom(player, toPlayer) || HiddenFrom(player, alongBeam);
}

bool BossChargedProjectile::HiddenFrom(const GameObjectInterface& player, const Vector3& way) const
{
    // Round shapes are met beyond the way's end as well.
    const HitInfo hit = gServices.physics->RaycastAll(source, way, true);
    return hit.object && hit.object != &player && hit.distance <= way.Length();
}

void BossChargedProjectile::ShowGreenScreen(bool shown)
{
    playerInside = shown;
    if (CanvasInterface* canvas = greenScreen ? greenScreen->GetCanvas() : nullptr)
        canvas->SetEnabled(shown);
}
