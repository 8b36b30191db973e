/*
 * Drives one puzzle torch from what hits it. Reload takes the torch's number from the last
 * character of its name and caches the objects named after it; Start also clears the puzzle state.
 * Fire spheres raise its light and, at a per-name threshold, break the matching wall, which Update
 * hides after a countdown. Ice or water dims the temple's level-2 light and advances the script on
 * "Bridge". One named torch also builds the first bridge, which Update finishes after
 * kBridgeBuildSeconds.
 */
#include "standingtorch.h"

#include <algorithm>

#include "aicharacter.h"
#include "animatorinterface.h"
#include "audiointerface.h"
#include "audiosourceinterface.h"
#include "bridgescript.h"
#include "camerascript.h"
#include "colliderinterface.h"
#include "gameservices.h"
#include "lightinterface.h"
#include "meshfilterinterface.h"
#include "meshrendererinterface.h"
#include "objectfactoryinterface.h"
#include "particlesysteminterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
constexpr float kBridgeBuildSeconds = 3.0f;
constexpr float kCrumbleVolume = 1.0f;
constexpr float kShakeStrength = 0.7f;
constexpr float kShakeSeconds = 0.5f;
// A frozen torch is drawn in ice: its light going out is hard to see by day.
constexpr char kFrozenMaterial[] = "Ice";

// How bright a torch's light must be to break its wall.
float LightToBreak(const std::string& torchName)
{
    // Substring tests run in this order. Each distinct fire sphere adds 1 to the light, so
    // "Standing Torch 2" breaks its wall at intensity 2. Other names give 0, so any burn with a
    // light and a wall breaks it.
    if (Contains(torchName, "Standing Torch 1"))
        return 1.0f;
    if (Contains(torchName, "Standing Torch 2"))
        return 2.0f;
    if (Contains(torchName, "Standing Torch 3"))
        return 1.0f;
    return 0.0f;
}
} // namespace

std::string StandingTorch::WallName() const
{
    return "BreakableWall " + number;
}

std::string StandingTorch::LevelTwoLightName() const
{
    return "Standing Torch light " + number + " Level 2";
}

void StandingTorch::Reload()
{
    const std::string name = owner->GetName();
    // "Standing Torch 3" gives "3", hence "BreakableWall 3" and "Standing Torch light 3". A name
    // ending in 12 also gives "2", and an empty name gives an empty number.
    number = name.empty() ? std::string() : name.substr(name.size() - 1);
    wall = FindObjectNamed(WallName());
    temple = FindObjectNamed("Temple");
    bridgeOne = FindObjectNamed("Bridge 1");
    bridgeOneCollider = FindObjectNamed("Bridge col 1");
    torchLight = FindObjectNamed("Standing Torch light " + number);
    torchParticles = ParticlesOf(torchLight);
    levelTwoLight = FindObjectNamed(LevelTwoLightName());
    // Only the camera's absence is reported; the other objects may be missing and stay null.
    camera = ScriptOf<CameraScript>(FindObjectFor("StandingTorch", "Camera"));
    // Set up here so BuildBridgeOne only has to play the dust and the construction sound.
    if (ParticleSystemInterface* particles = ParticlesOf(bridgeOne))
        particles->Stop();
    if (AudioSourceInterface* audio = AudioOf(bridgeOne))
        audio->SetClip("sfx_construction");
}

void StandingTorch::Start()
{
    Reload();
    wallOpening = false;
    spent = false;
    litBy.clear();
    if (torchParticles)
        torchParticles->Stop();
}

void StandingTorch::OnCollisionEnter(GameObjectInterface* other)
{
    const std::string otherName = other->GetName();
    AICharacter* character = ElemOf(other);
    if (Contains(otherName, "FireElem"))
    {
        if (std::ranges::find(litBy, other->GetID()) == litBy.end())
        {
            litBy.push_back(other->GetID());
            Burn();
        }
        // The sphere dies on every touch, not only on the one that lit the torch.
        if (character)
            character->health = 0;
    }
    if (Contains(otherName, "WaterElem") || Contains(otherName, "IceProjectile"))
    {
        Freeze();
        // The character is killed and deactivated whatever Freeze returned.
        if (character)
        {
            character->health = 0;
            character->active = false;
        }
    }
}

void StandingTorch::OnTriggerEnter(GameObjectInterface* other)
{
    if (!spent && Contains(other->GetName(), "IceProjectile"))
        spent = Freeze();
}

void StandingTorch::Burn()
{
    LightInterface* light = LightOf(torchLight);
    // Light, mesh, sound and particles come on only in Check's branch. The wall test below runs
    // either way but needs the light.
    if (Check(torchLight, owner->GetName() + ": no object \"Standing Torch light " + number + "\""))
    {
        if (light)
        {
            light->SetEnabled(true);
            light->SetIntensity(light->GetIntensity() + 1.0f);
        }
        if (MeshFilterInterface* mesh = torchLight->GetMeshFilter())
            mesh->SetEnabled(true);
        if (AudioSourceInterface* audio = torchLight->GetAudioSource())
        {
            audio->SetClip("sfx_fire");
            audio->Play();
        }
        if (torchParticles)
            torchParticles->Play();
    }
    if (wall && light && light->GetIntensity() >= LightToBreak(owner->GetName()))
        BreakWall();
}

void StandingTorch::BreakWall()
{
    const std::string wallName = WallName();
    // Every object named exactly like the wall is a part. Each one plays Break, crumbles at its
    // own position, shakes the camera, and becomes a trigger so it stops blocking.
    for (GameObjectInterface* part : gServices.factory->GetAllObjects())
    {
        if (part->GetName() != wallName)
            continue;
        if (AnimatorInterface* animator = part->GetAnimator())
            animator->Play("Break");
        gServices.audio->PlayOneShot("sfx_DoorCrumble", kCrumbleVolume, part->GetTransform()->GetPosition());
        if (camera)
            camera->Shake(kShakeSeconds, kShakeStrength);
        if (ColliderInterface* collider = part->GetCollider())
            collider->SetTrigger(true);
    }
    wallOpening = true;
}

bool StandingTorch::Freeze()
{
    // The bridge is built before the temple and light checks, so it happens even when Freeze
    // returns false.
    if (Contains(owner->GetName(), "Standing Torch Level 2 2"))
        BuildBridgeOne();
    if (!temple)
        return false;
    levelTwoLight = FindObjectNamed(LevelTwoLightName());
    LightInterface* light = LightOf(levelTwoLight);
    // A light already at 0 is not dimmed and gives false. A light at 2 takes two freezes; the
    // second reaches 0 and turns material slot 0 to ice.
    if (!light || light->GetIntensity() == 0.0f)
        return false;
    light->SetIntensity(light->GetIntensity() - 1.0f);
    if (light->GetIntensity() <= 0.0f)
        if (MeshRendererInterface* renderer = owner->GetMeshRenderer())
            renderer->SetMaterialName(kFrozenMaterial, 0);
    if (auto* bridge = FindScript<BridgeScript>("Bridge"))
        bridge->Advance();
    return true;
}

void StandingTorch::BuildBridgeOne()
{
    if (bridgeOne)
    {
        if (MeshFilterInterface* mesh = bridgeOne->GetMeshFilter())
            mesh->SetMeshName("bridge");
        if (ParticleSystemInterface* particles = bridgeOne->GetParticleSystem())
            particles->Play();
        if (AudioSourceInterface* audio = bridgeOne->GetAudioSource())
            audio->Play();
    }
    if (bridgeOneCollider)
        bridgeOneCollider->SetActive(false);
    levelTwoLight = FindObjectNamed(LevelTwoLightName());
    bridgeBuilding = true;
}

void StandingTorch::Update()
{
    if (wallOpening)
    {
        // FinishWall runs on the first frame the remaining time reaches 0.
        wallTimer -= gServices.dt;
        if (wallTimer <= 0.0f)
            FinishWall();
    }
    if (bridgeBuilding)
    {
        // Counts up while building; FinishBridgeOne stops the dust and sound once
        // kBridgeBuildSeconds have passed.
        buildTimer += gServices.dt;
        if (buildTimer >= kBridgeBuildSeconds)
            FinishBridgeOne();
    }
}

void StandingTorch::FinishWall()
{
    const std::string wallName = WallName();
    // Only renderers are hidden; the parts keep the trigger colliders BreakWall gave them.
    for (GameObjectInterface* part : gServices.factory->GetAllObjects())
        if (part->GetName() == wallName)
            if (MeshRendererInterface* renderer = part->GetMeshRenderer())
                renderer->SetEnabled(false);
    wallOpening = false;
    // A temple torch keeps its collider: one lit before the ice froze it must still be frozen for the bridge,
    // and a finished one still shields the player in its lane from its turret.
    ColliderInterface* collider = owner->GetCollider();
    if (collider && !temple)
        collider->SetEnabled(false);
}

void StandingTorch::FinishBridgeOne()
{
    // Zeroed so a later build runs its full time.
    buildTimer = 0.0f;
    if (ParticleSystemInterface* particles = ParticlesOf(bridgeOne))
        particles->Stop();
    if (AudioSourceInterface* audio = AudioOf(bridgeOne))
        audio->Stop();
    bridgeBuilding = false;
}
