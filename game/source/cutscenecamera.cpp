/*
 * Drives one camera shot of a cutscene. Activate or Reload starts it, Update pans or shakes the
 * camera and eases the letterbox bars and subtitle in, and Ended counts down the shot's time and
 * its ending fade. When the shot ends it either activates the camera named by nextCamera and makes
 * it the main one, or, for the last shot, restores the gameplay camera, player, music and HUD. The
 * player stays locked from activation until the shot starts ending. The hidden active, ending and
 * endTimer properties carry a running shot across a reload, where Resume picks it up.
 */
#include "cutscenecamera.h"

#include <algorithm>
#include <cmath>

#include "audiointerface.h"
#include "audiosourceinterface.h"
#include "camerainterface.h"
#include "camerascript.h"
#include "coreinterface.h"
#include "fadeinfadeout.h"
#include "gameobjectinterface.h"
#include "gameservices.h"
#include "playercontroller.h"
#include "playerstats.h"
#include "scenesteps.h"
#include "scripthelpers.h"
#include "scriptlookup.h"
#include "transforminterface.h"

#define CUTSCENECAMERA_PROPERTIES(PROPERTY, Class)                                                                     \
    PROPERTY(Class, transitionIn, "transitionIn", "TransitionIn")                                                      \
    PROPERTY(Class, transitionOut, "transitionOut", "TransitionOut")                                                   \
    PROPERTY(Class, cutsceneTime, "cutsceneTime", "CutsceneTime")                                                      \
    PROPERTY(Class, nextCamera, "nextCamera", "NextCamera")                                                            \
    PROPERTY(Class, subtitleName, "subtitleName", "SubtitleName")                                                      \
    PROPERTY(Class, audioName, "audioName", "AudioName")                                                               \
    PROPERTY(Class, panning, "panning", "Panning")                                                                     \
    PROPERTY(Class, panSpeed, "panSpeed", "PanSpeed")                                                                  \
    PROPERTY(Class, panDirection, "panDirection", "PanDirection")                                                      \
    PROPERTY(Class, shake, "shake", "Shake")                                                                           \
    PROPERTY(Class, shakeAmount, "shakeAmount", "ShakeAmount")                                                         \
    PROPERTY(Class, active, "active", "Active", property::flags::kHidden)                                              \
    PROPERTY(Class, ending, "ending", "Ending", property::flags::kHidden)                                              \
    PROPERTY(Class, endTimer, "endTimer", "EndTimer", property::flags::kHidden)

DEFINE_SCRIPT_PROPERTIES(CutsceneCamera, CUTSCENECAMERA_PROPERTIES)

namespace
{
constexpr float kVoiceVolume = 0.05f;
} // namespace

void CutsceneCamera::Reload()
{
    transform = owner->GetTransform();
    fade = FindFade();
    // A countdown already under way is kept; otherwise the ending waits as long as the fade.
    if (fade && !ending)
        endTimer = fade->duration;
    playerController = FindPlayerController();
    playerStats = FindPlayerStats();
    frame1 = FindImage("Frame 1");
    frame2 = FindImage("Frame 2");
    subtitle = FindImage("Subtitle");
    ASSERT(playerController && playerStats, "CutsceneCamera. Missing Player with PlayerController and PlayerStats");
    ASSERT(frame1 && frame2 && subtitle, "CutsceneCamera. Missing Frame 1, Frame 2 or Subtitle");
    // A shot reloaded while it pans goes on from where the camera is.
    basePosition = transform->GetPosition();
    // panStep is fixed from the frame time at reload and is added once per frame after that.
    panStep = panDirection * (panSpeed * gServices.dt);
    hasNext = !nextCamera.empty();
    if (active)
        Resume();
}

void CutsceneCamera::Resume()
{
    gServices.core->SetMainCamera(owner->GetID());
    HoldGameForCutscene(playerStats);
    LockPlayer();
    if (!ending)
    {
        if (fade)
            fade->holdPlayer = true;
    }
    else if (transitionOut && fade && endTimer > 0.0f)
        fade->ResumeFadeOut(endTimer);
}

void CutsceneCamera::Start()
{
    Reload();
    SetImageMaterial(subtitle, SubtitleMaterial());
    SetBars(0.0f);
}

void CutsceneCamera::Activate()
{
    LockPlayer();
    SetImageMaterial(subtitle, SubtitleMaterial());
    if (fade)
        fade->holdPlayer = true;
    // With transitionIn, the subtitle starts transparent and MoveBars in Update raises the bars;
    // without it, they appear at once.
    if (transitionIn)
    {
        if (fade)
        fade->StartFadeIn();
        SetImageAlpha(subtitle, 0.0f);
    }
    else
        SetBars(1.0f);
    active = true;
    if (GameObjectInterface* hud = FindObjectNamed("InGameHUD"))
        hud->SetActive(false);
    if (audioName.empty())
        return;
    const GameObjectInterface* player = FindObjectNamed("Player");
    // The voice plays once at the player's position, or at the origin when there is no player.
    gServices.audio->PlayOneShot(audioName, kVoiceVolume, player ? player->GetTransform()->GetPosition() : Vector3());
}

void CutsceneCamera::Update()
{
    if (!active)
        return;
    if (CameraInterface* camera = owner->GetCamera())
        camera->SetViewDirty(true);
    if (!ending)
        MoveBars(1.0f);
    if (panning)
    {
        basePosition += panStep;
        transform->SetPosition(basePosition);
    }
    if (shake)
        Shake();
    if (!Ended())
        return;
    if (hasNext)
        HandOver();
    else
        BackToPlay();
    // Clearing active stops this shot from updating once the next shot or gameplay has taken over.
    active = false;
}

void CutsceneCamera::LockPlayer() const
{
    if (!playerController)
        return;
    // busy stays set until BackToPlay clears it after the last shot.
    playerController->playerState = PlayerController::kIdle;
    playerController->hasInput = false;
    playerController->currentSpeed = 0.0f;
    playerController->busy = true;
}

std::string CutsceneCamera::SubtitleMaterial() const
{
    return subtitleName.empty() ? "BlackMaterial" : subtitleName;
}

void CutsceneCamera::Shake()
{
    // A point on the sphere of radius shakeAmount; the angle is drawn first.
    const float theta = static_cast<float>(Random()) / 5215.03f;
    const float height = static_cast<float>(Random()) / 16383.5f - 1.0f;
    // The clamp keeps sqrt from getting a negative number when the height goes beyond plus or
    // minus one.
    const float radius = std::sqrt(std::max(0.0f, 1.0f - height * height));
    const Vector3 offset{radius * std::cos(theta), radius * std::sin(theta), height};
    // The offset is applied to basePosition each frame rather than added up, so the camera jitters
    // around the pan position.
    transform->SetPosition(basePosition + offset * shakeAmount);
}

bool CutsceneCamera::Ended()
{
    const float dt = gServices.dt;
    // A confirm skips the rest of the shot by emptying its time.
    if (IsConfirmPressed())
        cutsceneTime = 0.0f;
    cutsceneTime -= dt;
    if (cutsceneTime > 0.0f)
        return false;
    // The first frame at or below zero only starts the ending and returns false, so the shot
    // always lasts at least one more frame.
    if (!ending)
    {
        ending = true;
        if (fade)
            fade->holdPlayer = false;
        if (transitionOut)
        {
            if (fade)
        fade->StartFadeOut();
            return false;
        }
        // Without a transition there is nothing to wait for: on the next frame endTimer drops
        // below zero and the shot ends.
        endTimer = 0.0f;
        if (!hasNext)
            SetBars(0.0f);
        return false;
    }
    // Example: cutsceneTime 3 and a fade of 1 s with transitionOut end the shot about 4 s after
    // activation, with the bars easing out in the last second.
    endTimer -= dt;
    MoveBars(0.0f);
    return endTimer <= 0.0f;
}

void CutsceneCamera::HandOver() const
{
    GameObjectInterface* next = FindObjectNamed(nextCamera);
    // A missing next camera leaves this camera as the main one.
    if (!Check(next, "CutsceneCamera. Missing NextCamera " + nextCamera))
        return;
    if (auto* shot = ScriptOf<CutsceneCamera>(next))
        shot->Activate();
    gServices.core->SetMainCamera(next->GetID());
}

void CutsceneCamera::BackToPlay() const
{
    const GameObjectInterface* camera = FindObjectNamed("Camera");
    if (!Check(camera, "CutsceneCamera. Missing Camera"))
        return;
    // After a fade-out, this fade-in uncovers gameplay again.
    if (transitionOut)
        if (fade)
        fade->StartFadeIn();
    gServices.core->SetMainCamera(camera->GetID());
    if (auto* cameraScript = ScriptOf<CameraScript>(camera))
        cameraScript->suspended = false;
    if (playerController)
        playerController->busy = false;
    if (playerStats)
        playerStats->invulnerable = false;
    if (AudioSourceInterface* music = FindAudioSource("Cutscene BGM"))
        music->Fade(false);
    FadeLevelMusic(true);
    if (GameObjectInterface* hud = FindObjectNamed("InGameHUD"))
        hud->SetActive(true);
}

void CutsceneCamera::MoveBars(float target) const
{
    // Alpha moves by a step of dt per frame, so a full change from 0 to 1 takes about a second.
    const float step = gServices.dt;
    MoveImageAlpha(frame1, target, step);
    MoveImageAlpha(frame2, target, step);
    MoveImageAlpha(subtitle, target, step);
}

void CutsceneCamera::SetBars(float alpha) const
{
    SetImageAlpha(frame1, alpha);
    SetImageAlpha(frame2, alpha);
    SetImageAlpha(subtitle, alpha);
}
