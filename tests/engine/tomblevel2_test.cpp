// The temple's torch hall, played on the engine and the built game library: each fire sphere lies in a walled lane
// as wide as its torch, which leads it into the torch, so a push on the slant still lights it (with no friction, a
// sphere goes along the line between the centres, and a slanting push sent it past the torch).
#include "levelrunner.h"

#include "c_meshfilter.h"
#include "gameobject.h"
#include "lightinterface.h"

#include <gtest/gtest.h>

namespace
{
// Long enough for the level's fade-in.
constexpr int kSettle = 90;
// A sphere pushed on the slant rolls slowly along its lane once the wall has taken its sideways speed.
constexpr int kRoll = 150;

// Its fire's light, or with the suffix " Level 2" the light the ice puts out.
float TorchLight(const LevelRunner& runner, int torch, const std::string& suffix = "")
{
    GameObject& light = runner.Object("Standing Torch light " + std::to_string(torch) + suffix);
    return light.GetLight() ? light.GetLight()->GetIntensity() : 0.0f;
}

bool FlameShown(const LevelRunner& runner, int torch)
{
    const auto* flame = runner.Object("Standing Torch light " + std::to_string(torch)).GetComponent<MeshFilter>();
    return flame && flame->IsEnabled();
}

TEST(TombLevel2, FireSpheresPushedOnTheSlantLightTheirTorchesWhichStillShieldTheirLanes)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel2");
    runner.Frames(kSettle);
    const int hearts = runner.HeartsShown();
    for (int torch = 1; torch <= 3; ++torch)
        EXPECT_FALSE(FlameShown(runner, torch)) << "an unlit torch " << torch << " shows no flame";
    // A turret does not aim: it fires down its lane while the player is within its range (14), which the lane's
    // mouth is not. The sign says to wait right behind the sphere.
    runner.WalkPlayer(Vector3(runner.Position("FireElem 3").x, 1.2f, 43.4f), {}, 3 * 60);
    EXPECT_EQ(TorchLight(runner, 3, " Level 2"), 1.0f) << "no shot from the lane's mouth";
    // The first torch is frozen before its sphere comes, as a player does it: then it is finished once lit.
    runner.WalkPlayer(runner.Position("FireElem 1") + Vector3(0.0f, 0.7f, -1.6f), {}, 0);
    for (int frame = 0; frame < 240 && TorchLight(runner, 1, " Level 2") > 0.0f; ++frame)
        runner.Frames(1);
    ASSERT_EQ(TorchLight(runner, 1, " Level 2"), 0.0f) << "frozen by its turret";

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
        EXPECT_TRUE(FlameShown(runner, push.torch)) << push.sphere;
    }
    // Each turret shoots straight down its torch's lane, every two seconds: the first torch, frozen, lit and its
    // wall gone, still stops the ice. The sphere resting against it would stop the ice as well: the player takes
    // its place.
    runner.Object("FireElem 1").SetActive(false);
    runner.WalkPlayer(runner.Position("Standing Torch 1") + Vector3(0.0f, 1.2f, -1.4f), {}, 150);
    EXPECT_EQ(runner.HeartsShown(), hearts);
}

} // namespace
