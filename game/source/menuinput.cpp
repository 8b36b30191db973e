/*
 * Shared input and display helpers for the menus. A menu direction is read from a table of key,
 * stick axis and button, so the order of kDirections must follow MenuDirection. Stick input goes
 * through one global latch for every menu: a deflection gives one step, then none until callers
 * that count time have held the latch for more than 0.25 s. The other helpers wrap indices, show
 * and hide UI pieces, recover a selection from the glow's position and count frames up to a cap.
 */
#include "menuinput.h"

#include <algorithm>
#include <cmath>

#include "gameobjectinterface.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "inputinterface.h"
#include "recttransforminterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"

// One latch for all directions and menus: a step Down also blocks Up until it is released.
MenuStick gMenuStick;

namespace
{
constexpr float kStickThreshold = 0.1f;
constexpr float kStickRepeat = 0.25f;
// Positions written by the menus and read back: only float noise between them.
constexpr float kBesideTolerance = 0.01f;

// The fields of one direction, looked up by casting MenuDirection to an index.
struct DirectionInput
{
    std::uint16_t key;
    std::uint32_t axis;
    bool negative;
    std::uint32_t button;
};

// Arrow keys, the left stick's axes and the D-pad's masks, in the order of MenuDirection.
constexpr DirectionInput kDirections[] = {
    {40, 1, true, 2},
    {38, 1, false, 1},
    {37, 0, true, 4},
    {39, 0, false, 8},
};
} // namespace

bool MenuStickStep(std::uint32_t axis, bool negative, bool countTime)
{
    // While latched, no step is given whatever the stick does. Time grows only when countTime is
    // set: at frames of 0.1 s the latch opens on the third counted frame (0.3 s).
    if (gMenuStick.stickLatched)
    {
        if (countTime)
            gMenuStick.stickLatchTime += gServices.dt;
        if (gMenuStick.stickLatchTime > kStickRepeat)
        {
            gMenuStick.stickLatched = false;
            gMenuStick.stickLatchTime = 0.0f;
        }
        return false;
    }
    const float value = gServices.input->GetAxis(axis);
    const bool step = negative ? value < -kStickThreshold : value > kStickThreshold;
    // Latches only when a step is given, so a stick at rest leaves the next call free to step.
    gMenuStick.stickLatched = step;
    return step;
}

bool MenuPressed(MenuDirection direction, bool countTime)
{
    const DirectionInput& input = kDirections[static_cast<int>(direction)];
    InputInterface& device = *gServices.input;
    // Short-circuits: a triggered key means the stick is not read, and its latch time is not
    // counted in that call.
    return device.IsKeyTriggered(input.key) || MenuStickStep(input.axis, input.negative, countTime) ||
           device.IsButtonTriggered(input.button);
}

std::int32_t Wrapped(std::int32_t index, bool next, std::int32_t count)
{
    // With no entries there is nothing to step through: the answer is 0.
    if (count < 1)
        return 0;
    // With a count of 4, index 3 forward gives 0 and index 0 back gives 3.
    if (next)
        return index + 1 >= count ? 0 : index + 1;
    return index - 1 < 0 ? count - 1 : index - 1;
}

void ShowImage(const GameObjectInterface* object, bool shown)
{
    if (ImageInterface* image = ImageOf(object))
        image->SetEnabled(shown);
}

bool ImageShown(const GameObjectInterface* object)
{
    const ImageInterface* image = ImageOf(object);
    return image && image->IsEnabled();
}

std::int32_t IndexBeside(const std::vector<GameObjectInterface*>& objects, const RectTransformInterface* glow,
                         float offsetX)
{
    if (!glow)
        return -1;
    const Vector3& at = glow->GetPosition();
    for (std::size_t index = 0; index < objects.size(); ++index)
    {
        const Vector3* position = RectPosition(objects[index]);
        // Only x and y are compared, so the glow's depth does not matter. With offsetX -100, a
        // button at x 300 matches a glow at x 200.
        if (position && std::fabs(position->x + offsetX - at.x) < kBesideTolerance &&
            std::fabs(position->y - at.y) < kBesideTolerance)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

void ShowElement(RectTransformInterface* element, bool shown)
{
    if (!element)
        return;
    element->SetEnabled(shown);
    ShowImage(element->GetGameObject(), shown);
}

float CountFrame(float& count, float cap)
{
    const float before = count;
    // The count before this frame goes back to the caller; the new count never passes cap.
    count = std::min(count + TunedFrames(), cap);
    return before;
}

const Vector3* RectPosition(const GameObjectInterface* object)
{
    const RectTransformInterface* rect = object ? object->GetRectTransform() : nullptr;
    return rect ? &rect->GetPosition() : nullptr;
}
