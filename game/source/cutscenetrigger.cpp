/*
 * Holds the game and darkens the screen when the player walks in, then hands the view to a
 * cutscene camera once the fade's time has run down. OnTriggerEnter arms it: it sets triggered,
 * starts the fade-out when the camera's shot transitions in, and fades the level music. Update
 * counts the timer down to zero, activates the camera, makes it the main camera, starts the
 * cutscene music and destroys the trigger. Reload must run before Start reads the camera, and it
 * holds the game again when a shot was already on its way.
 */
#include "cutscenetrigger.h"

#include "audiosourceinterface.h"
#include "coreinterface.h"
#include "cutscenecamera.h"
#include "fadeinfadeout.h"
#include "gameobjectinterface.h"
#include "gameservices.h"
#include "objectfactoryinterface.h"
#include "playerstats.h"
#include "scenesteps.h"
#include "scripthelpers.h"
#include "scriptlookup.h"

// The header keeps triggered and timer across a reload, and both are listed here beside
// cameraName.
#define CUTSCENETRIGGER_PROPERTIES(PROPERTY, Class)                                                                    \
    PROPERTY(Class, cameraName, "cameraName", "CameraName")                                                            \
    PROPERTY(Class, triggered, "triggered", "Triggered", property::flags::kHidden)                                     \
    PROPERTY(Class, timer, "timer", "Timer", property::flags::kHidden)

DEFINE_SCRIPT_PROPERTIES(CutsceneTrigger, CUTSCENETRIGGER_PROPERTIES)

void CutsceneTrigger::Reload()
{
    camera = FindScript<CutsceneCamera>(cameraName);
    playerStats = FindPlayerStats();
    if (!triggered)
        return;
    // Triggered before a reload: the game stays held and the screen goes on darkening until the shot comes.
    HoldGameForCutscene(playerStats);
    FadeInFadeOut* fade = FindFade();
    if (fade && timer > 0.0f)
        fade->ResumeFadeOut(timer);
}

void CutsceneTrigger::Start()
{
    Reload();
    // Without its shot nothing would hand the camera and the player back.
    if (Check(camera, "CutsceneTrigger. Missing CutsceneCamera on " + cameraName))
        transition = camera->transitionIn;
}

void CutsceneTrigger::OnTriggerEnter(GameObjectInterface* other)
{
    // Any object whose name contains "Player" sets it off. Without a camera it never arms.
    if (!camera || !Contains(other->GetName(), "Player"))
        return;
    FadeInFadeOut* fade = FindFade();
    // Without the level's fade the trigger stays unarmed and can fire on a later entry.
    if (!fade)
        return;
    triggered = true;
    // With no transition the timer stays at 0, so the next Update hands over at once.
    timer = 0.0f;
    if (transition)
    {
        // The wait matches the fade: with a duration of 1 s and frames of 0.016 s, the 63rd update
        // brings the timer to 0 or below.
        timer = fade->duration;
        fade->StartFadeOut();
    }
    HoldGameForCutscene(playerStats);
    FadeLevelMusic(false);
}

void CutsceneTrigger::Update()
{
    if (!triggered)
        return;
    timer -= gServices.dt;
    if (timer > 0.0f)
        return;
    triggered = false;
    camera->Activate();
    gServices.core->SetMainCamera(camera->owner->GetID());
    if (AudioSourceInterface* music = FindAudioSource("Cutscene BGM"))
    {
        music->SetClip("CutScene_BGM");
        music->Play();
        music->Fade(true);
    }
    // Destroying its own object makes the trigger fire only once.
    gServices.factory->Destroy(owner);
}
