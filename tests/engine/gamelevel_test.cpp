// The game's own scripts in the engine: bound at start-up, and their saved values kept through saving,
// loading and a hot reload of the built library.
#include <gtest/gtest.h>

#include <string>

#include "scriptworld.h"

namespace
{
// Scripts in name order, as the holder saves them; the class elements hold every saved key.
const std::string kSaved = "<MonoBehavior>\n"
                           "\t<Enabled>true</Enabled>\n"
                           "\t<Monos>\n"
                           "\t\t<CutsceneCamera>\n"
                           "\t\t\t<TransitionIn>false</TransitionIn>\n"
                           "\t\t\t<TransitionOut>true</TransitionOut>\n"
                           "\t\t\t<CutsceneTime>4.5</CutsceneTime>\n"
                           "\t\t\t<NextCamera>Cam2</NextCamera>\n"
                           "\t\t\t<SubtitleName>Sub 1</SubtitleName>\n"
                           "\t\t\t<AudioName>vo_intro</AudioName>\n"
                           "\t\t\t<Panning>true</Panning>\n"
                           "\t\t\t<PanSpeed>0.25</PanSpeed>\n"
                           "\t\t\t<PanDirection>1, 0, -0.5</PanDirection>\n"
                           "\t\t\t<Shake>false</Shake>\n"
                           "\t\t\t<ShakeAmount>1e-05</ShakeAmount>\n"
                           "\t\t\t<Ending>true</Ending>\n"
                           "\t\t\t<EndTimer>0.5</EndTimer>\n"
                           "\t\t</CutsceneCamera>\n"
                           "\t\t<Monos0>Heart</Monos0>\n"
                           "\t\t<Monos1>Keys</Monos1>\n"
                           "\t\t<Turret>\n"
                           "\t\t\t<Range>12.5</Range>\n"
                           "\t\t\t<TimeBetweenShots>2</TimeBetweenShots>\n"
                           "\t\t</Turret>\n"
                           "\t</Monos>\n"
                           "</MonoBehavior>\n";

TEST(GameLevel, TheGameLibraryBindsAndKeepsSavedValuesAcrossAHotReload)
{
    // The world is built from the game library, and its start-up output is kept in initOutput so
    // the check below can find the scripts' loading line in it.
    ScriptWorld world(GAME_LIBRARY_PATH);
    EXPECT_NE(world.initOutput.find("\tLogic: Loading Scripts ... done\n"), std::string::npos)
        << world.initOutput;
    // The library reports 73 script names; adding or removing a script in the game library changes
    // this count.
    EXPECT_EQ(world.logic->GetScriptNames().size(), 73u);

    GameObject& object = world.objects->Live("Guard", ++world.lastId);
    auto& holder = dynamic_cast<MonoBehaviorDLL&>(*object.AddComponent("MonoBehavior"));
    // Reading kSaved and writing it back must give the same text: every key, the name order and
    // number forms such as "1e-05" all survive the round trip.
    holder.Deserialize(*world.xml.Parsed(kSaved)->GetRoot());
    EXPECT_EQ(world.Written(holder), kSaved);

    // The library is installed again and two frames run so the world can take it up; the reload's
    // printed output is captured and dropped.
    world.folders.Install(GAME_LIBRARY_PATH);
    testing::internal::CaptureStdout();
    world.Frame();
    world.Frame();
    testing::internal::GetCapturedStdout();
    // After the reload the holder still writes the same text, so no saved value was lost.
    EXPECT_EQ(world.Written(holder), kSaved);
    // The rebound Turret script still points back at the object that holds it.
    EXPECT_EQ(holder.FindExact("Turret")->owner, &object);
}
} // namespace
