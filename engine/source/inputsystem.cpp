/*
 * Turns window events and controller state into per-frame input queries. Gamepad reads the
 * platform port in Poll, converts that state into dead-zoned sticks, 0..1 triggers and button
 * flags in Update, and copies current buttons to previous ones in EndFrame. InputSystem collects
 * key writes and mouse motion between frames. Its Update refreshes the eight axes, recentres a
 * locked cursor, polls the pad and drives vibration, and its EndFrame smooths motion, snapshots
 * keys and clears presses. Each frame expects the writes first, then Update, then the queries,
 * then EndFrame.
 */
#include "inputsystem.h"

#include "platform/keycodes.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace
{
namespace Button = platform::GamepadButton;

constexpr std::uint32_t KnownButtons[] = {
    Button::A,        Button::B,         Button::X,         Button::Y,           Button::DpadLeft,
    Button::DpadRight, Button::DpadUp,   Button::DpadDown,  Button::LeftShoulder, Button::RightShoulder,
    Button::LeftThumb, Button::RightThumb, Button::Back,    Button::Start,
};

// Full tilt gives 1 in either direction; inside the dead zone the stick reads 0.
float DeadZoned(std::int16_t raw, float deadZone)
{
    // -32768 would give slightly below -1, so it is clamped to -1.
    const float value = std::max(-1.0f, raw / 32767.0f);
    if (deadZone > std::fabs(value))
        return 0.0f;
    // Rescales what lies past the dead zone so the edge reads 0 and full tilt reads 1. For
    // example, with a dead zone of 0.25, a raw 16384 (about 0.5) becomes 0.25 / 0.75, about 0.33.
    const float outside = (std::fabs(value) - deadZone) * (value < 0.0f ? -1.0f : 1.0f);
    return deadZone > 0.0f ? outside * (1.0f / (1.0f - deadZone)) : outside;
}

bool& Entry(std::map<std::uint32_t, bool>& buttons, std::uint32_t mask)
{
    // Inserts a released entry only when the mask is absent, and returns a reference to the stored
    // flag either way.
    return buttons.try_emplace(mask, false).first->second;
}
}

Gamepad::Gamepad(float deadZoneX, float deadZoneY) : deadZoneX_(deadZoneX), deadZoneY_(deadZoneY)
{
    // Update only refreshes masks already in current_, so the known buttons are seeded here to be
    // tracked from the first frame.
    for (const std::uint32_t mask : KnownButtons)
    {
        previous_[mask] = false;
        current_[mask] = false;
    }
    Poll();
}

bool Gamepad::Poll()
{
    const bool wasConnected = connected_;
    // Rest runs only on a connected-to-disconnected change, so values from the last good poll are
    // cleared once.
    connected_ = port_.GetState(state_);
    if (wasConnected && !connected_)
        Rest();
    return connected_;
}

void Gamepad::Rest()
{
    leftX_ = leftY_ = rightX_ = rightY_ = leftTrigger_ = rightTrigger_ = 0.0f;
    for (auto* buttons : {&previous_, &current_})
    {
        for (auto& [mask, pressed] : *buttons)
            pressed = false;
    }
}

void Gamepad::Update()
{
    leftX_ = DeadZoned(state_.thumbLX, deadZoneX_);
    leftY_ = DeadZoned(state_.thumbLY, deadZoneY_);
    rightX_ = DeadZoned(state_.thumbRX, deadZoneX_);
    rightY_ = DeadZoned(state_.thumbRY, deadZoneY_);
    leftTrigger_ = state_.leftTrigger / 255.0f;
    rightTrigger_ = state_.rightTrigger / 255.0f;
    // A mask first seen through IsPressed or WasPressed is refreshed here from then on.
    for (auto& [mask, pressed] : current_)
        pressed = (state_.buttons & mask) != 0;
}

void Gamepad::EndFrame()
{
    for (const auto& [mask, pressed] : current_)
        previous_[mask] = pressed;
}

bool Gamepad::IsActive() const
{
    // Any button still held or any analog value off zero counts as activity.
    const bool anyButton = std::any_of(current_.begin(), current_.end(), [](const auto& b) { return b.second; });
    const float values[] = {leftX_, leftY_, rightX_, rightY_, leftTrigger_, rightTrigger_};
    // A NaN compares unequal to 0 as well.
    return anyButton || std::any_of(std::begin(values), std::end(values), [](float v) { return v != 0.0f; });
}

bool Gamepad::IsPressed(std::uint32_t mask)
{
    // Both maps gain the mask together, so previous_ and current_ keep the same keys.
    Entry(previous_, mask);
    return Entry(current_, mask);
}

bool Gamepad::WasPressed(std::uint32_t mask)
{
    Entry(current_, mask);
    return Entry(previous_, mask);
}

void Gamepad::SetMotors(float left, float right)
{
    // 0..1 maps onto the full 16-bit motor range, so 0.5 gives 32767.
    port_.SetVibration(static_cast<std::uint16_t>(left * 65535.0f), static_cast<std::uint16_t>(right * 65535.0f));
}

namespace
{
constexpr std::uint16_t MouseKeys[] = {platform::VirtualKeyLeftButton, platform::VirtualKeyRightButton,
                                       platform::VirtualKeyMiddleButton};
constexpr std::uint16_t KeySpace = 32;
constexpr std::uint16_t KeyShift = 16;
constexpr float SmoothingKept = 0.3f;
constexpr float SmoothingFloor = 1e-5f;
constexpr float ReturnRate = 10.0f;

// 0 for a button number that names no mouse button.
std::uint16_t MouseKey(std::uint32_t button)
{
    // Button 0 is left, 1 is right and 2 is middle. Callers treat 0 as no button.
    return button < std::size(MouseKeys) ? MouseKeys[button] : 0;
}

float SmoothStep(float raw, float smoothed)
{
    // Keeps 30% of the old smoothed value. Raw 10 from rest gives 7, then a still frame gives 2.1.
    // The floor snaps tiny leftovers to 0 so the delta settles.
    const float next = raw * (1.0f - SmoothingKept) + smoothed * SmoothingKept;
    return (next > -SmoothingFloor && next < SmoothingFloor) ? 0.0f : next;
}

float OneIf(bool condition)
{
    return condition ? 1.0f : 0.0f;
}

// A speed that is not a number (a script's 0 / 0) rests the motor rather than reaching the motor word.
float MotorSpeed(float speed)
{
    return std::isnan(speed) ? 0.0f : std::clamp(speed, 0.0f, 1.0f);
}
}

InputSystem::InputSystem(platform::Window* window, std::function<float()> frameTime)
    : System(SystemId::Input), window_(window), frameTime_(std::move(frameTime)), gamepad_(0.25f, 0.15f)
{
}

void InputSystem::Init()
{
    // SDL delivers keyboard and mouse events of the window; without one nothing can arrive.
    if (window_)
        std::cout << "System: Input \t\t- OK (" << 2 << " input devices registered).\n";
    else
        std::cout << "Registration failed.\n";
}

void InputSystem::Update()
{
    // The axes run before this frame's poll, so gamepad axes come from the previous Update.
    UpdateAxes();
    if (cursorLock_ && window_)
        window_->CentreCursor();
    if (!gamepad_.Poll())
        return;
    gamepad_.Update();
    UpdateVibration();
}

void InputSystem::UpdateVibration()
{
    if (!vibrating_)
        return;
    gamepad_.SetMotors(leftMotor_, rightMotor_);
    // Runs only while the pad is connected. With 1 second and 0.1-second frames, the tenth update
    // finds the time spent and zeroes the motors; the next one sends the zeros and ends vibration.
    vibrationSeconds_ -= frameTime_();
    if (vibrationSeconds_ > 0.0f)
        return;
    // Time is up: one more update sends the motors to rest, then vibration ends for good.
    if (leftMotor_ == 0.0f && rightMotor_ == 0.0f)
        vibrating_ = false;
    else
        SetVibration(0.0f, 0.0f, 0.0f);
}

void InputSystem::UpdateAxes()
{
    // The pad drives the axes only while it reports activity; otherwise space, shift and the mouse
    // buttons fill axes 2 to 5, and the keys D/A and W/S fill axes 0 and 1.
    if (gamepad_.IsConnected() && gamepad_.IsActive())
    {
        axes_[0] = gamepad_.LeftX();
        axes_[1] = gamepad_.LeftY();
        axes_[2] = OneIf(gamepad_.IsPressed(platform::GamepadButton::A));
        axes_[3] = OneIf(gamepad_.IsPressed(platform::GamepadButton::B));
        axes_[4] = OneIf(gamepad_.IsPressed(platform::GamepadButton::X));
        axes_[5] = OneIf(gamepad_.LeftTrigger() != 0.0f);
        axes_[6] = gamepad_.RightX();
        axes_[7] = gamepad_.RightY();
        return;
    }
    axes_[2] = OneIf(IsDownThisFrame(KeySpace));
    axes_[3] = OneIf(IsDownThisFrame(KeyShift));
    axes_[4] = OneIf(IsDownThisFrame(platform::VirtualKeyLeftButton));
    axes_[5] = OneIf(IsDownThisFrame(platform::VirtualKeyRightButton));
    UpdateKeyboardAxis(axes_[0], 'D', 'A');
    UpdateKeyboardAxis(axes_[1], 'W', 'S');
}

// Full deflection takes 1 / speed seconds; returning to rest or reversing is ten times as fast.
void InputSystem::UpdateKeyboardAxis(float& axis, std::uint16_t positiveKey, std::uint16_t negativeKey)
{
    float target = 0.0f;
    float rate = ReturnRate;
    if (IsDownThisFrame(positiveKey))
    {
        target = 1.0f;
        // Reversing from the other side uses the fast rate. With axis -0.5, speed 2 and a
        // 0.016-second frame, one step moves it 0.32. When both keys are held, the positive key
        // wins.
        rate = axis < 0.0f ? ReturnRate : 1.0f;
    }
    else if (IsDownThisFrame(negativeKey))
    {
        target = -1.0f;
        rate = axis > 0.0f ? ReturnRate : 1.0f;
    }
    axis = MoveTowards(axis, target, rate * keyboardAxisSpeed_ * frameTime_());
}

void InputSystem::EndFrame()
{
    smoothed_.x = SmoothStep(raw_.x, smoothed_.x);
    smoothed_.y = SmoothStep(raw_.y, smoothed_.y);
    raw_ = Vector2();
    wheel_ = 0.0f;
    for (std::size_t key = 0; key < KeyCount; ++key)
        previous_[key] = down_[key] | pressedSinceFrameEnd_[key];
    pressedSinceFrameEnd_.fill(0);
    gamepad_.EndFrame();
}

bool InputSystem::IsDownThisFrame(std::uint16_t key) const
{
    return key < KeyCount && (down_[key] | pressedSinceFrameEnd_[key]) != 0;
}

bool InputSystem::IsKeyTriggered(const std::uint16_t& key)
{
    return key < KeyCount && pressedSinceFrameEnd_[key] != 0;
}

bool InputSystem::IsKeyPressed(const std::uint16_t& key)
{
    return IsDownThisFrame(key);
}

bool InputSystem::IsKeyReleased(const std::uint16_t& key)
{
    // A key counts as released when it is not down this frame but the last frame saw it down.
    return key < KeyCount && !IsDownThisFrame(key) && previous_[key] != 0;
}

bool InputSystem::IsMouseTriggered(std::uint32_t button)
{
    const std::uint16_t key = MouseKey(button);
    return key != 0 && IsKeyTriggered(key);
}

bool InputSystem::IsMousePressed(std::uint32_t button)
{
    const std::uint16_t key = MouseKey(button);
    return key != 0 && IsKeyPressed(key);
}

bool InputSystem::IsMouseReleased(std::uint32_t button)
{
    const std::uint16_t key = MouseKey(button);
    return key != 0 && IsKeyReleased(key);
}

Vector2 InputSystem::GetMousePosition()
{
    int x = 0, y = 0;
    if (window_)
        window_->CursorPosition(x, y);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

bool InputSystem::IsButtonTriggered(const std::uint32_t& mask)
{
    // WasPressed reads the snapshot taken at the pad's EndFrame.
    return gamepad_.IsConnected() && gamepad_.IsPressed(mask) && !gamepad_.WasPressed(mask);
}

bool InputSystem::IsButtonPressed(const std::uint32_t& mask)
{
    return gamepad_.IsConnected() && gamepad_.IsPressed(mask);
}

bool InputSystem::IsButtonReleased(const std::uint32_t& mask)
{
    return gamepad_.IsConnected() && !gamepad_.IsPressed(mask) && gamepad_.WasPressed(mask);
}

float InputSystem::GetAxis(const std::uint32_t& axis)
{
    return axis < AxisCount ? axes_[axis] : 0.0f;
}

void InputSystem::SetVibration(float left, float right, float seconds)
{
    // Speeds are clamped before they reach SetMotors. The seconds are kept as given, and a value
    // of 0 or less ends vibration on the following connected updates.
    leftMotor_ = MotorSpeed(left);
    rightMotor_ = MotorSpeed(right);
    vibrationSeconds_ = seconds;
    vibrating_ = true;
}

void InputSystem::SetKey(std::uint16_t key, bool down)
{
    if (key >= KeyCount)
        return;
    // A repeat of a held key is no new press.
    const bool press = down && !down_[key];
    // The filter is asked only on a new press. A filtered press leaves down_ up, so each later
    // repeat is again a new press and is filtered again.
    if (press && pressFilter_ && pressFilter_(key))
        return;
    if (press)
        pressedSinceFrameEnd_[key] = 1;
    down_[key] = down;
}

void InputSystem::AddRawMotion(float x, float y)
{
    // Motion adds up across all events until EndFrame smooths it and clears it.
    raw_.x += x;
    raw_.y += y;
}
