// The player's hearts and blink charges: the store's first values, the icons, gained containers and
// regained charges.
#include "fakeplayer.h"
#include "playerpref.h"
#include "playerprefprobe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Each test starts after one step, so the stored values and icons already reflect the first start.
class PlayerStatsTest : public ::testing::Test
{
protected:
    PlayerStatsTest() { world.Step(); }

    FakeObject& Icon(const std::string& name) { return *world.factory.FindObject(name); }
    float Alpha(const std::string& name) { return Icon(name).Get<FakeImage>().GetAlpha(); }
    std::string Material(const std::string& name) { return Icon(name).Get<FakeImage>().material; }
    // Reads the six stored integers in a fixed order. Any key not yet stored gives -1, so a
    // missing key stands apart from a stored zero.
    static std::vector<int> Stored()
    {
        std::vector<int> values;
        for (const char* key :
             {"maxHealth", "currHealth", "maxBlinkCharges", "currBlinkCharges", "unlockedMelee", "unlockedBlink"})
            values.push_back(PlayerPrefProbe::Ints(key) ? PlayerPref::GetInt(key) : -1);
        return values;
    }

    FakeWorld world;
    FakePlayerLevel level{world};
    PlayerStats& stats = *level.stats;
};

// The first start fills an empty store with 3 hearts, 3 charges and both unlocks off. It shows
// hearts 0 to 2 and three scarabs.
TEST_F(PlayerStatsTest, TheFirstStartStoresTheDefaultsAndALaterOneRefillsToTheMaxima)
{
    EXPECT_THAT(Stored(), ElementsAre(3, 3, 3, 3, 0, 0));
    EXPECT_EQ(Alpha("Heart2"), 1.0f);
    EXPECT_EQ(Alpha("Heart3"), 0.0f);
    EXPECT_EQ(stats.scarabs.size(), 3u);

    // The next level: maxima and unlocks kept, current values refilled.
    PlayerPref::SetInt("maxHealth", 4);
    PlayerPref::SetInt("currHealth", 1);
    PlayerPref::SetInt("currBlinkCharges", 0);
    PlayerPref::SetInt("unlockedMelee", 1);
    PlayerPref::SetString("unlockedTutorials", "12");
    stats.invulnerable = true;
    stats.heartsGained = 2;
    // A second Start keeps the maximum of 4, the melee unlock and the tutorial string. It refills
    // health to 4 and charges to 3, and clears invulnerability and the gained-heart count.
    stats.Start();
    EXPECT_THAT(Stored(), ElementsAre(4, 4, 3, 3, 1, 0));
    EXPECT_EQ(PlayerStats::GetUnlockedTutorials(), "12");
    EXPECT_EQ(Alpha("Heart3"), 1.0f);
    EXPECT_FALSE(stats.invulnerable);
    EXPECT_EQ(stats.heartsGained, 0);
    EXPECT_EQ(stats.player, &level.player);
}

TEST_F(PlayerStatsTest, AHeartContainerAddsOneUpToTenAndOnlyAnAddedOneIsCounted)
{
    // From a maximum of 3 and 1 current, a container raises the maximum to 4, refills health to it
    // and counts one gained heart.
    PlayerStats::SetCurrHealth(1);
    stats.AddHeartContainer();
    EXPECT_EQ(PlayerStats::GetMaxHealth(), 4);
    EXPECT_EQ(PlayerStats::GetCurrHealth(), 4);
    EXPECT_EQ(stats.heartsGained, 1);
    EXPECT_EQ(Alpha("Heart3"), 1.0f);
    // Hearts 1 to 3 were refilled; heart 0 was full already.
    EXPECT_EQ(Material("Heart0"), "");
    for (const char* heart : {"Heart1", "Heart2", "Heart3"})
        EXPECT_EQ(Material(heart), "HeartFilledUI") << heart;

    // At the cap of 10 nothing changes. heartsGained stays 1 because only a container actually
    // added is counted.
    PlayerPref::SetInt("maxHealth", 10);
    PlayerStats::SetCurrHealth(7);
    stats.AddHeartContainer();
    EXPECT_EQ(PlayerStats::GetMaxHealth(), 10);
    EXPECT_EQ(PlayerStats::GetCurrHealth(), 7);
    EXPECT_EQ(stats.heartsGained, 1);
}

TEST_F(PlayerStatsTest, AContinueTakesBackTheGainedContainersButNeverBelowThree)
{
    // Two containers take the maximum to 5. Removing them returns it to 3, refills health from 0
    // to 3 and hides hearts 3 and 4.
    stats.AddHeartContainer();
    stats.AddHeartContainer();
    PlayerStats::SetCurrHealth(0);
    stats.RemoveGainedHearts();
    EXPECT_EQ(PlayerStats::GetMaxHealth(), 3);
    EXPECT_EQ(PlayerStats::GetCurrHealth(), 3);
    EXPECT_EQ(Alpha("Heart3"), 0.0f);
    EXPECT_EQ(Alpha("Heart4"), 0.0f);
    EXPECT_EQ(Alpha("Heart2"), 1.0f);

    // More to take back than was gained: it stops at three and says so.
    PlayerPref::SetInt("maxHealth", 4);
    stats.heartsGained = 3;
    // Taking back 3 from a maximum of 4 would reach 1, so it stops at 3 and reports once.
    const std::string reports = ReportsOf([&] { stats.RemoveGainedHearts(); });
    EXPECT_EQ(CountOf(reports, "more hearts to take back"), 1) << reports;
    EXPECT_EQ(PlayerStats::GetMaxHealth(), 3);
    EXPECT_EQ(Alpha("Heart2"), 1.0f);
}

TEST_F(PlayerStatsTest, ARegainedChargeFillsItsScarabAndFlashesForAFewFramesAtTheMaximumNothing)
{
    // The charge goes from 1 to 2, and the scarab at index 1 is filled and shrunk to 0.65, with
    // sfx_dash at 0.05.
    PlayerPref::SetInt("currBlinkCharges", 1);
    stats.AddBlinkCharge();
    EXPECT_EQ(PlayerStats::GetCurrBlinkCharges(), 2);
    EXPECT_EQ(Material("Scarab1"), "ScarabFilledUI");
    EXPECT_EQ(Icon("Scarab1").Get<FakeRectTransform>().scale, (Vector2{0.65f, 0.65f}));
    ASSERT_EQ(world.audio.played.size(), 1u);
    EXPECT_EQ(world.audio.played[0].name, "sfx_dash");
    EXPECT_FLOAT_EQ(world.audio.played[0].volume, 0.05f);
    // 0.15 s: shown for eight frames of 1/60 s, gone by the tenth.
    world.Steps(8);
    EXPECT_EQ(Alpha("ScarabRecharge1"), 1.0f);
    world.Steps(2);
    EXPECT_EQ(Alpha("ScarabRecharge1"), 0.0f);
    // Only the flash of the scarab that was filled showed; scarab 0's stays hidden.
    EXPECT_EQ(Alpha("ScarabRecharge0"), 0.0f);

    PlayerPref::SetInt("currBlinkCharges", 3);
    // At the maximum of 3 the charge is not raised and no sound plays.
    stats.AddBlinkCharge();
    EXPECT_EQ(PlayerStats::GetCurrBlinkCharges(), 3);
    EXPECT_EQ(world.audio.played.size(), 1u);
}

// With two hearts and no scarab icons in the level, the first step reports seven missing icon
// objects and names Heart2 once. Later calls must still work: the charge goes from 0 to 1, and a
// container added then taken back leaves the maximum at 3.
TEST(PlayerStatsWithoutIcons, MissingIconsAreReportedAtStartAndSkipped)
{
    FakeWorld world;
    FakePlayerParts parts;
    parts.hearts = 2;
    parts.scarabs = 0;
    FakePlayerLevel level(world, parts);
    const std::string reports = ReportsOf([&] { world.Step(); });
    EXPECT_EQ(CountOf(reports, "PlayerStats: no icon object"), 7) << reports;
    EXPECT_EQ(CountOf(reports, "\"Heart2\""), 1) << reports;

    PlayerPref::SetInt("currBlinkCharges", 0);
    PlayerStats::SetCurrHealth(0);
    ReportsOf([&] {
        level.stats->AddBlinkCharge();
        level.stats->AddHeartContainer();
        level.stats->RemoveGainedHearts();
        world.Step();
    });
    EXPECT_EQ(PlayerStats::GetCurrBlinkCharges(), 1);
    EXPECT_EQ(PlayerStats::GetMaxHealth(), 3);
}
} // namespace
