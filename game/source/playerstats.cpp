/*
 * Keeps the player's health, blink charges, unlocks and tutorial pages in the preference store and
 * mirrors them on the HUD's heart and scarab icons. Start stores any missing defaults before
 * Reload, because Reload sizes the icon lists by the stored maxima and looks each icon up by its
 * numbered name. The count accessors and setters are static and touch only the store.
 * AddHeartContainer, AddBlinkCharge and RemoveGainedHearts change the store and the icon lists
 * together. Update times the recharge flash that AddBlinkCharge turns on.
 */
#include "playerstats.h"

#include "audiointerface.h"
#include "gameobjectinterface.h"
#include "gameservices.h"
#include "imageinterface.h"
#include "playerpref.h"
#include "recttransforminterface.h"
#include "scriptlookup.h"
#include "transforminterface.h"

namespace
{
const std::string kMaxHealth = "maxHealth";
const std::string kCurrHealth = "currHealth";
const std::string kMaxBlinkCharges = "maxBlinkCharges";
const std::string kCurrBlinkCharges = "currBlinkCharges";
const std::string kUnlockedMelee = "unlockedMelee";
const std::string kUnlockedBlink = "unlockedBlink";
const std::string kUnlockedTutorials = "unlockedTutorials";
constexpr float kChargeVolume = 0.05f;

// Keeps any value already stored; only an absent key gets the default.
void StoreWhenMissing(const std::string& key, int value)
{
    if (!PlayerPref::HasInt(key))
        PlayerPref::SetInt(key, value);
}

// A fresh level starts full: the current value is the maximum once one is stored.
void StoreFull(const std::string& current, const std::string& maximum, int missing)
{
    // Example: with currHealth already stored and maxHealth 4, currHealth becomes 4; with no
    // currHealth yet, it gets the default.
    PlayerPref::SetInt(current, PlayerPref::HasInt(current) ? PlayerPref::GetInt(maximum) : missing);
}

// The icon object of that name, reported when the level lacks it.
GameObjectInterface* FindIcon(const std::string& name)
{
    GameObjectInterface* icon = FindObjectNamed(name);
    ASSERT(icon, "PlayerStats: no icon object \"" + name + "\"");
    return icon;
}

template <class T>
T At(const std::vector<T>& list, int index)
{
    // An index outside the list, negative included, gives T{}: a null pointer, or for the flashes
    // a null image with 0 seconds. Callers can therefore pass any index.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : T{};
}

void SetAlpha(ImageInterface* image, float alpha)
{
    if (image)
        image->SetAlpha(alpha);
}

void SetMaterial(const GameObjectInterface* icon, const std::string& material)
{
    if (ImageInterface* image = ImageOf(icon))
        image->SetMaterial(material);
}
} // namespace

void PlayerStats::Start()
{
    // The maxima are stored first: StoreFull copies them, and Reload sizes the icon lists by them.
    StoreWhenMissing(kMaxHealth, defaultMaxHealth);
    StoreWhenMissing(kMaxBlinkCharges, defaultMaxBlinkCharges);
    StoreWhenMissing(kUnlockedMelee, defaultUnlockedMelee);
    StoreWhenMissing(kUnlockedBlink, defaultUnlockedBlink);
    StoreFull(kCurrHealth, kMaxHealth, defaultCurrHealth);
    StoreFull(kCurrBlinkCharges, kMaxBlinkCharges, defaultCurrBlinkCharges);

    Reload();
    for (const GameObjectInterface* heart : hearts)
        SetAlpha(ImageOf(heart), 1.0f);
    invulnerable = false;
    heartsGained = 0;
}

void PlayerStats::Reload()
{
    hearts.clear();
    // One icon per container: with maxHealth 4 the list holds Heart0 to Heart3. A missing icon is
    // reported and kept as null, so the indexes stay aligned.
    for (int i = 0; i < GetMaxHealth(); ++i)
        hearts.push_back(FindIcon("Heart" + std::to_string(i)));
    scarabs.clear();
    rechargeFlashes.clear();
    for (int i = 0; i < GetMaxBlinkCharges(); ++i)
    {
        scarabs.push_back(FindIcon("Scarab" + std::to_string(i)));
        // Each flash starts with 0 seconds shown.
        rechargeFlashes.emplace_back(ImageOf(FindIcon("ScarabRecharge" + std::to_string(i))), 0.0f);
    }
    player = FindObjectFor("PlayerStats", "Player");
}

void PlayerStats::Update()
{
    for (auto& [image, shown] : rechargeFlashes)
    {
        // Only a flash at full alpha is timed. AddBlinkCharge sets it to 1, and hiding it at 0
        // stops the count.
        if (!image || image->GetAlpha() != 1.0f)
            continue;
        shown += gServices.dt;
        // With rechargeFlashTime 0.15 at 60 frames a second, a flash stays up about 9 frames; then
        // its clock resets for the next recharge.
        if (shown >= rechargeFlashTime)
        {
            shown = 0.0f;
            image->SetAlpha(0.0f);
        }
    }
}

int PlayerStats::GetMaxHealth()
{
    return PlayerPref::GetInt(kMaxHealth);
}

int PlayerStats::GetCurrHealth()
{
    return PlayerPref::GetInt(kCurrHealth);
}

int PlayerStats::GetMaxBlinkCharges()
{
    return PlayerPref::GetInt(kMaxBlinkCharges);
}

int PlayerStats::GetCurrBlinkCharges()
{
    return PlayerPref::GetInt(kCurrBlinkCharges);
}

const std::string& PlayerStats::GetUnlockedTutorials()
{
    return PlayerPref::GetString(kUnlockedTutorials);
}

void PlayerStats::UnlockTutorial(char page)
{
    const std::string& unlocked = GetUnlockedTutorials();
    // Example: with "ab" stored, page 'c' stores "abc", while page 'a' again changes nothing.
    if (unlocked.find(page) == std::string::npos)
        PlayerPref::SetString(kUnlockedTutorials, unlocked + page);
}

void PlayerStats::SetCurrHealth(int health)
{
    PlayerPref::SetInt(kCurrHealth, health);
}

void PlayerStats::SetUnlockedMelee(bool unlocked)
{
    PlayerPref::SetInt(kUnlockedMelee, unlocked ? 1 : 0);
}

void PlayerStats::SetUnlockedBlink(bool unlocked)
{
    PlayerPref::SetInt(kUnlockedBlink, unlocked ? 1 : 0);
}

void PlayerStats::SaveStats() const
{
    PlayerPref::SetInt(kMaxHealth, defaultMaxHealth);
    PlayerPref::SetInt(kCurrHealth, defaultCurrHealth);
    PlayerPref::SetString(kUnlockedTutorials, "");
}

void PlayerStats::AddHeartContainer()
{
    const int most = GetMaxHealth() + 1;
    // A maximum already at 10 stays as it is, and nothing is counted.
    if (most > kMostHearts)
        return;
    PlayerPref::SetInt(kMaxHealth, most);
    ++heartsGained;
    // In the container's own place, so the list stays indexed by heart.
    if (hearts.size() < static_cast<std::size_t>(most))
        hearts.resize(static_cast<std::size_t>(most), nullptr);
    hearts[static_cast<std::size_t>(most - 1)] = FindIcon("Heart" + std::to_string(most - 1));
    SetAlpha(ImageOf(hearts[static_cast<std::size_t>(most - 1)]), 1.0f);
    // Refills every empty heart up to the new maximum. Example: max 3 with 2 health gives most 4;
    // heart 2 and then heart 3 are filled, and current health ends at 4.
    for (int health = GetCurrHealth(); health < most; ++health)
    {
        SetCurrHealth(health + 1);
        ShowHeart(health, true);
    }
}

void PlayerStats::AddBlinkCharge()
{
    const int charges = GetCurrBlinkCharges();
    if (charges >= GetMaxBlinkCharges())
        return;
    // Index charges is the first empty slot. With 1 of 3 charges, scarab 1 fills, its recharge
    // flash shows, and the store then reads 2.
    ShowScarab(charges, true);
    SetAlpha(At(rechargeFlashes, charges).first, 1.0f);
    PlayerPref::SetInt(kCurrBlinkCharges, charges + 1);
    // The sound is skipped when Reload found no player.
    if (player)
        gServices.audio->PlayOneShot("sfx_dash", kChargeVolume, player->GetTransform()->GetPosition());
}

void PlayerStats::RemoveGainedHearts()
{
    ASSERT(GetMaxHealth() >= kFewestHearts, "PlayerStats: fewer heart containers than the start");
    for (int i = 0; i < heartsGained; ++i)
    {
        // Each pass drops one container from the top. Example: max 5 with heartsGained 2 hides
        // Heart4 and then Heart3, ending with max and current health 3.
        const int most = GetMaxHealth() - 1;
        if (most < kFewestHearts)
        {
            ASSERT(false, "PlayerStats: more hearts to take back than were gained");
            return;
        }
        PlayerPref::SetInt(kMaxHealth, most);
        SetAlpha(ImageOf(At(hearts, most)), 0.0f);
        SetCurrHealth(most);
    }
}

void PlayerStats::ShowHeart(int index, bool filled) const
{
    SetMaterial(At(hearts, index), filled ? heartFilledMaterial : heartEmptyMaterial);
}

void PlayerStats::ShowScarab(int index, bool filled) const
{
    GameObjectInterface* scarab = At(scarabs, index);
    SetMaterial(scarab, filled ? scarabFilledMaterial : scarabEmptyMaterial);
    // The scale changes only when the scarab and its rect transform exist; the material is applied
    // either way.
    if (RectTransformInterface* place = scarab ? scarab->GetRectTransform() : nullptr)
        place->SetScale(filled ? filledScarabScale : emptyScarabScale);
}
