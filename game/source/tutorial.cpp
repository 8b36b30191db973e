#include "tutorial.h"

#include "camerascript.h"
#include "fadeinfadeout.h"
#include "gameobjectinterface.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "inputinterface.h"
#include "playerstats.h"
#include "scenesteps.h"
#include "scriptlookup.h"

namespace
{
// A fade darker than this hides the sign under it.
constexpr float kCoveringFade = 0.5f;

bool IsPlayer(const GameObjectInterface* other)
{
    return other->GetName() == "Player";
}
} // namespace

void Tutorial::Reload()
{
    const std::string suffix = Suffix();
    sign = suffix.empty() ? nullptr : FindImage("Tutorial" + suffix);
    camera = FindScript<CameraScript>("Camera");
    fade = FindFade();
}

void Tutorial::Start()
{
    Reload();
    SetImageAlpha(sign, 0.0f);
    seenLastUpdate = false;
}

// Entering the volume only puts the sign up: a shot taking the screen in the same moment would list a page the
// player never saw.
void Tutorial::Update()
{
    const bool seen = SignOnScreen();
    if (seen && seenLastUpdate)
        PlayerStats::UnlockTutorial(Suffix().back());
    seenLastUpdate = seen;
}

bool Tutorial::SignOnScreen() const
{
    const ImageInterface* fadeImage = fade ? fade->fadeImage : nullptr;
    return sign && sign->GetAlpha() >= 1.0f && !(camera && camera->suspended) &&
           !(fadeImage && fadeImage->GetAlpha() > kCoveringFade);
}

void Tutorial::OnTriggerEnter(GameObjectInterface* other)
{
    const std::string suffix = Suffix();
    if (suffix.empty() || !IsPlayer(other))
        return;
    const char* kind = gServices.input->IsGamepadConnected() ? "TutorialController" : "Tutorial";
    ShowImage(sign, kind + suffix);
}

void Tutorial::OnTriggerExit(GameObjectInterface* other)
{
    if (IsPlayer(other))
        SetImageAlpha(sign, 0.0f);
}

std::string Tutorial::Suffix() const
{
    const std::string name = owner->GetName();
    return name.empty() ? std::string() : name.substr(name.size() - 1);
}
