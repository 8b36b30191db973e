// The whole game, played as a player plays it, by the program's own start-up on a copy of the built tree: from the
// splash through the menus, the three tomb levels and the four cutscenes to the rolling credits and back, then quit
// from the menu. No shortcut is sent. In the levels the player is steered every frame toward the next place of a
// route named by the level's objects: the direction is turned into the game camera's frame and held on the movement
// keys, with attacks and blinks where the route needs them. Frames run at a fixed step, 1/60 s and again at the
// 1/12 s of a slow machine, and the scripts' random draws start from one seed, so a run repeats. The driver's
// timings are game time: a press is one frame down and 1/12 s up, whatever the step.
#include "audiosystem.h"
#include "c_image.h"
#include "camerainterface.h"
#include "colliderinterface.h"
#include "core.h"
#include "fixedsteps.h"
#include "gameobjectinterface.h"
#include "graphics.h"
#include "imageinterface.h"
#include "inputsystem.h"
#include "levelrunner.h"
#include "lightinterface.h"
#include "logic.h"
#include "meshfilterinterface.h"
#include "meshrendererinterface.h"
#include "objectfactory.h"
#include "platform/dynamiclibrary.h"
#include "privatedisplay.h"
#include "program.h"
#include "rigidbodyinterface.h"
#include "tempfolder.h"
#include "transforminterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

namespace
{
namespace fs = std::filesystem;

// Game time, which the driver turns into frames of its step.
struct Seconds
{
    float value;
};
constexpr Seconds operator*(float times, Seconds time)
{
    return {times * time.value};
}
constexpr Seconds operator*(Seconds time, float times)
{
    return {time.value * times};
}
constexpr Seconds operator/(Seconds time, float parts)
{
    return {time.value / parts};
}
constexpr Seconds operator+(Seconds a, Seconds b)
{
    return {a.value + b.value};
}
constexpr Seconds kSecond{1.0f};
// The time a key is up between two presses.
constexpr Seconds kBetweenPresses = kSecond / 12;
// A screen just shown takes no input in its first five frames, and the pause menu none in the first fifteen after
// it toggled: a player looks at the screen that long before pressing on, at any frame rate down to eight a second.
constexpr Seconds kLookAtScreen = kSecond * 0.65f;
constexpr Seconds kReadPage = 2 * kSecond;
constexpr std::uint16_t kEnter = 13, kEscape = 27, kShift = 16, kMouseLeft = 1;
constexpr std::uint16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr std::uint16_t kW = 87, kA = 65, kS = 83, kD = 68;
constexpr int kWidth = 160, kHeight = 100;
constexpr std::uint32_t kSeed = 41;

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}

float FlatDistance(const Vector3& a, const Vector3& b)
{
    return Flat(a - b).Length();
}

GameObject* Find(const std::string& name)
{
    return gFactory ? gFactory->FindObject(name) : nullptr;
}

bool Gone(const std::string& name)
{
    return Find(name) == nullptr;
}

// Where the route goes next: a place worked out anew every frame from the level as it stands.
using Place = std::function<Vector3()>;

// The heads-up hearts shown full.
int FullHearts()
{
    int full = 0;
    for (int n = 0; n < 10; ++n)
    {
        const GameObject* heart = Find("Heart" + std::to_string(n));
        const Image* image = heart ? heart->GetComponent<Image>() : nullptr;
        full += image && image->GetAlpha() == 1.0f && image->GetMaterial().name == "HeartFilledUI";
    }
    return full;
}

// Drives the program one fixed frame of the step at a time and watches what it shows.
class Player
{
public:
    Player(Core& core, const PrivateDisplay& display, float step)
        : core_(core), input_(*core.GetInput()), display_(display), step_(step)
    {
        core.SetTargetFrameRate(1.0f / step);
    }

    void Frame()
    {
        RunFixedSteps(core_, 1);
        ++frames_;
        const std::string level = Level();
        if (level != lastLevel_)
        {
            lastLevel_ = level;
            levels.push_back(level);
            loadedAt_ = frames_;
        }
        // The first second of a level, where nothing threatens, costs no heart, however long its first frames.
        const int sinceLoad = frames_ - loadedAt_;
        if (sinceLoad == 1)
            heartsAtStart_ = FullHearts();
        if (sinceLoad == FramesIn(kSecond))
        {
            EXPECT_EQ(FullHearts(), heartsAtStart_) << level << " takes a heart at its start";
        }
        // A frame some time after each load shows the level, not one flat colour.
        if (sinceLoad == FramesIn(1.5f * kSecond))
        {
            EXPECT_FALSE(FrameIsOneColour()) << level;
        }
    }
    void Frames(Seconds time)
    {
        for (int n = FramesIn(time); n > 0 && core_.IsRunning(); --n)
            Frame();
    }
    void Hold(std::uint16_t key, bool down) { input_.SetKey(key, down); }
    // Down for one frame, then up for a while.
    void Press(std::uint16_t key, int times = 1)
    {
        for (int n = 0; n < times; ++n)
        {
            Hold(key, true);
            Frame();
            Hold(key, false);
            Frames(kBetweenPresses);
        }
    }
    // Runs frames until the condition holds, for at most the limit; whether it held.
    bool Until(const std::function<bool()>& condition, Seconds limit)
    {
        for (int n = FramesIn(limit); n > 0 && core_.IsRunning(); --n)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    bool UntilLevel(const std::string& level, Seconds limit)
    {
        return Until([&] { return Level() == level; }, limit);
    }
    // Presses key until the level loads, at most times presses; the presses it took.
    int PressUntilLevel(std::uint16_t key, const std::string& level, int times)
    {
        int presses = 0;
        while (Level() != level && presses < times && core_.IsRunning())
        {
            Press(key);
            ++presses;
        }
        return UntilLevel(level, 2 * kSecond) ? presses : -1;
    }
    std::string Level() const { return gFactory ? gFactory->GetLevelName() : std::string(); }
    std::string GameCamera() const
    {
        const CameraInterface* camera = core_.GetGraphics()->GetGameCamera();
        return camera ? camera->GetGameObject()->GetName() : std::string();
    }
    float SecondsPlayed() const { return static_cast<float>(frames_) * step_; }
    float Step() const { return step_; }

    // What the level holds now.
    static GameObject* Object(const std::string& name) { return Find(name); }
    static std::vector<GameObject*> Objects(const std::string& name)
    {
        std::vector<GameObject*> found;
        for (GameObject* object : gFactory->GetObjects())
            if (object->GetName() == name && !object->IsDestroyed())
                found.push_back(object);
        return found;
    }
    static Vector3 Where(const GameObject& object) { return object.GetTransform()->GetPosition(); }
    static Vector3 Me() { return Where(*Object("Player")); }
    // A place by an object of the level, offset in the world's axes.
    static Place At(const std::string& name, const Vector3& offset = {})
    {
        return [name, offset] {
            const GameObject* object = Object(name);
            EXPECT_NE(object, nullptr) << name;
            return object ? Where(*object) + offset : Me();
        };
    }

    // Moves toward the place each frame until the player stands within reach of it (on the ground, seen from
    // above); cutscenes on the way are clicked through. Whether it got there within the limit.
    bool GoTo(const Place& place, float reach, Seconds limit)
    {
        return Steered([&] { return place(); }, [&] { return FlatDistance(place(), Me()) < reach; }, limit);
    }
    // Steers toward where() each frame until done() holds; whether it did within the limit and the level.
    bool Steered(const Place& where, const std::function<bool()>& done, Seconds limit)
    {
        const std::string level = Level();
        const int halfSecond = FramesIn(kSecond / 2);
        const int aside = FramesIn(kSecond / 4);
        Vector3 last;
        int sidestep = 0;
        for (int n = 0; n < FramesIn(limit) && core_.IsRunning() && Level() == level; ++n)
        {
            if (!SkippingCutscene() && Object("Player"))
            {
                if (done())
                {
                    Steer({});
                    return true;
                }
                // Held on a corner for half a second: a while square to the way, to one side then the other.
                if (n % halfSecond == 0)
                {
                    if (n > 0 && FlatDistance(Me(), last) < 0.1f)
                        sidestep = (n / halfSecond % 2 ? aside : -aside);
                    last = Me();
                }
                Vector3 way = Flat(where() - Me());
                if (sidestep != 0)
                {
                    way = sidestep > 0 ? Vector3{way.z, 0.0f, -way.x} : Vector3{-way.z, 0.0f, way.x};
                    sidestep += sidestep > 0 ? -1 : 1;
                }
                Steer(way);
            }
            Frame();
        }
        Steer({});
        return false;
    }
    // Rolls the ball into the target: from behind the ball as seen from the target, then through it, until done.
    bool Roll(const std::string& ball, const std::string& target, const std::function<bool()>& done, Seconds limit)
    {
        const Place where = [&] {
            const Vector3 at = Where(*Object(ball));
            const Vector3 along = Flat(Where(*Object(target)) - at).Normalized();
            const Vector3 fromBall = Flat(Me() - at);
            const float ahead = fromBall.Dot(along);
            const bool lined = ahead < -0.8f && (fromBall - along * ahead).Length() < 0.35f;
            return lined ? Where(*Object(target)) : at - along * 1.4f;
        };
        return Steered(where, done, limit);
    }
    // Walks onto a pickup until it is taken.
    bool Collect(const std::string& pickup, Seconds limit)
    {
        return Steered(At(pickup), [&] { return Gone(pickup); }, limit);
    }
    // Holds the attack while facing the target from close by, until done. On the way given, or straight at it; the
    // attack only while that way leads to the target itself.
    bool Strike(const std::string& target, const std::function<bool()>& done, Seconds limit, const Place& way = nullptr)
    {
        const Place where = way ? way : At(target);
        const bool hit = Steered(
            where,
            [&] {
                if (done())
                    return true;
                const Vector3 at = Where(*Object(target));
                Hold(kMouseLeft, FlatDistance(at, Me()) < 1.8f && FlatDistance(at, where()) < 1e-3f);
                return false;
            },
            limit);
        Hold(kMouseLeft, false);
        return hit;
    }

private:
    // The world direction as the game camera sees it, on the keyboard: each key whose axis carries a fair share of
    // it, so that a slanting way leans to the diagonal rather than running square into a wall; none for a zero
    // direction.
    void Steer(const Vector3& direction)
    {
        const GameObject* camera = Object("Camera");
        const Vector3 want = Flat(direction);
        float ahead = 0.0f, aside = 0.0f;
        if (camera && want.Length() > 1e-3f)
        {
            const TransformInterface& view = *camera->GetTransform();
            ahead = want.Normalized().Dot(Flat(view.GetForward()).Normalized());
            aside = -want.Normalized().Dot(Flat(view.GetRight()).Normalized());
        }
        constexpr float kDiagonal = 0.2f;
        Hold(kW, ahead > kDiagonal);
        Hold(kS, ahead < -kDiagonal);
        Hold(kD, aside > kDiagonal);
        Hold(kA, aside < -kDiagonal);
    }
    // In a cutscene shot the keys are let go and the shot is clicked on every sixth of a second.
    bool SkippingCutscene()
    {
        const bool shot = GameCamera() != "Camera";
        if (shot)
            Steer({});
        Hold(kEnter, shot && frames_ % FramesIn(kSecond / 6) == 0);
        return shot;
    }
    // What the screen shows of the window, not what the driver kept of the frame.
    bool FrameIsOneColour() const
    {
        const std::vector<unsigned> shown = display_.TopWindowPixels();
        return std::adjacent_find(shown.begin(), shown.end(), std::not_equal_to<>()) == shown.end();
    }

    // The frames that take that much game time, at least one.
    int FramesIn(Seconds time) const { return std::max(1, static_cast<int>(std::lround(time.value / step_))); }

    Core& core_;
    InputSystem& input_;
    const PrivateDisplay& display_;
    float step_;
    int frames_ = 0;
    int loadedAt_ = 0;
    int heartsAtStart_ = 0;
    std::string lastLevel_;

public:
    std::vector<std::string> levels;
};

bool IsTrigger(const std::string& name)
{
    const GameObject* object = Player::Object(name);
    return object && object->GetCollider()->IsTrigger();
}

float Intensity(const std::string& name)
{
    const GameObject* object = Player::Object(name);
    return object && object->GetLight() ? object->GetLight()->GetIntensity() : -1.0f;
}

std::string MeshOf(const std::string& name)
{
    const GameObject* object = Player::Object(name);
    return object ? object->GetMeshFilter()->GetMeshName() : std::string();
}

// The game's settings the menu changed hold in every level.
void ExpectSettingsKept(Core& core, const std::string& where)
{
    EXPECT_FLOAT_EQ(core.GetGamma(), 1.75f) << where;
    EXPECT_FLOAT_EQ(core.GetAudio()->GetGroupVolume(Sound::BGM), 0.5f) << where;
}

// The splash, then settings, credits and the quit question in the menu, then the story so far.
void StartTheGame(Player& player, Core& core)
{
    player.Frame();
    EXPECT_EQ(player.Level(), "SplashCalvorn");
    ASSERT_TRUE(player.UntilLevel("MainMenuLevel", 5 * kSecond + kBetweenPresses));
    // The splash's own first frame comes before the player's.
    EXPECT_GE(player.SecondsPlayed(), 5.0f - std::max(kBetweenPresses.value, player.Step()));

    player.Frames(kSecond + kSecond / 6);
    player.Press(kDown);
    player.Press(kEnter);
    player.Press(kRight, 2);
    EXPECT_FLOAT_EQ(core.GetGamma(), 1.75f);
    player.Press(kDown, 2);
    player.Press(kLeft, 5);
    EXPECT_FLOAT_EQ(core.GetAudio()->GetGroupVolume(Sound::BGM), 0.5f);
    player.Press(kDown, 3);
    player.Press(kEnter);
    player.Press(kDown);
    player.Press(kEnter);
    player.Frames(kLookAtScreen);
    player.Press(kEnter, 4);
    player.Press(kDown);
    player.Press(kEnter);
    player.Frames(kLookAtScreen);
    player.Press(kRight);
    player.Press(kEnter);
    EXPECT_TRUE(core.IsRunning());
    player.Press(kDown);
    player.Press(kEnter);
    ASSERT_TRUE(player.UntilLevel("Cutscene0", 2 * kSecond));
    EXPECT_GE(player.PressUntilLevel(kEnter, "TombLevel1", 20), 0);
    ExpectSettingsKept(core, "TombLevel1");
}

// The hall, the side room through the gap in its wall: the scarab gives the blink and the attack, the attack
// breaks the crate, the ankh opens its door; then down the hall through its cutscenes to the exit.
void PlayTheHall(Player& player, Core& core)
{
    // Pause and look at the first page.
    player.Frames(2 * kSecond);
    const int hearts = FullHearts();
    player.Press(kEscape);
    EXPECT_TRUE(core.IsPaused());
    player.Press(kDown);
    const GameObject* page = Player::Object("TutorialImage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetImage()->IsEnabled());
    player.Frames(kReadPage);
    player.Press(kEscape);
    EXPECT_FALSE(core.IsPaused());

    // Nothing is unlocked yet: neither the attack nor the blink does anything. A hit box lives a tenth of a
    // second, so it is looked for in every frame the button is held.
    const Vector3 start = Player::Me();
    player.Hold(kMouseLeft, true);
    EXPECT_FALSE(player.Until([] { return !Gone("melee"); }, kSecond / 6)) << "no attack before the scarab";
    player.Hold(kMouseLeft, false);
    player.Press(kShift);
    player.Frames(kSecond / 6);
    EXPECT_LT(FlatDistance(Player::Me(), start), 0.5f);

    ASSERT_TRUE(player.GoTo(Player::At("Tutorial Volume 3"), 1.0f, 10 * kSecond));
    ASSERT_TRUE(player.Collect("Scarab Pickup", 10 * kSecond));
    player.Frames(kSecond);
    const Vector3 before = Player::Me();
    player.Press(kShift);
    player.Frames(kSecond / 6);
    EXPECT_GT(FlatDistance(Player::Me(), before), 4.0f) << "the scarab gives the blink";

    bool struck = false;
    EXPECT_TRUE(player.Strike("Breakable Crate",
                              [&] {
                                  struck = struck || !Gone("melee");
                                  return IsTrigger("Breakable Crate") || Gone("Breakable Crate");
                              },
                              10 * kSecond))
        << "the crate breaks under the attack";
    EXPECT_TRUE(struck);
    ASSERT_TRUE(player.Collect("Heart Pickup", 10 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("Ankh"), 0.4f, 10 * kSecond));
    EXPECT_TRUE(player.Until([] { return Gone("ankhdoor"); }, 5 * kSecond)) << "the ankh opens its door";

    ASSERT_TRUE(player.GoTo(Player::At("Side Room Floor", {0, 0, 4}), 1.0f, 10 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("Tutorial Volume 3"), 1.0f, 10 * kSecond));
    EXPECT_EQ(FullHearts(), hearts + 1) << "the hall costs no heart; the pickup adds one";
    player.GoTo(Player::At("Cutscene1"), 0.3f, 60 * kSecond);
    EXPECT_TRUE(player.UntilLevel("Cutscene1", 30 * kSecond));
}

// The temple: a fall into the pit after the checkpoint costs a heart and returns the player there. The turrets,
// lured near, freeze each torch (a bridge stage each); the fire spheres, rolled in, light them and break their
// walls (torch 2 takes two). Over the finished bridge, round the fire wall to the exit.
void PlayTheTemple(Player& player)
{
    ASSERT_TRUE(player.GoTo(Player::At("CheckPoint", {0, 0, 2}), 1.0f, 10 * kSecond));
    const Vector3 checkpoint = Player::Where(*Player::Object("CheckPoint"));
    ASSERT_TRUE(player.GoTo(Player::At("CheckPoint", {0, 0, 12}), 1.0f, 10 * kSecond));
    const int hearts = FullHearts();
    player.Steered(Player::At("Torch Hall Floor", {24, 0, -16}), [] { return Player::Me().y < 0.0f; },
                   10 * kSecond);
    EXPECT_TRUE(player.Until([&] { return Player::Me().y > 0.0f && FlatDistance(Player::Me(), checkpoint) < 4.0f; },
                             10 * kSecond))
        << "the fall ends at the checkpoint";
    EXPECT_TRUE(player.Until([] { return Player::Me().y < 2.0f; }, 2 * kSecond)) << "back on the floor";
    EXPECT_EQ(FullHearts(), hearts - 1) << "the fall costs a heart";

    const std::vector<std::string> stages = {"bridge2", "bridge3", "bridge"};
    const auto freeze = [&](int torch) {
        const std::string number = std::to_string(torch);
        const std::string ball = "FireElem " + number;
        const Place behind = [&] {
            const Vector3 at = Player::Where(*Player::Object(ball));
            return at - Flat(Player::Where(*Player::Object("Standing Torch " + number)) - at).Normalized() * 1.4f;
        };
        ASSERT_TRUE(player.GoTo(Player::At("Standing Torch " + number, {0, 0, -8}), 1.0f, 10 * kSecond)) << number;
        ASSERT_TRUE(player.GoTo(behind, 0.5f, 10 * kSecond)) << number;
        EXPECT_TRUE(player.Until([&] { return Intensity("Standing Torch light " + number + " Level 2") == 0.0f; },
                                 5 * kSecond))
            << "torch " << number << " frozen";
    };
    // The spheres rolled into the torch so far, its own the first: each lights it once, however often it touches
    // (the way in behind it may have nudged it there already).
    const auto burn = [&](const std::string& ball, int torch, float spheres) {
        const std::string number = std::to_string(torch);
        const std::string light = "Standing Torch light " + number;
        EXPECT_TRUE(player.Roll(
            ball, "Standing Torch " + number, [&] { return Intensity(light) >= spheres; }, 10 * kSecond))
            << ball << " lights torch " << number;
    };
    // Each sphere lies in a walled lane: in and out of a lane only through its open end.
    const auto walk = [&](int torch, std::initializer_list<Vector3> offsets) {
        for (const Vector3& offset : offsets)
            ASSERT_TRUE(player.GoTo(Player::At("Standing Torch " + std::to_string(torch), offset), 1.0f,
                                    10 * kSecond))
                << torch;
    };
    for (int torch = 1; torch <= 3; ++torch)
    {
        freeze(torch);
        EXPECT_TRUE(player.Until([&] { return MeshOf("Bridge") == stages[torch - 1]; }, 2 * kSecond))
            << "bridge stage " << torch;
        burn("FireElem " + std::to_string(torch), torch, 1.0f);
        walk(torch, {{0, 0, -8}});
        // The middle torch takes two: the second sphere lies in a lane of its own, open towards -x.
        if (torch == 2)
        {
            walk(2, {{-9, 0, -6}, {-9, 0, 0}});
            burn("FireElem 4", 2, 2.0f);
            walk(2, {{-9, 0, 0}, {-9, 0, -8}});
        }
        EXPECT_TRUE(player.Until([&] { return IsTrigger("BreakableWall " + std::to_string(torch)); }, kSecond))
            << "wall " << torch << " broken";
    }
    EXPECT_TRUE(player.Until([] { return Gone("Invis Wall"); }, 5 * kSecond)) << "the bridge is finished";

    walk(3, {{-7, 0, -8}});
    ASSERT_TRUE(player.GoTo(Player::At("BreakableWall 2", {0, 0, -3}), 1.0f, 10 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("BreakableWall 2", {0, 0, 5}), 1.0f, 10 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("Spirit Trigger"), 0.4f, 20 * kSecond));
    // Off the bridge's end before turning: the far floor is wider, and a slant across the corner drops into the pit.
    ASSERT_TRUE(player.GoTo(Player::At("Far Floor", {0, 0, -2}), 1.0f, 10 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("FireWall", {6, 0, -3}), 1.0f, 40 * kSecond));
    ASSERT_TRUE(player.GoTo(Player::At("FireWall", {6, 0, 3}), 1.0f, 10 * kSecond));
    player.GoTo(Player::At("Cutscene2"), 0.3f, 20 * kSecond);
    EXPECT_TRUE(player.UntilLevel("Cutscene2", 10 * kSecond));
}

float Clamp(float value, float limit)
{
    return std::max(-limit, std::min(limit, value));
}

constexpr const char* kPylons[] = {"Pylon 1", "Pylon 2", "Pylon 3"};

// Whether a pylon stands between the two places, seen from above, its middle within that distance of the way: a
// beam or a shard along it ends at the pylon, a player is held there.
bool PylonBetween(const Vector3& from, const Vector3& to, float within = 0.7f)
{
    const Vector3 way = Flat(to - from);
    const float length = way.Length();
    for (const char* name : kPylons)
    {
        const GameObject* pylon = Player::Object(name);
        const Vector3 toPylon = pylon ? Flat(Player::Where(*pylon) - from) : Vector3();
        const float along = length > 1e-3f ? toPylon.Dot(way) / length : 0.0f;
        if (pylon && along > 0.0f && along < length && (toPylon - way * (along / length)).Length() < within)
            return true;
    }
    return false;
}

// A way something goes, or is about to go, on the arena's floor: from, along (unit), the distance from its middle
// within which it reaches the player, how far it goes, and whether a pylon stops it.
struct Line
{
    Vector3 from;
    Vector3 along;
    float reach;
    float length;
    bool stoppedByPylons;
};

// What comes at the player in the arena: the boss's beams' telegraphs turned solid (its aim has stopped following the
// player) and its beams as long as they last, from the boss; its ice shards in flight and the stampeders running
// through, from where they are.
std::vector<Line> ArenaLines()
{
    // A beam and a stampeder are 1.5 wide, a shard 0.5 and the player 0.8, with room for a step's overshoot.
    constexpr float kBeamReach = 1.8f, kShardReach = 1.3f;
    constexpr float kBeamLength = 48.0f, kShardFlight = 100.0f;
    // Stampeders keep coming along the same lane: the player keeps out of the way of one that arrives this soon.
    constexpr float kStampederNotice = 0.7f;
    std::vector<Line> lines;
    const GameObject* boss = Player::Object("FinalBoss");
    if (!boss)
        return lines;
    const Vector3 home = Flat(Player::Where(*boss));
    for (GameObject* object : gFactory->GetObjects())
    {
        const std::string& name = object->GetName();
        const bool beam = name.starts_with("BeamProjectile");
        const bool shard = object->GetTag() == "IceProjectileBoss";
        const bool stampeder = name == "Stampeder";
        if (object->IsDestroyed() || !(beam || shard || stampeder))
            continue;
        const Vector3 at = Flat(Player::Where(*object));
        const MeshRendererInterface* telegraph =
            name.starts_with("BeamProjectileFeedback") ? object->GetMeshRenderer() : nullptr;
        if (beam && (!telegraph || telegraph->GetAlpha() > 1.0f) && FlatDistance(at, home) > 1e-3f)
            lines.push_back({home, (at - home).Normalized(), kBeamReach, kBeamLength, true});
        Vector3 motion = object->GetRigidBody() ? Flat(object->GetRigidBody()->GetVelocity()) : Vector3();
        if (shard && motion.Length() < 1e-3f)
            motion = Flat(object->GetTransform()->GetForward());
        if ((shard || stampeder) && motion.Length() > 1e-3f)
            lines.push_back({at, motion.Normalized(), shard ? kShardReach : kBeamReach,
                             shard ? kShardFlight : motion.Length() * kStampederNotice, shard});
    }
    return lines;
}

// How far off the line the place is, when the line reaches it there; nothing when the line passes it by or a pylon
// stands in between.
std::optional<Vector3> OffLine(const Line& line, const Vector3& place, float widen = 0.0f)
{
    const Vector3 from = Flat(place) - line.from;
    const float along = from.Dot(line.along);
    const Vector3 off = from - line.along * along;
    if (along < -line.reach || along > line.length || off.Length() >= line.reach + widen ||
        (line.stoppedByPylons && PylonBetween(line.from, place)))
        return std::nullopt;
    return off;
}

// Back on the floor that never goes: the arena's middle and the entry.
bool OnLastingFloor(const Vector3& place)
{
    return (std::fabs(place.x) < 11.0f && std::fabs(place.z) < 11.0f) ||
           (std::fabs(place.x) < 4.0f && place.z > -35.0f && place.z < -11.0f);
}

// A step square to the line, out of its reach: to the side the player leans to (toward the floor's middle when on
// the line), or to the other when that one leaves the lasting floor, runs into a pylon or into another line.
Vector3 Aside(const Line& line, const Vector3& off, const std::vector<Line>& lines)
{
    constexpr float kStep = 3.0f;
    // The player's radius and a little more.
    constexpr float kPylonClearance = 1.3f;
    const Vector3 me = Player::Me();
    const Vector3 square{line.along.z, 0.0f, -line.along.x};
    const float lean = off.Length() > 0.3f ? off.Dot(square) : -Flat(me).Dot(square);
    const Vector3 leaning = me + square * (lean >= 0.0f ? kStep : -kStep);
    const Vector3 other = me * 2.0f - leaning;
    const auto clear = [&](const Vector3& aside) {
        if (!OnLastingFloor(aside) || PylonBetween(me, aside, kPylonClearance))
            return false;
        return std::ranges::none_of(lines, [&](const Line& next) { return &next != &line && OffLine(next, aside); });
    };
    return clear(leaning) || !clear(other) ? leaning : other;
}

// The way to the place, as a player who watches the arena goes it: out of the way of the first beam, shard or
// stampeder that would reach the player, once the boss's aim has stopped following; meanwhile never into such a
// line.
Place Dodging(const Place& place)
{
    return [place] {
        const Vector3 me = Player::Me();
        const std::vector<Line> lines = ArenaLines();
        for (const Line& line : lines)
            if (const std::optional<Vector3> off = OffLine(line, me))
                return Aside(line, *off, lines);
        const Vector3 target = place();
        const Vector3 way = Flat(target - me);
        if (way.Length() < 1e-3f)
            return target;
        // Every half unit as far as a long frame takes the player: it does not run into a line between two looks.
        constexpr float kLookAhead = 2.0f, kLookStep = 0.5f;
        for (float ahead = kLookStep; ahead <= std::min(way.Length(), kLookAhead); ahead += kLookStep)
            for (const Line& line : lines)
                if (OffLine(line, me + way.Normalized() * ahead, kLookStep))
                    return me;
        return target;
    };
}

// The way to a place, or to a point beside the first pylon that stands on it, on the player's side: running
// straight at a pylon's corner holds the player there.
Place AroundPylons(const Place& place)
{
    return [place] {
        const Vector3 target = place();
        const Vector3 me = Player::Me();
        const float length = FlatDistance(target, me);
        if (length < 1e-3f)
            return target;
        const Vector3 way = Flat(target - me) / length;
        for (const char* name : kPylons)
        {
            const GameObject* pylon = Player::Object(name);
            const Vector3 to = pylon ? Flat(Player::Where(*pylon) - me) : Vector3();
            const float along = to.Dot(way);
            const Vector3 across = to - way * along;
            if (!pylon || along <= 0.0f || along >= length || across.Length() >= 1.8f)
                continue;
            const Vector3 side = across.Length() > 1e-3f ? -across.Normalized() : Vector3{way.z, 0.0f, -way.x};
            return Player::Where(*pylon) + side * 2.2f;
        }
        return target;
    };
}

// The arena: each pylon in turn, the player standing behind it as seen from the boss, where neither beam nor ice
// reaches, so that the boss's beam breaks its shield; then attacking it until it breaks, and back behind it for the
// next beam when the attack came too late. After each break the player runs to the entry; each bomb that can be
// reached is then walked up to until it is set off, and outrun. Out in the open the player steps out of the way of
// every beam, shard and stampeder; no heart is lost.
void PlayTheArena(Player& player)
{
    // A pylon's break shows as its chains going: every pylon has made its own, and the hearts are shown, before
    // the counts.
    ASSERT_TRUE(player.Until([] { return Player::Objects("ParticlesChains").size() == std::size(kPylons); }, kSecond));
    const int hearts = FullHearts();
    // The way between the arena and the far end of the entry, where no bomb reaches and the boss does not attack;
    // the boss door sinks for a player right of its middle.
    const Place entrance = Player::At("Entry Floor", {3, 0, 14});
    const Place refuge = Player::At("Entry Floor", {3, 0, -10});
    // From the entry into the arena and back only through the entrance (the entry is narrower than the arena
    // and a fall returns the player to the checkpoint in it), and round the pylons.
    const auto route = [&](const Place& place) {
        return Dodging(AroundPylons([&entrance, place] {
            const Vector3 target = place();
            const float border = entrance().z - 0.5f;
            const bool crossing = (Player::Me().z < border) != (target.z < border);
            return crossing && FlatDistance(Player::Me(), entrance()) > 1.0f ? entrance() : target;
        }));
    };
    const auto go = [&](const Place& place, float reach, Seconds limit) {
        return player.Steered(route(place), [&] { return FlatDistance(place(), Player::Me()) < reach; }, limit);
    };
    const auto leave = [&] { ASSERT_TRUE(go(refuge, 1.0f, 20 * kSecond)); };
    const auto outrunBombs = [&] {
        // A bomb dropped off the floor, or left on a floor that went, falls away with it.
        const auto onFloor = [](const GameObject* bomb) { return Player::Where(*bomb).y > -1.0f; };
        std::set<const GameObject*> outOfReach;
        for (;;)
        {
            const GameObject* bomb = nullptr;
            for (const GameObject* live : Player::Objects("Bomb"))
                if (!outOfReach.contains(live) && onFloor(live))
                    bomb = live;
            if (!bomb)
                return;
            const auto waiting = [&] {
                const std::vector<GameObject*> left = Player::Objects("Bomb");
                return std::find(left.begin(), left.end(), bomb) != left.end() && onFloor(bomb);
            };
            const Vector3 at = Player::Where(*bomb);
            // The nearest place on the arena's floor.
            const Vector3 edge{Clamp(at.x, 11.0f), 0.0f, Clamp(at.z, 11.0f)};
            player.Steered(
                route([edge] { return edge; }),
                [&] {
                    return !waiting() || FlatDistance(at, Player::Me()) < 15.0f ||
                           FlatDistance(edge, Player::Me()) < 0.5f;
                },
                20 * kSecond);
            if (waiting() && (at - Player::Me()).Length() >= 16.0f)
            {
                outOfReach.insert(bomb);
                continue;
            }
            leave();
            ASSERT_TRUE(player.Until([&] { return !waiting(); }, 10 * kSecond)) << "a bomb set off goes off";
        }
    };
    for (const std::string pylon : kPylons)
    {
        const Vector3 at = Player::Where(*Player::Object(pylon));
        const Vector3 away = Flat(at - Player::Where(*Player::Object("FinalBoss"))).Normalized();
        const Place behind = [&] { return at + away * 2.5f; };
        // A shield broken before comes back while still down and stays shown, so the beam reaching the pylon
        // counts as well as the shield going; the pylon gives under the attack only while its shield is down.
        const auto shielded = [&] {
            for (const GameObject* shield : Player::Objects("PillarShield"))
                if (FlatDistance(Player::Where(*shield), at) < 1.0f)
                    return true;
            return false;
        };
        const auto beamAtPylon = [&] {
            for (const char* beam : {"BeamProjectile", "BeamProjectile0", "BeamProjectile1", "BeamProjectile2"})
                for (const GameObject* shot : Player::Objects(beam))
                    if (FlatDistance(Player::Where(*shot), at) < 1.5f)
                        return true;
            return false;
        };
        const std::size_t chains = Player::Objects("ParticlesChains").size();
        const auto broken = [&] { return Player::Objects("ParticlesChains").size() < chains; };
        // Missed or too late: back behind the pylon for the next beam, waiting there out of the way of everything.
        for (int beam = 0; beam < 4 && !broken(); ++beam)
        {
            ASSERT_TRUE(go(behind, 0.4f, 20 * kSecond)) << pylon;
            const Place stay = [&] { return FlatDistance(behind(), Player::Me()) < 0.5f ? Player::Me() : behind(); };
            EXPECT_TRUE(player.Steered(
                Dodging(stay), [&] { return !shielded() || beamAtPylon(); }, 40 * kSecond))
                << "the beam reaches " << pylon;
            player.Strike(pylon, broken, 8 * kSecond, Dodging(Player::At(pylon)));
        }
        EXPECT_TRUE(broken()) << pylon << " breaks";
        // The last break ends the fight: the final sequence takes over from here.
        if (pylon == kPylons[std::size(kPylons) - 1])
            break;
        leave();
        player.Frames(4 * kSecond);
        outrunBombs();
    }
    EXPECT_EQ(FullHearts(), hearts) << "beams, shards, bombs and stampeders all missed";
}

void PlayTheGame(Core& core, const PrivateDisplay& display, float step)
{
    Player player(core, display, step);
    StartTheGame(player, core);
    PlayTheHall(player, core);
    EXPECT_GE(player.PressUntilLevel(kEnter, "TombLevel2", 20), 0);
    PlayTheTemple(player);
    EXPECT_GE(player.PressUntilLevel(kEnter, "TombBoss", 20), 0);
    PlayTheArena(player);
    EXPECT_GE(player.PressUntilLevel(kEnter, "Cutscene3", 60), 0);
    EXPECT_GE(player.PressUntilLevel(kEnter, "CreditsRoll", 20), 0);
    ASSERT_TRUE(player.UntilLevel("MainMenuLevel", 20 * kSecond));
    ExpectSettingsKept(core, "MainMenuLevel");

    // Quit from the menu.
    player.Frames(kSecond + kSecond / 6);
    player.Press(kUp);
    player.Press(kEnter);
    player.Frames(kLookAtScreen);
    player.Press(kEnter);
    EXPECT_FALSE(core.IsRunning());
    EXPECT_EQ(player.levels,
              (std::vector<std::string>{"SplashCalvorn", "MainMenuLevel", "Cutscene0", "TombLevel1", "Cutscene1",
                                        "TombLevel2", "Cutscene2", "TombBoss", "Cutscene3", "CreditsRoll",
                                        "MainMenuLevel"}));
}

// The program on a copy of the built tree, played through at frames of the step.
void PlayThroughAt(float step)
{
    // A display of its own: the frames are read from the screen, where other tests' windows on a shared display
    // may cover the game's.
    static PrivateDisplay* const display = new PrivateDisplay;
    ASSERT_TRUE(display->IsOpen()) << "Xvfb did not start";
    setenv("DISPLAY", display->Name().c_str(), 1);
    // The runner's window keeps the GL driver loaded past the program's shut-down, for the leak check.
    LevelRunner::SharedWindow();
    TempFolder root;
    const fs::path built = fs::path(NEKTARU_ASSETS_ROOT);
    fs::create_directories(root.Path() / "Bin");
    fs::copy(built / "Assets", root.Path() / "Bin/Assets", fs::copy_options::recursive);
    fs::copy_file(GAME_LIBRARY_PATH, root.Path() / "Bin/Game.so");
    fs::create_directories(root.Path() / "home");
    setenv("HOME", (root.Path() / "home").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", "", 1);

    testing::internal::CaptureStderr();
    const char* const arguments[] = {"Nektaru"};
    const ProgramSetup setup{(root.Path() / "Bin").string() + "/",
                             kWidth,
                             kHeight,
                             false,
                             [step](Core& core) {
                                 // A second handle on the copy the program loaded, not on the built file: the
                                 // same library in memory, whose random draws the scripts make.
                                 platform::DynamicLibrary game;
                                 ASSERT_TRUE(game.Load(core.GetLogic()->LoadedCopyPath())) << game.Error();
                                 auto seed = game.FindFunction<void (*)(std::uint32_t)>("SeedScriptRandom");
                                 ASSERT_NE(seed, nullptr);
                                 seed(kSeed);
                                 PlayTheGame(core, *display, step);
                             },
                             NEKTARU_IMPORTER_PATH};
    EXPECT_EQ(RunProgram(arguments, setup), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("ASSERT"), std::string::npos) << errors;
}
} // namespace

TEST(Playthrough, FromTheSplashThroughEveryLevelToTheCreditsWithoutShortcuts)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)";
    PlayThroughAt(1.0f / 60.0f);
}

// The same at the frame rate of a machine without a graphics card.
TEST(Playthrough, TheSameAtTwelveFramesASecond)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)";
    PlayThroughAt(1.0f / 12.0f);
}

// The longest frame the game is handed.
TEST(Playthrough, TheSameAtEightFramesASecond)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)";
    PlayThroughAt(1.0f / 8.0f);
}
