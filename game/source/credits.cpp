/*
 * Shows full-screen credit pages from the main menu. Open puts up the first page and the
 * background and hides the glow. Update turns a page on each confirm. Close, after the last page,
 * brings back the main menu and the glow. Start, Open and Close reset the active flag, the frame
 * counter and the page index together.
 */
#include "credits.h"

#include "audiointerface.h"
#include "fadeinfadeout.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "mainmenu.h"
#include "menuinput.h"
#include "recttransforminterface.h"
#include "scenesteps.h"
#include "scripthelpers.h"
#include "scriptlookup.h"

namespace
{
constexpr float kIgnoredFrames = 5.0f;
constexpr float kPageVolume = 0.4f;

ImageInterface* ImageOf(const std::string& name)
{
    ImageInterface* image = FindImage(name);
    ASSERT(image, "Credits. " + name + " cannot be found");
    return image;
}
} // namespace

void Credits::Start()
{
    FindParts();
    ShowImages(false);
    active = false;
    frameCount = 0.0f;
    page = 0;
}

void Credits::Reload()
{
    FindParts();
    // Which page was up cannot be read back from the image.
    if (creditsImage && creditsImage->IsEnabled())
        Open();
}

void Credits::FindParts()
{
    const GameObjectInterface* glowObject = FindObjectNamed("Glow");
    glow = glowObject ? glowObject->GetRectTransform() : nullptr;
    ASSERT(glow, "Credits. Glow cannot be found");
    fade = FindFade();
    creditsImage = ImageOf("CreditsImage");
    creditsBackground = ImageOf("CreditsBackground");
}

void Credits::Open()
{
    ShowImages(true);
    active = true;
    frameCount = 0.0f;
    page = 0;
    if (creditsImage)
        creditsImage->SetMaterial(pageNames[0]);
    if (glow)
        glow->SetEnabled(false);
}

void Credits::Update()
{
    // Input counts only once five frames have passed since the last Open or Close, so a press in
    // the first frames after opening does not turn a page.
    if (CountFrame(frameCount, kIgnoredFrames) < kIgnoredFrames || !active || !IsConfirmPressed())
        return;
    PlayAtOrigin("sfx_MenuButtonRollOver", kPageVolume);
    ++page;
    // Example: on the fourth page, index 3, a confirm makes page 4, which equals the four names,
    // so Close runs.
    if (page >= static_cast<std::int32_t>(pageNames.size()))
        Close();
    else if (creditsImage)
        creditsImage->SetMaterial(pageNames[static_cast<std::size_t>(page)]);
}

void Credits::Close()
{
    ShowImages(false);
    active = false;
    frameCount = 0.0f;
    page = 0;
    if (auto* menu = FindScript<MainMenu>("MainMenuCanvas"))
        menu->Show();
    ShowElement(glow, true);
}

void Credits::ShowImages(bool shown)
{
    for (ImageInterface* image : {creditsImage, creditsBackground})
        if (image)
            image->SetEnabled(shown);
}
