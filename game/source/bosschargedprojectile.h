#pragma once
#include "objectref.h"
#include "script.h"
#include "scripthelpers.h"

class GameObjectInterface;

// Where a beam going from a place along a way is stopped: by the first solid thing its middle meets, or by a
// standing pylon whose shield its width reaches. The floor does not stop it, nor does the player or anything moving.
struct BeamStop
{
    float distance = 0.0f;
    GameObjectInterface* pylon = nullptr;
};

// The boss's charged projectile.
class BossChargedProjectile : public Script<BossChargedProjectile>
{
public:
    GameObjectInterface* greenScreen = nullptr;
    float lifetime = 2.0f;
    float lifetimeLength = 2.0f;
    float speed = 120.0f;
    Vector3 fullScale;
    // Set by the boss.
    Vector3 direction;
    // Where the beam left the boss, and where along its way it is stopped: it is drawn, and hurts, no farther.
    Vector3 source;
    float reach = 0.0f;
    // The pylon that stops it, held safely over the beam's life; once reached, its shield is broken.
    ObjectRef stopper;
    bool stopperBroken = false;
    // The player is in the beam: the beam's exit, or its going, takes the green screen away.
    bool playerInside = false;
    ReportOnce reportOnce;

    void Reload() override;
    void Start() override;
    void Update() override;
    // A beam that goes hears no exit event of the player left in it.
    void OnDestroy() override;
    void OnCollisionEnter(GameObjectInterface* other) override;
    void OnTriggerEnter(GameObjectInterface* other) override;
    void OnCollisionExit(GameObjectInterface* other) override;
    void OnTriggerExit(GameObjectInterface* other) override;

    // The way is of length 1; a beam never reaches farther than maxDistance.
    static BeamStop StopAlong(const Vector3& from, const Vector3& way, float halfWidth, float maxDistance);

private:
    void Stretch(float dt);
    // Its direction of length 1 (none while it has none), and how far along it from the source its far end is.
    Vector3 Way() const;
    float FarEnd() const;
    void BreakShieldOf(GameObjectInterface& pylon);
    void ShowGreenScreen(bool shown);
};
