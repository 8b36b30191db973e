/*
 * Tests of the editor's Play and Stop cycle and of how it saves and loads scene files, run against
 * the Tomb level's objects. PlayWorld wraps PlayScene, StopScene and key presses. Each wrapper
 * captures what they print, then updates messaging and frees destroyed objects as a frame would.
 * The tests check that Stop rebuilds the scene from the snapshot Play wrote, and that editing
 * keys, saves and prefab writes wait or are refused while the scene plays, is paused or could not
 * be restored. They also check that bad loads and bad Save As names leave the open scene, its name
 * and its history untouched. A level-driven test checks that loading during a paused Play lifts
 * the audio pause and the script stop.
 */
#include "audiosystem.h"
#include "guidriver.h"
#include "levelrunner.h"
#include "logic.h"
#include "sceneeditorworld.h"
#include "transforminterface.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// These are key codes handed to PressKeys. Letter keys are passed as their uppercase character, as
// in 'D'.
constexpr std::uint16_t kCtrl = 17;
constexpr std::uint16_t kShift = 16;
constexpr std::uint16_t kDelete = 46;

// The ids keep the factory's order, so comparing them with kTombIds checks both which objects
// remain and their order.
std::vector<ObjectId> Ids(const std::vector<GameObject*>& objects)
{
    std::vector<ObjectId> ids;
    for (const GameObject* object : objects)
        ids.push_back(object->GetID());
    return ids;
}

// Reads a whole file into a string. A file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Play as the menu would, with the output the systems print kept out of the test's.
class PlayWorld : public SceneEditorWorld
{
protected:
    // Standard output is captured only around PlayScene. The messaging update that follows lets
    // the systems handle what Play sent.
    bool Play()
    {
        testing::internal::CaptureStdout();
        const bool played = editor().PlayScene();
        printed = testing::internal::GetCapturedStdout();
        messaging.Update();
        return played;
    }
    bool Stop()
    {
        testing::internal::CaptureStdout();
        const bool stopped = editor().StopScene();
        printed = testing::internal::GetCapturedStdout();
        // As Core's frame does: the systems hear of the destroyed objects before they are freed.
        messaging.Update();
        factory.FlushDestroyed();
        return stopped;
    }
    // Each key press is followed by a messaging update and a flush, so objects deleted by a key
    // are gone before the test looks.
    void Press(std::initializer_list<std::uint16_t> keys)
    {
        testing::internal::CaptureStdout();
        PressKeys(keys);
        printed = testing::internal::GetCapturedStdout();
        messaging.Update();
        factory.FlushDestroyed();
    }
    // Holds the output of the most recent Play, Stop or Press. Tests search it for refusal
    // messages.
    std::string printed;
};

// The Tomb level's object ids, in the order the factory holds them after loading.
const std::vector<ObjectId> kTombIds{2001, 2002, 3001, 3002, 2003};
}

TEST_F(PlayWorld, StopBringsBackTheObjectsAndValuesAsPlayFoundThem)
{
    ASSERT_TRUE(Play());
    EXPECT_TRUE(core.IsPlaying());
    EXPECT_TRUE(editor().IsPlaying());
    // Play writes a snapshot of the scene to the user folder before the scene runs.
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "tmpScene.xml"));

    // During play, the test makes three changes: it spawns an object, moves 3001 and detaches 3002
    // from its parent.
    factory.SpawnObject("Made in play", 0);
    Object(3001).GetTransform()->SetPosition({9.0f, 9.0f, 9.0f});
    Object(3002).DetachFromParent();
    ASSERT_TRUE(Stop());

    EXPECT_FALSE(core.IsPlaying());
    EXPECT_FALSE(editor().IsPlaying());
    // Stop rebuilds the scene from the snapshot. The spawned object is gone and the original ids
    // return in their original order.
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
    EXPECT_EQ(Object(3001).GetTransform()->GetPosition(), Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(ParentId(3002), 3001u);
    // Stop also clears the Inspector, so it does not keep an object that no longer exists.
    EXPECT_EQ(editor().InspectedObject(), nullptr);
}

TEST_F(PlayWorld, AnUnwritableSnapshotRefusesPlay)
{
    // A file where the per-user folder should be: nothing can be written into it, even by root.
    const std::string folder = UserFolder().substr(0, UserFolder().size() - 1);
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    std::ofstream(folder) << "in the way";
    EXPECT_FALSE(Play());
    EXPECT_THAT(printed, HasSubstr("Play refused"));
    EXPECT_FALSE(core.IsPlaying());
    EXPECT_FALSE(editor().IsPlaying());
}

// Play's scene settings stay in the user's folder: a level named "tmpScene" keeps its own, and an asset tree
// that cannot be written still plays.
TEST_F(PlayWorld, PlayKeepsItsSceneSettingsBesideItsSnapshot)
{
    // This file sits in the level's asset tree under the name Play's settings would take. It must
    // come out of Play and Stop unchanged.
    const std::string levels = scratch.Folder() + "Assets/SceneSettings/tmpSceneSettings.xml";
    const std::string theirs = "<SceneSettings>\n\t<WorldAmbient>0.9, 0.9, 0.9</WorldAmbient>\n</SceneSettings>\n";
    std::ofstream(levels) << theirs;
    Graphics& graphics = *core.GetGraphics();
    graphics.SetWorldAmbient({0.25f, 0.5f, 0.75f});
    ASSERT_TRUE(Play());
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "tmpSceneSettings.xml"));
    // The ambient light changes during play, and Stop must bring back the value set before Play.
    graphics.SetWorldAmbient({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(Stop());
    EXPECT_EQ(graphics.GetWorldAmbient(), Vector3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(ReadText(levels), theirs);

    std::filesystem::remove_all(scratch.Path() / "Assets/SceneSettings");
    // A file now stands where the SceneSettings folder was. Play must still succeed, because its
    // settings go beside the snapshot in the user folder.
    std::ofstream(scratch.Folder() + "Assets/SceneSettings") << "in the way";
    EXPECT_TRUE(Play()) << printed;
    EXPECT_TRUE(Stop()) << printed;
}

TEST_F(PlayWorld, AStopWithoutAWholeSnapshotKeepsThePlayedObjects)
{
    // In the first round the snapshot is missing. In the second it holds only the first half of
    // its text.
    for (const bool cut : {false, true})
    {
        ASSERT_TRUE(Play());
        GameObject* made = factory.SpawnObject("Made in play", 0);
        const std::string snapshot = UserFolder() + "tmpScene.xml";
        const std::string text = ReadText(snapshot);
        std::filesystem::remove(snapshot);
        if (cut)
            std::ofstream(snapshot) << text.substr(0, text.size() / 2);
        testing::internal::CaptureStderr();
        // Either way, Stop reports a failure and still leaves play mode. The played objects,
        // including the one spawned during play, stay in the scene.
        EXPECT_FALSE(Stop());
        testing::internal::GetCapturedStderr();
        EXPECT_THAT(printed, HasSubstr("could not be read")) << cut;
        EXPECT_FALSE(core.IsPlaying());
        EXPECT_FALSE(editor().IsPlaying());
        ASSERT_EQ(factory.GetObjects().size(), kTombIds.size() + 1) << cut;
        EXPECT_EQ(factory.GetObjects().back(), made) << cut;
        // Destroying the spawned object returns the scene to the Tomb count before the next round.
        factory.DestroyObject(made);
    }
}

TEST_F(PlayWorld, F10FirstFreesACapturedCursorThenStops)
{
    constexpr std::uint16_t kF10 = 121;
    Press({kF10});
    // While editing, F10 has nothing to stop, so the spawned-object check below only ever concerns
    // play.
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds) << "editing: nothing to stop";

    ASSERT_TRUE(Play());
    factory.SpawnObject("Made in play", 0);
    ASSERT_TRUE(input().IsCursorCaptured());
    // While the cursor is captured, the first F10 releases both the capture and the lock and
    // leaves the scene playing.
    Press({kF10});
    EXPECT_FALSE(input().IsCursorCaptured());
    EXPECT_FALSE(input().IsCursorLocked());
    EXPECT_TRUE(core.IsPlaying());

    // With the cursor already free, the next F10 stops play and restores the Tomb objects.
    Press({kF10});
    EXPECT_FALSE(core.IsPlaying());
    EXPECT_FALSE(editor().IsPlaying());
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
}

TEST_F(PlayWorld, ResumingAfterAPauseForgetsWhatWasPickedWhilePaused)
{
    ASSERT_TRUE(Play());
    editor().TogglePauseScene();
    EXPECT_TRUE(editor().IsPaused());
    // While paused, the editor reports paused and core reports not playing.
    EXPECT_FALSE(core.IsPlaying());
    editor().SelectObject(&Object(2001), false);

    // Resuming clears everything picked, selected or inspected while the scene was paused.
    editor().TogglePauseScene();
    EXPECT_FALSE(editor().IsPaused());
    EXPECT_TRUE(core.IsPlaying());
    EXPECT_THAT(editor().PickedObjects(), IsEmpty());
    EXPECT_THAT(editor().SelectedObjects(), IsEmpty());
    EXPECT_EQ(editor().InspectedObject(), nullptr);
}

TEST_F(PlayWorld, TheEditingKeysWaitWhileTheScenePlays)
{
    ASSERT_TRUE(Play());
    editor().SelectObject(&Object(2001), false);
    // While the scene plays, Delete and Ctrl+D change no object and record no action.
    Press({kDelete});
    Press({kCtrl, 'D'});
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
    EXPECT_THAT(ActionHistory(), IsEmpty());

    Stop();
    editor().SelectObject(&Object(2001), false);
    // After Stop, Ctrl+D duplicates the selected object and puts the copy in the Inspector.
    Press({kCtrl, 'D'});
    EXPECT_EQ(factory.GetObjects().size(), kTombIds.size() + 1);
    EXPECT_EQ(editor().InspectedObject(), factory.GetObjects().back());
    Press({kDelete});
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
    Press({kCtrl, 'Z'});
    // Two undos take back first the delete and then the duplicate, which leaves the Tomb ids.
    Press({kCtrl, 'Z'});
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
    // Redo repeats the duplicate, so there is one object more than the Tomb level holds.
    Press({kCtrl, 'Y'});
    EXPECT_EQ(factory.GetObjects().size(), kTombIds.size() + 1);
}

TEST_F(PlayWorld, UndoAfterPlayAndStopTwiceTouchesNoPlayedObject)
{
    editor().SelectObject(&Object(2001), false);
    Press({kDelete});
    // A recorded scale edit on 3001 joins the delete in the history before Play.
    RecordComponentEdit<Transform>(Object(3001), [](Transform& transform) { transform.SetScale({3.0f, 3.0f, 3.0f}); });
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(Play());
        editor().SelectObject(&Object(3001), false);
        ASSERT_TRUE(Stop());
    }
    // After two rounds of Play and Stop, the history is empty and nothing is picked. The keys
    // below therefore have nothing to undo, redo, delete or duplicate.
    EXPECT_THAT(ActionHistory(), IsEmpty());
    EXPECT_THAT(editor().PickedObjects(), IsEmpty());
    Press({kCtrl, 'Z'});
    Press({kCtrl, 'Y'});
    Press({kDelete});
    Press({kCtrl, 'D'});
    // 2001 stays deleted and 3001 keeps the scale of 3 it had before Play. Neither was touched by
    // the keys.
    EXPECT_EQ(Ids(factory.GetObjects()), (std::vector<ObjectId>{2002, 3001, 3002, 2003}));
    EXPECT_EQ(Object(3001).GetTransform()->GetScale(), Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(PlayWorld, F3SwitchesTheRenderersColliderDrawing)
{
    constexpr std::uint16_t kF3 = 114;
    Press({kF3});
    EXPECT_TRUE(editor().DrawsColliders());
    // F3 switches both the editor's flag and the renderer's collider drawing setting.
    EXPECT_TRUE(core.GetGraphics()->settings.drawColliders);
    Press({kF3});
    EXPECT_FALSE(core.GetGraphics()->settings.drawColliders);
}

TEST_F(PlayWorld, SaveSceneWritesTheLevelItsSettingsAndThePrefabs)
{
    std::filesystem::remove_all(scratch.Path() / "Assets/Prefabs");
    std::filesystem::create_directories(scratch.Path() / "Assets/Prefabs");
    Object(3001).GetTransform()->SetPosition({7.0f, 0.0f, 0.0f});
    // An empty return means the level, its settings and every prefab file were written.
    EXPECT_EQ(editor().SaveScene("Saved"), "");
    EXPECT_THAT(ReadText(scratch.Folder() + "Assets/XML/Saved.xml"), HasSubstr("7, 0, 0"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "Assets/SceneSettings/SavedSettings.xml"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "Assets/Prefabs/Crate_1001_Prefab.xml"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "Assets/Prefabs/Lamp_1002_Prefab.xml"));

    // Prefabs that cannot be written are named; the level is written all the same.
    std::filesystem::remove_all(scratch.Path() / "Assets/Prefabs");
    // A file stands where the Prefabs folder should be, so no prefab can be written.
    std::ofstream(scratch.Folder() + "Assets/Prefabs") << "in the way";
    Object(3001).GetTransform()->SetPosition({8.0f, 0.0f, 0.0f});
    testing::internal::CaptureStdout();
    // The return value names the folder that could not be written. The level below is still
    // written with the new position.
    EXPECT_EQ(editor().SaveScene("Saved"), scratch.Folder() + "Assets/Prefabs/");
    testing::internal::GetCapturedStdout();
    EXPECT_THAT(ReadText(scratch.Folder() + "Assets/XML/Saved.xml"), HasSubstr("8, 0, 0"));
}

TEST_F(PlayWorld, CtrlSSavesTheLoadedSceneOnlyWhileEditing)
{
    const std::string level = scratch.Folder() + "Assets/XML/Tomb.xml";
    ASSERT_TRUE(Play());
    Object(3001).GetTransform()->SetPosition({6.0f, 0.0f, 0.0f});
    Press({kCtrl, 'S'});
    // During play, Ctrl+S leaves the level file without the played position.
    EXPECT_THAT(ReadText(level), ::testing::Not(HasSubstr("6, 0, 0")));
    Stop();

    Object(3001).GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    // Once editing resumes, Ctrl+S writes the loaded level under its own name.
    Press({kCtrl, 'S'});
    EXPECT_THAT(ReadText(level), HasSubstr("5, 0, 0"));
    EXPECT_EQ(editor().SceneName(), "Tomb");
}

// Paused, the played objects carry the state their scripts have now (a shot "Triggered"): neither a new prefab
// nor an instance's prefab is written from them, as Ctrl+S writes no level; nor after a Stop that could not
// bring the scene back, until a level is loaded.
TEST_F(PlayWorld, NoPrefabIsWrittenFromPlayedObjectsPausedOrLeftByAFailedStop)
{
    const std::string crateFile = scratch.Folder() + "Assets/Prefabs/Crate_1001_Prefab.xml";
    const std::string crate = ReadText(crateFile);
    const std::size_t prefabs = factory.GetPrefabs().size();
    GuiDriver gui(editor());
    // The tag change gives the instance state that differs from the prefab file, so any prefab
    // written from it would change that file.
    const auto refused = [&](const char* when) {
        Object(2001).SetTag("Played");
        testing::internal::CaptureStdout();
        // Converting 3001 to a prefab is refused and leaves 3001 in the scene.
        EXPECT_FALSE(editor().ConvertToPrefab(Object(3001))) << when;
        editor().SetInspected(&Object(2001), {}, InspectorKind::SceneObject, false);
        gui.Frame();
        // Saving the instance's prefab goes through the Inspector button and its confirmation
        // popup, and that save is refused as well.
        gui.Press({"Inspector", "Save this prefab...##savePrefabBtn"});
        gui.Press({"Save Prefab?", "OK"});
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ReadText(crateFile), crate) << when;
        EXPECT_EQ(factory.GetPrefabs().size(), prefabs) << when;
        EXPECT_TRUE(IsLive(3001)) << when;
        EXPECT_THAT(said, HasSubstr("Convert to Prefab refused")) << when;
        EXPECT_THAT(said, HasSubstr("Save Prefab refused")) << when;
    };
    ASSERT_TRUE(Play());
    editor().TogglePauseScene();
    ASSERT_TRUE(editor().IsPaused());
    refused("paused");

    // With the snapshot removed, Stop cannot restore the scene and leaves the played objects in
    // place.
    std::filesystem::remove(UserFolder() + "tmpScene.xml");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Stop());
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(printed, HasSubstr("saving is refused until a level is loaded"));
    refused("after a Stop that could not restore the scene");
    // Ctrl+S is refused as well until a level is loaded.
    Press({kCtrl, 'S'});
    EXPECT_THAT(printed, HasSubstr("Save refused: Stop could not restore the scene"));

    testing::internal::CaptureStdout();
    // Loading the level lifts these refusals, so the conversion now succeeds and adds one prefab.
    editor().LoadScene("Tomb.xml", "Assets/XML/");
    messaging.Update();
    factory.FlushDestroyed();
    EXPECT_TRUE(editor().ConvertToPrefab(Object(3001)));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(factory.GetPrefabs().size(), prefabs + 1);
}

TEST_F(PlayWorld, LoadingASceneEmptiesTheHistory)
{
    editor().SelectObject(&Object(2001), false);
    Press({kDelete});
    ASSERT_EQ(ActionHistory().size(), 1u);
    testing::internal::CaptureStdout();
    // Loading clears the history, so the following Ctrl+Z has no delete to undo. The reloaded
    // level holds 2001 again.
    editor().LoadScene("Tomb.xml", "Assets/XML/");
    testing::internal::GetCapturedStdout();
    EXPECT_THAT(ActionHistory(), IsEmpty());
    EXPECT_EQ(factory.GetLevelName(), "Tomb");
    Press({kCtrl, 'Z'});
    EXPECT_EQ(Ids(factory.GetObjects()), kTombIds);
}

// A bad file must not cost the designer the scene they are editing, nor let Ctrl+S write over it.
TEST_F(PlayWorld, ARefusedLoadKeepsTheOpenSceneItsNameAndItsHistory)
{
    const std::string folder = scratch.Folder() + "Assets/XML/";
    const std::string tomb = ReadText(folder + "Tomb.xml");
    // The first half of the level's text is not a whole scene. It is written under two other
    // names.
    const std::string cut = tomb.substr(0, tomb.size() / 2);
    scratch.Write("Assets/XML/Cut.xml", cut);
    scratch.Write("Assets/XML/Tomb.xml.saving-JPIuD2", cut);
    Object(3001).GetTransform()->SetPosition({6.0f, 0.0f, 0.0f});
    editor().SelectObject(&Object(2001), false);
    Press({kDelete});
    ASSERT_EQ(ActionHistory().size(), 1u);
    const std::vector<GameObject*> open = factory.GetObjects();
    // The three names cover a truncated file, that same text under a second name, and a file that
    // does not exist.
    for (const char* name : {"Cut.xml", "Tomb.xml.saving-JPIuD2", "Missing.xml"})
    {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        editor().LoadScene(name, "Assets/XML/");
        // Each refusal names the file on standard output and its full path on standard error.
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Load refused: " + std::string(name))) << name;
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(folder + name)) << name;
        // The open objects, the scene name, the level name and the one recorded delete all survive
        // every refused load.
        EXPECT_EQ(factory.GetObjects(), open) << name;
        EXPECT_EQ(editor().SceneName(), "Tomb.xml") << name;
        EXPECT_EQ(factory.GetLevelName(), "Tomb") << name;
        EXPECT_EQ(ActionHistory().size(), 1u) << name;
    }
    Press({kCtrl, 'S'});
    // Ctrl+S still writes the open scene to Tomb.xml, with the position moved before the loads,
    // and leaves Cut.xml as it was.
    EXPECT_THAT(ReadText(folder + "Tomb.xml"), HasSubstr("6, 0, 0"));
    EXPECT_EQ(ReadText(folder + "Cut.xml"), cut);
    Press({kCtrl, 'Z'});
    // The delete recorded before the loads can still be undone.
    EXPECT_TRUE(IsLive(2001));
}

TEST_F(PlayWorld, EachInstanceOfAPrefabIsNamedAfterItAndPicked)
{
    const GameObject& crate = *factory.GetPrefabs().front();
    GameObject* first = editor().InstantiatePrefab(crate);
    GameObject* second = editor().InstantiatePrefab(crate);
    ASSERT_NE(first, second);
    // Both instances get the prefab's name followed by " Prefab " with its trailing space, and
    // they are separate objects.
    EXPECT_EQ(first->GetName(), "Crate Prefab ");
    EXPECT_EQ(second->GetName(), "Crate Prefab ");
    EXPECT_EQ(second->GetPrefabID(), 1001u);
    // Only the newest instance is picked, and instantiating records no action.
    EXPECT_THAT(editor().PickedObjects(), ElementsAre(second));
    EXPECT_THAT(ActionHistory(), IsEmpty());
}

// A hidden name would be saved and then never offered by File > Load.
TEST_F(PlayWorld, SaveAsRefusesNamesThatLeaveTheSceneFolderOrAreHiddenAndAdoptsAGoodOne)
{
    const struct
    {
        const char* name;
        const char* why;
    } refused[] = {{"", "leads out of the scene folder"},
                   {"../Escaped", "leads out of the scene folder"},
                   {"Sub/Level", "leads out of the scene folder"},
                   {"Sub\\Level", "leads out of the scene folder"},
                   {"..", "leads out of the scene folder"},
                   {".saving-draft", "a name starting with a dot is hidden from File > Load"},
                   {".Tomb", "a name starting with a dot is hidden from File > Load"}};
    // Each name is refused with a message that quotes it and gives the reason. The scene name
    // stays Tomb.xml.
    for (const auto& [name, why] : refused)
    {
        const std::string failure = editor().SaveSceneAs(name);
        EXPECT_THAT(failure, HasSubstr(std::string("\"").append(name).append("\" cannot name a scene file"))) << name;
        EXPECT_THAT(failure, HasSubstr(why)) << name;
        EXPECT_EQ(editor().SceneName(), "Tomb.xml") << name;
    }
    // The refused names created no file, neither outside the scene folder nor as a hidden file
    // inside it.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Escaped.xml"));
    for (const char* hidden : {".saving-draft.xml", ".Tomb.xml"})
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "Assets/XML" / hidden)) << hidden;

    // A good name is saved and becomes the scene's name.
    EXPECT_EQ(editor().SaveSceneAs("Copy"), "");
    EXPECT_EQ(editor().SceneName(), "Copy");
    // The file is removed so that Ctrl+S can only bring it back by writing under the new name.
    std::filesystem::remove(scratch.Path() / "Assets/XML/Copy.xml");
    Press({kCtrl, 'S'});
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "Assets/XML/Copy.xml")) << "Ctrl+S writes the new name";
}

// A refusal the user reads in the Save popup wraps there instead of running off the screen, and stays in the
// terminal; File > Load while Play runs says why it opens nothing.
TEST_F(PlayWorld, RefusalsAreReadableInThePopupAndTheTerminal)
{
    GuiDriver gui(editor());
    // Ctrl+Shift+S opens the Save popup outside any window. Dear ImGui then parents it to the
    // implicit "Debug##Default" window.
    Press({kCtrl, kShift, 'S'});
    const ImGuiWindow* outside = ImGui::FindWindowByName("Debug##Default");
    ASSERT_NE(outside, nullptr);
    char popup[32];
    // Dear ImGui names a popup's window "##Popup_" followed by the popup id, which is hashed under
    // the parent window's id, in eight hex digits.
    std::snprintf(popup, sizeof popup, "##Popup_%08x", ImHashStr("Save Popup", 0, outside->ID));
    gui.Type({popup, "File name"}, ".Tomb");
    testing::internal::CaptureStdout();
    gui.Press({popup, "Save"});
    const std::string said = testing::internal::GetCapturedStdout();
    const std::string why = "a name starting with a dot is hidden from File > Load";
    EXPECT_THAT(said, HasSubstr("Not saved: \".Tomb\" cannot name a scene file: " + why));
    EXPECT_TRUE(GuiDriver::Shows(why)) << GuiDriver::Text();
    const ImGuiWindow* shown = ImGui::FindWindowByName(popup);
    ASSERT_NE(shown, nullptr);
    // A width under 700 shows that the long reason wraps inside the popup.
    EXPECT_LT(shown->Size.x, 700.0f);

    ASSERT_TRUE(Play());
    gui.Press({"##MainMenuBar", "##menubar", "File"});
    testing::internal::CaptureStdout();
    // "##Menu_00" is the window Dear ImGui uses for the first open menu, here the File menu.
    gui.Press({"##Menu_00", "Load"});
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Load refused: the scene is playing"));
    // The refused load leaves no popup open.
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
    Stop();
}

TEST_F(PlayWorld, CtrlShiftSWritesNothingBeforeANameIsGiven)
{
    const auto written = std::filesystem::last_write_time(scratch.Path() / "Assets/XML/Tomb.xml");
    Press({kCtrl, kShift, 'S'});
    // The shortcut only opens the popup, so the level file's write time stays as it was.
    EXPECT_EQ(std::filesystem::last_write_time(scratch.Path() / "Assets/XML/Tomb.xml"), written);
}

TEST_F(PlayWorld, TheSplashLevelComesBackWholeAfterPlayAndStop)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // This test uses the real asset tree, not the scratch level, and its output is kept out of the
    // test's.
    editor().ScanAssetFolders(NEKTARU_ASSETS_ROOT);
    editor().LoadScene("SplashCalvorn.xml", "Assets/XML/");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(factory.GetObjects().empty());
    const std::string before = scratch.Folder() + "Before.xml";
    // The scene's objects are saved before Play, so the text can be compared with a save made
    // after Stop.
    ASSERT_TRUE(SaveObjects(before, "Objects", factory.GetObjects()));

    ASSERT_TRUE(Play());
    // During play, the test destroys the first object, moves the last and spawns a new one.
    factory.DestroyObject(factory.GetObjects().front());
    factory.GetObjects().back()->GetTransform()->SetPosition({40.0f, 0.0f, 0.0f});
    factory.SpawnObject("Made in play", 0);
    ASSERT_TRUE(Stop());

    const std::string after = scratch.Folder() + "After.xml";
    ASSERT_TRUE(SaveObjects(after, "Objects", factory.GetObjects()));
    // After Stop, the saved text matches the text saved before Play exactly.
    EXPECT_EQ(ReadText(after), ReadText(before));
}

// Paused Play, with P's script stop: a scene loaded now is edited as after Stop, with nothing of the pause kept.
TEST(EditorPlayOnLevels, LoadingASceneWhilePausedLiftsTheAudioPauseAndTheScriptStop)
{
    SKIP_UNLESS_LEVELS_CAN_RUN();
    // The runner loads the splash level in editor mode, and its core supplies the editor, the
    // audio and the logic.
    LevelRunner runner("", "SplashCalvorn", {}, RunnerMode::Editor);
    Editor& editor = *runner.GetCore().GetEditor();
    AudioSystem& audio = *runner.GetCore().GetAudio();
    Logic& logic = *runner.GetCore().GetLogic();
    testing::internal::CaptureStdout();
    // The first frame reloads the prefabs its start-up scan found; the scene list is the runner's tree.
    runner.Frames(1);
    editor.ScanAssetFolders(runner.Root());
    ASSERT_TRUE(editor.PlayScene());
    runner.Frames(2);
    ASSERT_FALSE(audio.IsMasterPaused());
    editor.TogglePauseScene();
    // Suspending the logic directly models the script stop that a pause brings in a real game.
    logic.SetSuspended(true);
    ASSERT_TRUE(audio.IsMasterPaused());

    editor.LoadScene("TombLevel1.xml", "Assets/XML/");
    // One frame lets the load take effect. The checks below then find the pause and the stop
    // lifted and the editor out of play.
    runner.Frames(1);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(audio.IsMasterPaused());
    EXPECT_FALSE(logic.IsSuspended());
    EXPECT_FALSE(editor.IsPlaying());
    EXPECT_FALSE(editor.IsPaused());
    EXPECT_FALSE(runner.GetCore().IsPlaying());
    // The new level is in place, since its Fade object can be found.
    EXPECT_NE(runner.Factory().FindObject("Fade"), nullptr);
}
