/*
 * Unit tests that drive InputSystem by hand in place of the window's event loop: they feed key,
 * mouse and wheel events through SetKey, AddRawMotion and SetWheel, call Update and EndFrame in
 * the order Core would, and read back the triggered, pressed and released views, the axes and the
 * smoothed mouse motion. Gamepad cases plug a VirtualPad through SDL so that the real polling path
 * runs. Most tests build the system with no window and a frame-time callback, so timed rules such
 * as axis ramps and vibration length are set by changing frameTime.
 */
#include "inputsystem.h"

#include "virtualpad.h"

#include "platform/window.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace
{
namespace Button = platform::GamepadButton;

// Each test gets its own InputSystem without a window, so nothing reaches it except the events the
// test sets.
class InputSystemTest : public ::testing::Test
{
protected:
    // One frame as Core runs it: update first, the frame's work, the frame end last.
    void Frame()
    {
        input.Update();
        // EndFrame is where the frame's raw mouse motion becomes the delta and the wheel returns
        // to 0, so a check placed between Update and EndFrame sees the frame the way game code
        // would.
        input.EndFrame();
    }

    // The lambda below reads this member each time it is called, so a test can change it after
    // construction; at 0.05 the keyboard axis moves 0.1 per frame.
    float frameTime = 1.0f / 60.0f;
    InputSystem input{nullptr, [this] { return frameTime; }};
};

// What one query of a key or button shows; the defaulted == lets a test compare a whole state in
// one expectation.
struct KeyView
{
    bool triggered, pressed, released;
    bool operator==(const KeyView&) const = default;
};

KeyView ViewKey(InputSystem& input, std::uint16_t key)
{
    return {input.IsKeyTriggered(key), input.IsKeyPressed(key), input.IsKeyReleased(key)};
}

// Mouse buttons use their own indices here, 0 for the left one, even though they are set through
// SetKey with codes 1, 2 and 4.
KeyView ViewMouse(InputSystem& input, std::uint32_t button)
{
    return {input.IsMouseTriggered(button), input.IsMousePressed(button), input.IsMouseReleased(button)};
}
}

TEST_F(InputSystemTest, AKeyIsTriggeredThenHeldThenReleased)
{
    // The four states a key passes through, each checked between an Update and its EndFrame.
    const KeyView triggered{true, true, false}, held{false, true, false}, released{false, false, true},
        idle{false, false, false};

    input.SetKey('R', true);
    input.Update();
    EXPECT_EQ(ViewKey(input, 'R'), triggered);
    input.EndFrame();
    input.Update();
    EXPECT_EQ(ViewKey(input, 'R'), held);
    input.EndFrame();
    input.SetKey('R', false);
    input.Update();
    EXPECT_EQ(ViewKey(input, 'R'), released);
    input.EndFrame();
    input.Update();
    EXPECT_EQ(ViewKey(input, 'R'), idle);
}

TEST_F(InputSystemTest, EveryPressBetweenTwoFrameEndsTriggersTheNextFrame)
{
    // A slow frame can hold a whole key press, and a fast player taps in neighbouring frames; neither may be
    // missed. Each step is the events before a frame ('v' down, '^' up) and what that frame sees:
    // T triggered (and pressed), P held, R released, - nothing.
    const struct
    {
        const char* what;
        // Each pair is the events sent before one frame's Update and the letter of the state that
        // frame must show.
        std::vector<std::pair<const char*, char>> frames;
    } cases[] = {
        {"a press held", {{"v", 'T'}, {"", 'P'}, {"^", 'R'}, {"", '-'}}},
        {"repeats of a held key", {{"v", 'T'}, {"v", 'P'}, {"vv", 'P'}, {"^", 'R'}}},
        {"a tap within one frame", {{"v^", 'T'}, {"", 'R'}, {"", '-'}}},
        {"taps in neighbouring frames", {{"v^", 'T'}, {"v^", 'T'}, {"v^", 'T'}, {"", 'R'}, {"", '-'}}},
        {"taps a frame apart", {{"v^", 'T'}, {"", 'R'}, {"v^", 'T'}, {"", 'R'}}},
        {"a tap, then a press held", {{"v^", 'T'}, {"v", 'T'}, {"", 'P'}, {"^", 'R'}}},
        {"a tap and a press held within one frame", {{"v^v", 'T'}, {"", 'P'}}},
        {"two taps within one frame", {{"v^v^", 'T'}, {"", 'R'}, {"", '-'}}},
        {"let go and pressed again between frames", {{"v", 'T'}, {"^v", 'T'}, {"", 'P'}}},
        {"a press, let go in the next frame", {{"v", 'T'}, {"^", 'R'}, {"", '-'}}},
    };
    const std::map<char, KeyView> views = {{'T', {true, true, false}},
                                           {'P', {false, true, false}},
                                           {'R', {false, false, true}},
                                           {'-', {false, false, false}}};
    // The left mouse button goes the keys' way: a fast double click is two clicks.
    const struct
    {
        const char* name;
        std::uint16_t key;
        // Captureless lambdas convert to this plain function pointer, which lets them sit in a
        // brace-initialized table.
        KeyView (*view)(InputSystem&);
    } inputs[] = {{"key E", 'E', [](InputSystem& in) { return ViewKey(in, 'E'); }},
                  {"left button", 1, [](InputSystem& in) { return ViewMouse(in, 0); }}};
    for (const auto& device : inputs)
        for (const auto& [what, frames] : cases)
        {
            // Each case gets a fresh system, so no state from an earlier case, such as a held key,
            // carries into the next.
            InputSystem fresh{nullptr, [this] { return frameTime; }};
            for (std::size_t frame = 0; frame < frames.size(); ++frame)
            {
                // Events replay in order within a frame: "v^v" sends down, up, down before the
                // Update, so that frame shows a trigger and the key is still held afterwards.
                for (const char* event = frames[frame].first; *event; ++event)
                    fresh.SetKey(device.key, *event == 'v');
                fresh.Update();
                EXPECT_EQ(device.view(fresh), views.at(frames[frame].second))
                    << device.name << ", " << what << ", frame " << frame;
                fresh.EndFrame();
            }
        }
}

TEST_F(InputSystemTest, LosingTheFocusClearsATapStillToBeSeen)
{
    const KeyView held{false, true, false};
    input.SetKey('E', true);
    input.SetKey('E', false);
    // The tap was set down and up before any Update, and ClearKeys drops it, so the Update after
    // it has nothing to show.
    input.ClearKeys();
    input.Update();
    EXPECT_EQ(ViewKey(input, 'E'), (KeyView{false, false, false}));
    input.EndFrame();
    input.SetKey('E', true);
    // One full frame turns the new press from triggered to held; the Update after it shows the key
    // merely pressed.
    Frame();
    input.Update();
    EXPECT_EQ(ViewKey(input, 'E'), held) << "a key pressed again after the clear stays down";
}

TEST_F(InputSystemTest, MouseButtonsAreTheKeysOneTwoAndFour)
{
    // Code 1 maps to mouse button 0 and code 4 to button 2; the state is read straight after
    // SetKey, with no Update in between.
    input.SetKey(1, true);
    input.SetKey(4, true);
    EXPECT_TRUE(input.IsMousePressed(0));
    EXPECT_FALSE(input.IsMousePressed(1));
    EXPECT_TRUE(input.IsMouseTriggered(2));
    // Indices 3 and up name no button; 4 is the code of the third button, not its index.
    for (std::uint32_t other : {3u, 4u, 0xffffffffu})
        EXPECT_EQ(ViewMouse(input, other), (KeyView{false, false, false})) << other;
}

TEST_F(InputSystemTest, CodesOutsideTheKeyTablesAreIgnored)
{
    // 511 is the last code the key tables hold; 512 and above, up to 0xffff, leave no trace in any
    // view.
    input.SetKey(511, true);
    input.SetKey(512, true);
    input.SetKey(0xffff, true);
    EXPECT_TRUE(input.IsKeyPressed(511));
    EXPECT_FALSE(input.IsKeyPressed(512));
    EXPECT_FALSE(input.IsKeyTriggered(0xffff));
    EXPECT_FALSE(input.IsKeyReleased(0xffff));
}

TEST_F(InputSystemTest, ClearingTheKeysReleasesEveryHeldKey)
{
    input.SetKey('W', true);
    // Code 16 is the same code that drives the shift axis in a later test.
    input.SetKey(16, true);
    Frame();
    // ClearKeys reports every held key as released at once, without waiting for an Update.
    input.ClearKeys();
    EXPECT_TRUE(input.IsKeyReleased('W'));
    EXPECT_TRUE(input.IsKeyReleased(16));
}

TEST_F(InputSystemTest, KeyboardAxisTakesHalfASecondOutAndATwentiethBack)
{
    // At 0.05 s per frame, a ramp of 0.1 per frame reaches 1 after 10 frames, which is half a
    // second.
    frameTime = 0.05f;
    input.SetKey('D', true);
    for (int frame = 1; frame <= 10; ++frame)
    {
        Frame();
        EXPECT_NEAR(input.GetAxis(0), std::min(1.0f, frame * 0.1f), 1e-5f) << frame;
    }
    EXPECT_FLOAT_EQ(input.GetAxis(0), 1.0f);

    input.SetKey('D', false);
    // Letting go brings the axis to 0 within one frame, a twentieth of a second here.
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis(0), 0.0f);

    // Reversing from full deflection is as fast as returning: one frame back to 0, then the slow way out.
    input.SetKey('S', true);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(input.GetAxis(1), -1.0f);
    input.SetKey('S', false);
    input.SetKey('W', true);
    // Pressing W after S on axis 1: the first frame takes -1 straight to 0, and the next adds one
    // ramp step to reach 0.1.
    Frame();
    EXPECT_NEAR(input.GetAxis(1), 0.0f, 1e-5f);
    Frame();
    EXPECT_NEAR(input.GetAxis(1), 0.1f, 1e-5f);
}

TEST_F(InputSystemTest, HoldingBothDirectionsFollowsThePositiveKey)
{
    frameTime = 0.05f;
    input.SetKey('A', true);
    input.SetKey('D', true);
    // With both A and D down, the axis ramps toward +1 as if only D were held: 0.1 after one 0.05
    // s frame.
    Frame();
    EXPECT_NEAR(input.GetAxis(0), 0.1f, 1e-5f);
}

TEST_F(InputSystemTest, ButtonAxesFollowSpaceShiftAndTheMouseButtons)
{
    const struct
    {
        std::uint16_t key;
        std::uint32_t axis;
    } cases[] = {{32, 2}, {16, 3}, {1, 4}, {2, 5}};
    for (const auto& c : cases)
    {
        input.SetKey(c.key, true);
        Frame();
        EXPECT_EQ(input.GetAxis(c.axis), 1.0f) << c.axis;
        input.SetKey(c.key, false);
        Frame();
        EXPECT_EQ(input.GetAxis(c.axis), 0.0f) << c.axis;
    }
    // Axes 6 and up have no keyboard source, so without a pad they stay at 0, as does an index far
    // out of range.
    EXPECT_EQ(input.GetAxis(6), 0.0f);
    EXPECT_EQ(input.GetAxis(8), 0.0f);
    EXPECT_EQ(input.GetAxis(0xffffffffu), 0.0f);
}

TEST_F(InputSystemTest, MouseMotionIsSmoothedAtTheFrameEndAndWheelIsCleared)
{
    // Raw motion adds up within a frame: these two calls give a sum of 10 and -4.
    input.AddRawMotion(6.0f, -2.0f);
    input.AddRawMotion(4.0f, -2.0f);
    input.SetWheel(120.0f);
    input.Update();
    EXPECT_EQ(input.GetMouseDelta(), Vector2(0.0f, 0.0f)); // this pass's motion shows next frame
    EXPECT_EQ(input.GetWheel(), 120.0f);
    input.EndFrame();
    // The smoothed delta is 0.7 of this frame's raw sum plus 0.3 of the previous delta: 0.7 × 10 =
    // 7 and 0.7 × -4 = -2.8.
    EXPECT_NEAR(input.GetMouseDelta().x, 7.0f, 1e-5f);
    EXPECT_NEAR(input.GetMouseDelta().y, -2.8f, 1e-5f);
    EXPECT_EQ(input.GetWheel(), 0.0f);

    Frame();
    // With no new motion, only the carried 0.3 remains: 0.3 × 7 = 2.1 and 0.3 × -2.8 = -0.84.
    EXPECT_NEAR(input.GetMouseDelta().x, 2.1f, 1e-5f);
    EXPECT_NEAR(input.GetMouseDelta().y, -0.84f, 1e-5f);
    // Decaying motion snaps to exactly 0 once it is below 1e-5.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    // Twenty frames later, x would be 2.1 × 0.3^20, far below the 1e-5 cut-off, so the exact-zero
    // checks hold.
    EXPECT_EQ(input.GetMouseDelta().x, 0.0f);
    EXPECT_EQ(input.GetMouseDelta().y, 0.0f);
}

TEST_F(InputSystemTest, RegistrationNeedsAWindowToReceiveEventsFrom)
{
    testing::internal::CaptureStdout();
    // With no window, Init prints the failure, yet the name and id are still those of the input
    // system.
    input.Init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Registration failed.\n");
    EXPECT_EQ(input.GetName(), "Input");
    EXPECT_EQ(input.GetId(), SystemId::Input);
}

TEST_F(InputSystemTest, WithoutAGamepadButtonsAnswerFalse)
{
    Frame();
    EXPECT_FALSE(input.IsGamepadConnected());
    EXPECT_FALSE(input.IsButtonPressed(Button::A));
    EXPECT_FALSE(input.IsButtonTriggered(Button::A));
    EXPECT_FALSE(input.IsButtonReleased(Button::A));
    input.SetVibration(1.0f, 1.0f, 1.0f);
    Frame(); // nothing to vibrate, nothing breaks
}

class InputGamepadTest : public InputSystemTest
{
protected:
    void SetUp() override
    {
        // SDL_GetError explains why a virtual plug failed.
        ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
        // The pad is found by the first update; SDL holds back a first extreme value, so move sticks after it.
        Frame();
    }

    VirtualPad pad;
};

TEST_F(InputGamepadTest, SticksAreDeadZonedAndScaledToFullTilt)
{
    const struct
    {
        Sint16 raw;
        float horizontal; // dead zone 0.25
        float vertical;   // dead zone 0.15, SDL's down is our negative
    } cases[] = {
        {0, 0.0f, 0.0f},
        {6553, 0.0f, -(0.2f - 0.15f) / 0.85f}, // 20 percent
        {8192, 0.0f, -(0.25f - 0.15f) / 0.85f},
        {16384, (0.5f - 0.25f) / 0.75f, -(0.5f - 0.15f) / 0.85f},
        {32767, 1.0f, -1.0f},
        {-32768, -1.0f, 1.0f},
    };
    // For each raw value, both sticks move together. 16384 is half tilt, so the horizontal axis
    // gives (0.5 - 0.25) / 0.75 = 1/3. 6553, about 0.2, lies inside the horizontal dead zone but
    // 0.05 past the vertical one.
    for (const auto& c : cases)
    {
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, c.raw);
        pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, c.raw);
        pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, c.raw);
        Frame(); // the pad is read
        Frame(); // the axes take the values of the previous poll
        // The 2e-4 tolerance covers raw values divided by 32767, which do not exactly match the
        // fractions written in the table.
        EXPECT_NEAR(input.GetAxis(0), c.horizontal, 2e-4f) << c.raw;
        EXPECT_NEAR(input.GetAxis(1), c.vertical, 2e-4f) << c.raw;
        // Axes 6 and 7 read the right stick with the same dead zones the left stick uses on axes 0
        // and 1.
        EXPECT_NEAR(input.GetAxis(6), c.horizontal, 2e-4f) << c.raw;
        EXPECT_NEAR(input.GetAxis(7), c.vertical, 2e-4f) << c.raw;
    }
}

TEST_F(InputGamepadTest, AnActivePadDrivesTheAxesInPlaceOfTheKeyboard)
{
    input.SetKey(32, true);
    Frame();
    Frame();
    // Space alone drives axis 2 while the pad sends nothing; a pad that is plugged in but at rest
    // does not count as connected.
    EXPECT_FALSE(input.IsGamepadConnected()); // connected but at rest: not active
    EXPECT_EQ(input.GetAxis(2), 1.0f);

    pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    pad.SetButton(SDL_CONTROLLER_BUTTON_X, true);
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); // a virtual trigger at mid axis is half pressed
    Frame();
    Frame();
    EXPECT_TRUE(input.IsGamepadConnected());
    // Once the pad is active, the keyboard stops counting: axis 2 falls to 0 with space still
    // held, and the two buttons and the half-pressed trigger give 1 on axes 3 to 5.
    const float expected[] = {0, 0, 0, 1, 1, 1, 0, 0};
    for (std::uint32_t axis = 0; axis < 8; ++axis)
        EXPECT_EQ(input.GetAxis(axis), expected[axis]) << axis;
}

TEST_F(InputGamepadTest, ButtonsGoThroughTriggeredPressedReleased)
{
    pad.SetButton(SDL_CONTROLLER_BUTTON_START, true);
    // Start shows as both triggered and pressed on the first Update after the pad reports it down.
    input.Update();
    EXPECT_TRUE(input.IsButtonTriggered(Button::Start));
    EXPECT_TRUE(input.IsButtonPressed(Button::Start));
    input.EndFrame();
    input.Update();
    EXPECT_FALSE(input.IsButtonTriggered(Button::Start));
    EXPECT_TRUE(input.IsButtonPressed(Button::Start));
    input.EndFrame();
    pad.SetButton(SDL_CONTROLLER_BUTTON_START, false);
    input.Update();
    EXPECT_TRUE(input.IsButtonReleased(Button::Start));
    EXPECT_FALSE(input.IsButtonPressed(Button::Start));
}

TEST_F(InputGamepadTest, ACombinedMaskStartsReleasedThenFollowsEitherButton)
{
    // A mask of two buttons counts as pressed while either is down, and as triggered only when the
    // pair goes from neither down to some down.
    const std::uint32_t aOrB = Button::A | Button::B;
    pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    input.Update();
    EXPECT_FALSE(input.IsButtonPressed(aOrB)); // unknown until the next gamepad update
    input.EndFrame();
    input.Update();
    EXPECT_TRUE(input.IsButtonPressed(aOrB));
    EXPECT_TRUE(input.IsButtonTriggered(aOrB));
    input.EndFrame();
    pad.SetButton(SDL_CONTROLLER_BUTTON_B, false);
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    input.Update();
    // Handing over from B to A keeps the mask down without a new trigger.
    EXPECT_TRUE(input.IsButtonPressed(aOrB));
    EXPECT_FALSE(input.IsButtonTriggered(aOrB));
}

TEST_F(InputGamepadTest, VibrationRunsForItsFrameTimeThenStopsOnce)
{
    frameTime = 0.5f;
    // The left speed above 1 is clamped to full and the negative right speed to 0; at 0.5 s per
    // frame, 2 s covers four frames.
    input.SetVibration(1.5f, -1.0f, 2.0f);
    const auto fullLeft = std::make_pair(Uint16{65535}, Uint16{0});
    const auto still = std::make_pair(Uint16{0}, Uint16{0});
    for (int frame = 1; frame <= 4; ++frame)
    {
        Frame();
        ASSERT_FALSE(pad.Rumbles().empty());
        EXPECT_EQ(pad.Rumbles().back(), fullLeft) << "after " << frame * 0.5f << " s";
    }
    // The fifth frame, past the 2 s, sends a single stop.
    Frame();
    EXPECT_EQ(pad.Rumbles().back(), still);
    const std::size_t sent = pad.Rumbles().size();
    // Further frames send nothing more, so the count of rumble requests does not change.
    Frame();
    Frame();
    EXPECT_EQ(pad.Rumbles().size(), sent);
}

TEST_F(InputGamepadTest, MotorSpeedsThatAreNotNumbersRestTheMotor)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float left, right;
        std::pair<Uint16, Uint16> sent;
    } cases[] = {{nan, inf, {0, 65535}}, {-inf, 0.5f, {0, 32767}}, {nan, nan, {0, 0}}};
    for (const auto& c : cases)
    {
        input.SetVibration(c.left, c.right, 1.0f);
        Frame();
        ASSERT_FALSE(pad.Rumbles().empty());
        EXPECT_EQ(pad.Rumbles().back(), c.sent) << c.left << ", " << c.right;
    }
}

TEST_F(InputGamepadTest, AnUnpluggedPadLeavesNothingPressedOrActive)
{
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    Frame();
    ASSERT_TRUE(input.IsGamepadConnected());
    ASSERT_EQ(input.GetAxis(0), 1.0f);

    // Unplugging while A and the stick are held: after two frames nothing stays pressed, no
    // release is reported, and the button axis reads 0.
    pad.Unplug();
    Frame();
    Frame();
    EXPECT_FALSE(input.IsGamepadConnected());
    EXPECT_FALSE(input.IsButtonPressed(Button::A));
    EXPECT_FALSE(input.IsButtonReleased(Button::A));
    EXPECT_EQ(input.GetAxis(2), 0.0f);
}

TEST(InputSystemWindow, ALockedCursorIsPutBackAtTheWindowCentreByTheUpdate)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)";
    platform::Window window("Nektaru test", 640, 480);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.Show();
    InputSystem input(&window, [] { return 1.0f / 60.0f; });

    // Other tests share the display and its pointer; the centre is the only place they put it.
    SDL_WarpMouseGlobal(10, 10);
    // This pump delivers the warp before the lock, so the Update starts from a cursor away from
    // the centre.
    window.PumpEvents();
    input.SetCursorLock(true);
    input.Update();
    // The second pump delivers the move the Update made, which puts the position at the centre of
    // the 640 × 480 window, (320, 240).
    window.PumpEvents();
    EXPECT_EQ(input.GetMousePosition(), Vector2(320.0f, 240.0f));
}

// A press the filter takes (one on the editor's own windows) leaves the key up for the whole of it, buttons'
// axes included; the next press it leaves alone counts as ever.
TEST_F(InputSystemTest, APressTheFilterTakesNeverReachesTheKeysNorItsRelease)
{
    bool taken = true;
    // The filter is asked about each press; taken is captured by reference, so clearing it later
    // lets the next press through.
    input.SetPressFilter([&taken](std::uint16_t key) { return taken && key == 1; });
    input.SetKey(1, true);
    input.Update();
    EXPECT_EQ(ViewMouse(input, 0), (KeyView{false, false, false}));
    EXPECT_EQ(input.GetAxis(4), 0.0f);
    input.EndFrame();
    input.SetKey(1, false);
    Frame();
    // The release of a taken press is swallowed too, so the button never shows as released.
    EXPECT_EQ(ViewMouse(input, 0), (KeyView{false, false, false}));

    taken = false;
    input.SetKey(1, true);
    input.Update();
    EXPECT_EQ(ViewMouse(input, 0), (KeyView{true, true, false}));
    EXPECT_EQ(input.GetAxis(4), 1.0f);
}
