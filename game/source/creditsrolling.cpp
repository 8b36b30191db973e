/*
 * Scrolls numbered credit panels upward each frame, faster after a confirm, until the last panel
 * reaches a height of zero. It then fades out once, counts down endDelay and loads the main menu.
 */
#include "creditsrolling.h"

#include "fadeinfadeout.h"
#include "gameservices.h"
#include "objectfactoryinterface.h"
#include "recttransforminterface.h"
#include "scripthelpers.h"
#include "scriptlookup.h"

#define CREDITSROLLING_PROPERTIES(PROPERTY, Class) \
    PROPERTY(Class, speed, "speed", "Speed")

DEFINE_SCRIPT_PROPERTIES(CreditsRolling, CREDITSROLLING_PROPERTIES)

namespace
{
constexpr float kHurriedSpeed = 5.0f;
} // namespace

void CreditsRolling::Reload()
{
    panels = NumberedObjects("Panel");
    fade = FindFade();
}

void CreditsRolling::Start()
{
    // Start reuses Reload to find the panels and the fade before fading in.
    Reload();
    if (fade)
        fade->StartFadeIn();
}

void CreditsRolling::Update()
{
    if (rolling)
    {
        // Once pressed, the hurried speed stays for the rest of the roll.
        if (IsConfirmPressed())
            speed = kHurriedSpeed;
        if (Roll())
        {
            rolling = false;
            ending = true;
        }
    }
    if (!ending)
        return;
    if (!fadeStarted)
    {
        fadeStarted = true;
        if (fade)
            fade->StartFadeOut();
    }
    endDelay -= gServices.dt;
    if (endDelay <= 0.0f)
        gServices.factory->LoadLevel("MainMenuLevel");
}

bool CreditsRolling::Roll()
{
    const RectTransformInterface* last = nullptr;
    // The speed is per frame of 1/60 s: the roll takes as long at any frame rate.
    const float step = speed * TunedFrames();
    for (const GameObjectInterface* panel : panels)
    {
        RectTransformInterface* rect = panel->GetRectTransform();
        if (rect)
            rect->SetPosition(rect->GetPosition() + Vector3(0.0f, step, 0.0f));
        last = rect;
    }
    // Only the last panel in the list decides the end, and a null transform on it counts as
    // arrived.
    return !last || last->GetPosition().y >= 0.0f;
}
