/*
 * The pause menu of a level. Escape or Start opens and closes it, pausing and unpausing the core.
 * While it is open, Down and Up move a wrapping selection, confirm chooses it, and Left and Right
 * turn the tutorial pages while "How To Play" is selected. Quit choices go to the confirm panel,
 * which blocks the menu while it is visible. frameCount gates toggling, and confirmGuard keeps the
 * first update after opening or regaining focus from acting on confirm. Reload rebuilds open,
 * selected and page from what is drawn.
 */
#include "pausemenu.h"

#include <algorithm>

#include "audiointerface.h"
#include "confirmpanel.h"
#include "coreinterface.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "inputinterface.h"
#include "playerstats.h"
#include "recttransforminterface.h"
#include "scenesteps.h"
#include "scripthelpers.h"
#include "scriptlookup.h"

namespace
{
constexpr std::uint16_t kEscapeKey = 27;
constexpr std::uint32_t kStartButton = 16;
constexpr float kMenuVolume = 0.4f;
constexpr float kSidePageAlpha = 0.5f;

// Values are selection indices, in the order of buttonNames.
enum Button : std::int32_t
{
    kResume,
    kHowToPlay,
    kQuitToMenu,
    kQuitGame,
};

// A missing image is reported and returned as null; callers check for null.
ImageInterface* ImageOf(const std::string& name, const char* report)
{
    ImageInterface* image = FindImage(name);
    ASSERT(image, report);
    return image;
}

void Enable(ImageInterface* image, bool shown)
{
    if (image)
        image->SetEnabled(shown);
}

void ShowAt(ImageInterface* image, const std::string& material, float alpha)
{
    if (!image)
        return;
    // The material carries its own alpha: it goes first.
    image->SetMaterial(material);
    image->SetAlpha(alpha);
}

void Hide(ImageInterface* image)
{
    if (image)
        image->SetAlpha(0.0f);
}
} // namespace

// Closing at start leaves the game unpaused, the menu hidden and frameCount at 0.
void PauseMenu::Start()
{
    selected = 0;
    FindParts();
    page = 0;
    Close();
}

void PauseMenu::Reload()
{
    FindParts();
    // The menu counts as open when its first button's image is drawn.
    open = !buttons.empty() && ImageShown(buttons.front());
    if (!open)
        return;
    // When the glow stands beside no button, selected keeps its value.
    if (const std::int32_t beside = IndexBeside(buttons, glow, -glowOffsetX); beside >= 0)
        selected = beside;
    page = 0;
    ShowSelection();
}

void PauseMenu::FindParts()
{
    const GameObjectInterface* glowObject = FindObjectNamed("Glow");
    glow = glowObject ? glowObject->GetRectTransform() : nullptr;
    ASSERT(glow, "PauseMenu. Glow cannot be found");
    background = ImageOf("Background", "PauseMenu. Background cannot be found");
    leftImage = ImageOf("TutorialImageLeft", "PauseMenu. TutorialImage cannot be found");
    centerImage = ImageOf("TutorialImage", "PauseMenu. TutorialImage cannot be found");
    rightImage = ImageOf("TutorialImageRight", "PauseMenu. TutorialImage cannot be found");
    // The panel object may be absent; an assert fires only when the object exists without its
    // script.
    if (const GameObjectInterface* panel = FindObjectNamed("ConfirmPanel"))
    {
        confirmPanel = ScriptOf<ConfirmPanel>(panel);
        ASSERT(confirmPanel, "PauseMenu. ConfirmPanel cannot be found");
    }
    // Cleared so that a reload does not add the buttons twice.
    buttons.clear();
    for (const std::string& name : buttonNames)
    {
        GameObjectInterface* button = FindObjectNamed(name);
        if (Check(button, "PauseMenu. Missing buttons"))
            buttons.push_back(button);
    }
    playerStats = FindScript<PlayerStats>("Player");
    ASSERT(playerStats, "PauseMenu. PlayerStats cannot be found");
}

void PauseMenu::Open()
{
    // Opening always selects Resume and shows the first page.
    gServices.core->SetPaused(true);
    ShowButtons(true);
    open = true;
    selected = 0;
    Enable(background, true);
    ShowElement(glow, true);
    page = 0;
    PlaceGlow();
    if (glow)
        glow->SetScale(glowSize);
    // Reset so that a toggle needs more than kToggleFrames new frames; at 60 fps Escape can close
    // the menu from the 16th update after opening.
    frameCount = 0.0f;
    // Update has already passed the guard this frame, so the next update ignores confirm.
    confirmGuard.Block();
}

void PauseMenu::Close()
{
    gServices.core->SetPaused(false);
    ShowButtons(false);
    open = false;
    selected = 0;
    Enable(background, false);
    ShowElement(glow, false);
    ShowTutorialImages(false);
    frameCount = 0.0f;
    // A quit question left open would stay drawn over the game and answer the next Enter.
    if (confirmPanel && confirmPanel->visible)
        confirmPanel->Withdraw();
}

float PauseMenu::CountOneFrame()
{
    // The cap of 16 keeps the count above kToggleFrames once it gets there, however long the menu
    // stays open.
    return CountFrame(frameCount, kToggleFrames + 1);
}

void PauseMenu::Update()
{
    const bool confirmCounts = confirmGuard.Pass();
    InputInterface& input = *gServices.input;
    if ((input.IsKeyTriggered(kEscapeKey) || input.IsButtonTriggered(kStartButton)) && frameCount > kToggleFrames)
        open ? Close() : Open();
    if (!open)
        return;
    CountOneFrame();
    // The panel owns input while it is visible; it hands focus back through TakeFocus.
    if (confirmPanel && confirmPanel->visible)
        return;
    // Only Down counts time, so the shared stick latch ages once per frame, not once per
    // direction.
    if (MenuPressed(MenuDirection::Down, true))
        Move(true);
    if (MenuPressed(MenuDirection::Up, false))
        Move(false);
    // confirmCounts was taken before any toggle this frame, so a toggle's Block only takes effect
    // next frame.
    if (confirmCounts && IsConfirmPressed())
        Choose();
    if (selected != kHowToPlay)
        return;
    if (MenuPressed(MenuDirection::Left, false))
        TurnPage(false);
    if (MenuPressed(MenuDirection::Right, false))
        TurnPage(true);
}

void PauseMenu::Choose()
{
    PlayAtOrigin("sfx_MenuButtonRollOver", kMenuVolume);
    switch (selected)
    {
    case kResume: Close(); break;
    case kQuitToMenu:
    case kQuitGame:
        // true asks about quitting to the menu, false about quitting the game.
        if (confirmPanel)
            confirmPanel->Show(selected == kQuitToMenu);
        break;
    default: break;
    }
}

void PauseMenu::TurnPage(bool next)
{
    // With no page unlocked there is nothing to turn to.
    const auto count = static_cast<std::int32_t>(UnlockedPages().size());
    if (count < 1)
        return;
    page = Wrapped(page, next, count);
    ShowPage();
}

void PauseMenu::Move(bool next)
{
    // A menu without buttons has nothing to move through.
    if (buttons.empty())
        return;
    PlayAtOrigin("sfx_MenuButtonRollOver", kMenuVolume);
    selected = Wrapped(selected, next, static_cast<std::int32_t>(buttons.size()));
    ShowSelection();
}

void PauseMenu::ShowSelection()
{
    // The pages show only while "How To Play" is selected and at least one page is unlocked.
    ShowTutorialImages(selected == kHowToPlay && !UnlockedPages().empty());
    ShowPage();
    PlaceGlow();
}

void PauseMenu::ShowPage()
{
    const std::vector<std::string> pages = UnlockedPages();
    const auto count = static_cast<std::int32_t>(pages.size());
    if (count < 1)
        return;
    // The unlocked list can be shorter than page expects: page 5 with 3 unlocked pages becomes 2.
    page = std::clamp(page, 0, count - 1);
    const auto at = [&](std::int32_t index) -> const std::string& { return pages[static_cast<std::size_t>(index)]; };
    if (centerImage)
        centerImage->SetMaterial(at(page));
    // Neighbouring pages show at half alpha; at either end the side image is hidden by alpha 0 and
    // stays enabled.
    if (page > 0)
        ShowAt(leftImage, at(page - 1), kSidePageAlpha);
    else
        Hide(leftImage);
    if (page < count - 1)
        ShowAt(rightImage, at(page + 1), kSidePageAlpha);
    else
        Hide(rightImage);
}

void PauseMenu::TakeFocus()
{
    PlaceGlow();
    confirmGuard.Block();
}

void PauseMenu::ShowButtons(bool shown)
{
    for (const GameObjectInterface* button : buttons)
        ShowImage(button, shown);
}

void PauseMenu::ShowTutorialImages(bool shown)
{
    for (ImageInterface* image : {leftImage, centerImage, rightImage})
        Enable(image, shown);
}

void PauseMenu::PlaceGlow()
{
    // Guards against an empty button list or a selection that is out of range.
    if (!glow || selected < 0 || selected >= static_cast<std::int32_t>(buttons.size()))
        return;
    if (const Vector3* button = RectPosition(buttons[static_cast<std::size_t>(selected)]))
        glow->SetPosition(*button - Vector3(glowOffsetX, 0.0f, glowDepth));
}

std::vector<std::string> PauseMenu::UnlockedPages() const
{
    std::vector<std::string> unlocked;
    if (!playerStats)
        return unlocked;
    const std::string& walkedPast = PlayerStats::GetUnlockedTutorials();
    // Uses the controller pages while a gamepad is connected. A page is unlocked when its last
    // character appears anywhere in the unlocked string: "Tutorial5" needs a '5'.
    for (const std::string& page : gServices.input->IsGamepadConnected() ? controllerPages : keyboardPages)
        if (walkedPast.find(page.back()) != std::string::npos)
            unlocked.push_back(page);
    return unlocked;
}
