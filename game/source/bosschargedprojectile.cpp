#include "bosschargedprojectile.h"

#include <algorithm>
#include <cmath>

#include "bossswitch.h"
#include "canvasinterface.h"
#include "gameservices.h"
#include "meshrendererinterface.h"
#include "objectfactoryinterface.h"
#include "physicsinterface.h"
#include "playercontroller.h"
#include "rigidbodyinterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
// Past what a beam meets that does not stop it, the next look starts this much farther on.
constexpr float kLookPast = 0.01f;
// A beam passes through at most this many things that do not stop it before it looks no farther.
constexpr int kMostPassedThrough = 8;
// Farther than any beam reaches.
constexpr float kReach = 100.0f;

bool StopsBeams(const GameObjectInterface& object)
{
    const RigidBodyInterface* body = object.GetRigidBody();
    const std::string& tag = object.GetTag();
    return body && body->IsStatic() && tag != "Ground" && !Contains(tag, "FinalBoss");
}

// How far along the way (of length 1, kept level) the place comes within the radius of the upright axis
// through the centre; negative when it never does, 0 when it starts within.
float DistanceIntoCircle(const Vector3& from, const Vector3& way, const Vector3& centre, float radius)
{
    Vector3 toCentre = centre - from;
    toCentre.y = 0.0f;
    const float along = toCentre.Dot(way);
    const float acrossSquared = toCentre.LengthSquared() - along * along;
    if (acrossSquared > radius * radius)
        return -1.0f;
    const float half = std::sqrt(radius * radius - acrossSquared);
    return along + half < 0.0f ? -1.0f : std::max(0.0f, along - half);
}
} // namespace

BeamStop BossChargedProjectile::StopAlong(const Vector3& from, const Vector3& way, float halfWidth, float maxDistance)
{
    BeamStop stop{maxDistance, nullptr};
    float looked = 0.0f;
    for (int passed = 0; passed < kMostPassedThrough && looked < maxDistance; ++passed)
    {
        const HitInfo hit = gServices.physics->RaycastAll(from + way * looked, way * (maxDistance - looked), true);
        if (!hit.object || looked + hit.distance >= maxDistance)
            break;
        if (StopsBeams(*hit.object))
        {
            stop = {looked + hit.distance, ScriptOf<BossSwitch>(hit.object) ? hit.object : nullptr};
            break;
        }
        looked += hit.distance + kLookPast;
    }
    for (GameObjectInterface* pylon : gServices.factory->GetObjectsWithScript("BossSwitch"))
    {
        const BossSwitch* bossSwitch = ScriptOf<BossSwitch>(pylon);
        if (!bossSwitch || bossSwitch->broken)
            continue;
        const float into =
            DistanceIntoCircle(from, way, pylon->GetTransform()->GetPosition(), bossSwitch->shieldRadius + halfWidth);
        if (into >= 0.0f && into < stop.distance)
            stop = {into, pylon};
    }
    return stop;
}

void BossChargedProjectile::Reload()
{
    // Optional: levels without the green screen only lose the flash.
    greenScreen = FindObjectNamed("GreenScreen");
    // A beam reloaded in flight keeps the size it has and thins out from there; Start sets its own.
    fullScale = owner->GetTransform()->GetScale();
    // The boss placed and aimed the beam before its first frame; reloaded in flight, it goes on from where it is.
    source = owner->GetTransform()->GetPosition();
    const BeamStop stop =
        direction.Length() > 0.0f ? StopAlong(source, Way(), fullScale.x * 0.5f, kReach) : BeamStop{kReach, nullptr};
    reach = stop.distance;
    stopper = stop.pylon;
}

void BossChargedProjectile::Start()
{
    Reload();
    lifetimeLength = 2.0f;
    speed = 120.0f;
    lifetime = 2.0f;
    owner->GetTransform()->SetScale({fullScale.x, fullScale.y, 1.0f});
    if (MeshRendererInterface* renderer = owner->GetMeshRenderer())
        renderer->SetEnabled(true);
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
    Stretch(dt);
}

// The beam's near end follows it out of the boss while its far end runs ahead, until the beam is at its full
// length or its far end where it is stopped. It thins out all along.
void BossChargedProjectile::Stretch(float dt)
{
    TransformInterface& transform = *owner->GetTransform();
    const float thinning = lifetime / lifetimeLength;
    Vector3 scale(fullScale.x * thinning, fullScale.y * thinning, transform.GetScale().z);
    if (scale.z < fullScale.z && FarEnd() < reach)
    {
        const float middle = FarEnd() - scale.z * 0.5f + speed / 1.5f * direction.Length() * dt;
        const float grown = scale.z + speed * dt;
        const float nearEnd = middle - grown * 0.5f;
        scale.z = std::max(std::min(grown, reach - nearEnd), 0.0f);
        transform.SetPosition(source + Way() * (nearEnd + scale.z * 0.5f));
    }
    transform.SetScale(scale);
    if (GameObjectInterface* pylon = stopper.Get(); pylon && !stopperBroken && FarEnd() >= reach - kLookPast)
        BreakShieldOf(*pylon);
}

Vector3 BossChargedProjectile::Way() const
{
    const float length = direction.Length();
    return length > 0.0f ? direction / length : Vector3{};
}

float BossChargedProjectile::FarEnd() const
{
    const TransformInterface& transform = *owner->GetTransform();
    return (transform.GetPosition() - source).Dot(Way()) + transform.GetScale().z * 0.5f;
}

void BossChargedProjectile::BreakShieldOf(GameObjectInterface& pylon)
{
    if (auto* bossSwitch = ScriptOf<BossSwitch>(&pylon))
        bossSwitch->BreakShield();
    else
        reportOnce("BossChargedProjectile: a switch without a BossSwitch script");
    stopperBroken = stopperBroken || &pylon == stopper.Get();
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
        if (auto* player = ScriptOf<PlayerController>(other))
            player->TakeDamage();
        else
            reportOnce("BossChargedProjectile: the player has no PlayerController");
        ShowGreenScreen(true);
    }
    else if (Contains(tag, "Switch") && !(other == stopper.Get() && stopperBroken))
        BreakShieldOf(*other);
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

void BossChargedProjectile::ShowGreenScreen(bool shown)
{
    playerInside = shown;
    if (CanvasInterface* canvas = greenScreen ? greenScreen->GetCanvas() : nullptr)
        canvas->SetEnabled(shown);
}
