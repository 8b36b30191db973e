/*
 * Opens a door by destroying its object, then plays each named sound at the volume given, at the
 * spot where the door stood.
 */
#include "doors.h"

#include "audiointerface.h"
#include "gameservices.h"
#include "scriptlookup.h"
#include "transforminterface.h"

void OpenDoor(GameObjectInterface& door, std::initializer_list<std::pair<const char*, float>> sounds)
{
    // Read before the destroy, while the object still exists.
    const Vector3 position = door.GetTransform()->GetPosition();
    // Two hits in one frame open it once.
    if (!DestroyIfLive(&door))
        return;
    for (const auto& [name, volume] : sounds)
        gServices.audio->PlayOneShot(name, volume, position);
}
