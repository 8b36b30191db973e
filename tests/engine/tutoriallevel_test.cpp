// The tutorial signs of the shipped tomb levels and the arena, played on the engine and the built game library: standing in a
// sign's volume shows its page, and the pause menu's "How To Play" pages through every page walked past, the
// first level's still there in the next.
#include "levelrunner.h"

#include "c_image.h"
#include "transforminterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Long enough for a level's fade-in and for the pause menu's frames between opening and closing.
constexpr int kSettle = 90;

void Press(LevelRunner& runner, SDL_Keycode key)
{
    runner.Hold(key);
    runner.Frames(1);
    runner.Let(key);
    runner.Frames(1);
}

const Image& ImageOf(const LevelRunner& runner, const std::string& name)
{
    return *runner.Object(name).GetComponent<Image>();
}

// The page of that sign as the player sees it: its material while it is drawn, empty while it is not.
std::string Showing(const LevelRunner& runner, const std::string& picture)
{
    const Image& image = ImageOf(runner, picture);
    return image.IsEnabled() && image.GetAlpha() == 1.0f ? image.GetMaterial().name : std::string();
}

// Inside the volume, on the floor beside its middle; the next physics step sees the contact.
void StandIn(LevelRunner& runner, const std::string& volume)
{
    runner.Object("Player").GetTransform()->SetPosition(runner.Position(volume) + Vector3(-2.0f, -0.3f, -2.0f));
    runner.Frames(3);
}

// The pages "How To Play" shows, turned right from the first until it comes round again; the menu closed after.
std::vector<std::string> HowToPlay(LevelRunner& runner)
{
    Press(runner, SDLK_ESCAPE);
    Press(runner, SDLK_DOWN);
    std::vector<std::string> pages;
    while (ImageOf(runner, "TutorialImage").IsEnabled() && pages.size() < 10)
    {
        pages.push_back(ImageOf(runner, "TutorialImage").GetMaterial().name);
        Press(runner, SDLK_RIGHT);
        if (ImageOf(runner, "TutorialImage").GetMaterial().name == pages.front())
            break;
    }
    runner.Frames(16);
    Press(runner, SDLK_ESCAPE);
    return pages;
}

TEST(TutorialSigns, EachSignShowsItsPageAndHowToPlayListsEveryPageWalkedPastIntoTheNextLevel)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    LevelRunner runner("", "TombLevel1");
    runner.Frames(kSettle);
    EXPECT_EQ(Showing(runner, "Tutorial1"), "Tutorial1") << "the player starts at the first sign";

    // The attack and the blink are explained together where the scarab gives both.
    StandIn(runner, "Tutorial Volume 5");
    EXPECT_EQ(Showing(runner, "Tutorial1"), "");
    EXPECT_EQ(Showing(runner, "Tutorial5"), "Tutorial5");
    EXPECT_EQ(Showing(runner, "Tutorial6"), "Tutorial6");
    EXPECT_THAT(HowToPlay(runner), ElementsAre("Tutorial1", "Tutorial5", "Tutorial6"));
    EXPECT_FALSE(runner.GetCore().IsPaused());

    runner.Factory().LoadLevel("TombLevel2");
    runner.Frames(kSettle);
    EXPECT_EQ(Showing(runner, "Tutorial7"), "");
    StandIn(runner, "Tutorial Volume 7");
    EXPECT_EQ(Showing(runner, "Tutorial7"), "Tutorial7");
    EXPECT_THAT(HowToPlay(runner), ElementsAre("Tutorial1", "Tutorial5", "Tutorial6", "Tutorial7"));

    // The arena's is where the player comes in.
    runner.Factory().LoadLevel("TombBoss");
    runner.Frames(kSettle);
    EXPECT_EQ(Showing(runner, "Tutorial8"), "Tutorial8");
    EXPECT_THAT(HowToPlay(runner), ElementsAre("Tutorial1", "Tutorial5", "Tutorial6", "Tutorial7", "Tutorial8"));
}
} // namespace
