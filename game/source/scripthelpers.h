#pragma once
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "gameobjectinterface.h"
#include "TorvaneMath.h"

class AnimatorInterface;
class RigidBodyInterface;

// The one confirm input of menus and cutscenes: Enter, Space, the left mouse button or gamepad A went down
// this frame.
bool IsConfirmPressed();

// Sine of a whole number of degrees, from a table of 91 values rounded to six decimals.
float SinDegrees(int degrees);

// The scripts' random numbers, 0 to kRandomMax whatever the C library's range: the gameplay formulas are
// written for that range (a shake of Random() / 16383.5 - 1 stays within -1..1).
inline constexpr int kRandomMax = 32767;
int Random();
// The library seeds once at load; tests seed for repeatable runs.
void SeedRandom(std::uint32_t seed);

// A sound of no place in the world (menus, voices): played at the origin.
void PlayAtOrigin(const std::string& sound, float volume);

// The animator's state has played to its end frame. A missing animator counts as ended, so whatever waits
// for it goes on.
bool AnimationEnded(const AnimatorInterface* animator);

// The text has the part somewhere in it: how scripts match names and tags.
bool Contains(std::string_view text, std::string_view part);
bool TagHas(const GameObjectInterface& object, std::string_view part);

float DistanceSquared(const Vector3& a, const Vector3& b);
// The yaw in degrees that faces along the direction: atan2(z, x), made positive, minus 90. A direction
// without a horizontal part keeps the previous yaw (normalising it would give NaN).
float FacingYaw(const Vector3& direction, float previousYaw);

// The frame time in frames of 1/60 s: a step tuned per frame at 60 frames a second, times this, goes as far in a
// second at any frame rate.
float TunedFrames();

// A push of one frame, tuned at 60 frames a second: the physics turns a force into force x frame time of
// velocity, so the push is scaled to give a body the same speed at any frame time.
void Push(RigidBodyInterface& body, const Vector3& force);

// Reports each message the first time only; every script copy holds its own record.
class ReportOnce
{
public:
    void operator()(std::string_view message, std::source_location where = std::source_location::current());

private:
    std::vector<std::string> reported_;
};
