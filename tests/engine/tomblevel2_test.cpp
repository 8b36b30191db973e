// The temple's torch hall, played on the engine and the built game library: each fire sphere lies in a walled lane
// as wide as its torch, which leads it into the torch, so a push on the slant still lights it (with no friction, a
// sphere goes along the line between the centres, and a slanting push sent it past the torch).
#include "levelrunner.h"

#include "gameobject.h"
#include "lightinterface.h"

#include <gtest/gtest.h>

namespace
{
// Long enough for the level's fade-in.
constexpr int kSettle = 90;
// A sphere pushed on the slant rolls slowly along its lane once the wall has taken its sideways speed.
constexpr int kRoll = 240;

float TorchLight(const LevelRunner& runner, int torch)
{
    GameObject& light = runner.Object("Standing Torch light " + std::to_string(torch));
    return light.GetLight() ? light.GetLight()->GetIntensity() : 0.0f;
}

TEST(TombLevel2, FireSpheresPushedOnTheSlantStillLightTheirTorches)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel2");
    runner.Frames(kSettle);
    // Only the spheres here: once a torch is lit and frozen its collider goes, and its turret's ice gets through.
    for (const char* turret : {"Turret", "Turret 2", "Turret 3"})
        runner.Object(turret).SetActive(false);

    // From straight behind the sphere, as the camera looks down the hall: W forwards, A towards +x, D towards -x.
    // The middle torch takes two: its second sphere lies in a lane of its own at the torch's side, open towards -x.
    const struct
    {
        const char* sphere;
        Vector3 behind;
        std::initializer_list<SDL_Keycode> keys;
        int torch;
        float light;
    } pushes[] = {{"FireElem 1", {0, 0, -1.6f}, {SDLK_w, SDLK_a}, 1, 1.0f},
                  {"FireElem 2", {0, 0, -1.6f}, {SDLK_w}, 2, 1.0f},
                  {"FireElem 3", {0, 0, -1.6f}, {SDLK_w, SDLK_d}, 3, 1.0f},
                  {"FireElem 4", {-1.6f, 0, 0}, {SDLK_a, SDLK_w}, 2, 2.0f}};
    for (const auto& push : pushes)
    {
        const Vector3 from = runner.Position(push.sphere) + push.behind;
        runner.WalkPlayer({from.x, 1.2f, from.z}, push.keys, 60);
        runner.Frames(kRoll);
        EXPECT_EQ(TorchLight(runner, push.torch), push.light) << push.sphere;
    }
}

} // namespace
