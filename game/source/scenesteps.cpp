/*
 * Small helpers shared by the presentation scripts. They find the player's scripts, or an image or
 * audio source by object name. They also change images, music and gameplay state, each doing
 * nothing when its target is missing.
 */
#include "scenesteps.h"

#include "audiosourceinterface.h"
#include "camerascript.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "objectfactoryinterface.h"
#include "playercontroller.h"
#include "playerstats.h"
#include "scriptlookup.h"

PlayerController* FindPlayerController()
{
    return FindScript<PlayerController>("Player");
}

PlayerStats* FindPlayerStats()
{
    return FindScript<PlayerStats>("Player");
}

ImageInterface* FindImage(const std::string& objectName)
{
    return ImageOf(FindObjectNamed(objectName));
}

AudioSourceInterface* FindAudioSource(const std::string& objectName)
{
    return AudioOf(FindObjectNamed(objectName));
}

void FadeLevelMusic(bool fadeIn)
{
    // With no factory, or no object with GameLogic, the music stays as it is.
    if (!gServices.factory)
        return;
    const auto holders = gServices.factory->GetObjectsWithScript("GameLogic");
    if (holders.empty())
        return;
    if (AudioSourceInterface* music = holders.front()->GetAudioSource())
        music->Fade(fadeIn);
}

void HoldGameForCutscene(PlayerStats* stats)
{
    // The camera is suspended only when a Camera object with CameraScript exists; the stats flag
    // is set separately.
    if (auto* cameraScript = FindScript<CameraScript>("Camera"))
        cameraScript->suspended = true;
    if (stats)
        stats->invulnerable = true;
}

void SetImageAlpha(ImageInterface* image, float alpha)
{
    if (image)
        image->SetAlpha(alpha);
}

void MoveImageAlpha(ImageInterface* image, float target, float step)
{
    // Example: alpha 0.2, target 1 and step 0.3 give 0.5; a step larger than the gap lands exactly
    // on the target.
    if (image)
        image->SetAlpha(MoveTowards(image->GetAlpha(), target, step));
}

void SetImageMaterial(ImageInterface* image, const std::string& material)
{
    if (image)
        image->SetMaterial(material);
}

void ShowImage(ImageInterface* image, const std::string& material)
{
    SetImageMaterial(image, material);
    SetImageAlpha(image, 1.0f);
}
