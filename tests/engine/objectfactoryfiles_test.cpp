/*
 * Tests the object factory's file work: levels, prefabs, scene settings and UI layouts, loaded,
 * saved back and checked against fixtures and shipped assets. LevelFiles copies the fixture files
 * and loads their prefabs before each test. MalformedFiles adds a live object with a child and
 * checks after each bad load that they, and the Crate prefab, are unchanged. BigLevels builds its
 * own core in which every system but Graphics is idle, for levels too large to record message by
 * message. Captured runs a call and gives its standard output and error text, so tests can check
 * reports and keep them off the console.
 */
#include "c_canvas.h"
#include "c_canvasrenderer.h"
#include "c_transform.h"
#include "lightinterface.h"
#include "meshfilterinterface.h"
#include "meshrendererinterface.h"
#include "factoryworld.h"
#include "idlesystem.h"
#include "testrun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <tuple>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
// Casts the object's transform interface to the concrete Transform and dereferences it, so the
// object must have a transform.
Transform& TransformOf(const GameObjectInterface& object)
{
    return *FromInterface<Transform>(object.GetTransform());
}

// Console output of a call: what went to standard output and what went to the error stream.
struct Output
{
    std::string out;
    std::string errors;
};

// Captures both streams around the call; whatever the call returns is discarded.
template <class Call>
Output Captured(Call call)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    call();
    return {testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class LevelFiles : public FactoryWorld
{
protected:
    LevelFiles()
    {
        CopyFixtures();
        // The prefab load's output is swallowed, and Delivered drains its messages, so each test
        // starts with an empty record.
        Captured([&] { LoadPrefabs(Root() + "Assets/Prefabs"); });
        Delivered();
    }

    Output LoadLevel(const std::string& level, bool registerObjects = true)
    {
        // Reads Root()/Assets/XML/<level>.xml. Registering is the default, as in a game's level
        // load.
        return Captured([&] { factory.LoadLevelFile(Root() + "Assets/XML/" + level + ".xml", registerObjects); });
    }
    GameObject& Live(const std::string& name)
    {
        // A missing name records a failure under that name.
        GameObject* object = factory.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Objects made from the prefabs then carry a light, which the renderer files.
    void LightThePrefabs()
    {
        // Adds a PointLight to every stored prefab, so objects loaded afterwards carry one.
        for (GameObject* prefab : factory.GetPrefabs())
            prefab->AddComponent("PointLight");
    }
    // Ids of the objects in the renderer's active point-light list, in that list's order.
    std::vector<ObjectId> LitIds()
    {
        std::vector<ObjectId> ids;
        for (const GameObject* object : graphics().pointLights.active)
            ids.push_back(object->GetID());
        return ids;
    }
};
} // namespace

TEST_F(LevelFiles, ALevelLoadsItsObjectsOverTheirPrefabsAndLinksTheHierarchy)
{
    const Output output = LoadLevel("Tomb");
    EXPECT_EQ(output.errors, "");
    std::vector<std::string> names;
    for (const GameObject* object : factory.GetObjects())
        names.push_back(object->GetName());
    // The live list follows the order of the file.
    EXPECT_THAT(names, ElementsAre("Crate A", "Crate B", "Altar", "Torch", "Lamp"));

    GameObject& crateA = Live("Crate A");
    EXPECT_EQ(crateA.GetID(), 2001u);
    // The object takes the id from the file, 2001, and keeps its prefab id, 1001.
    EXPECT_EQ(crateA.GetPrefabID(), 1001u);
    EXPECT_EQ(TransformOf(crateA).GetPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(TransformOf(crateA).GetScale(), Vector3(2.0f, 2.0f, 2.0f));
    GameObject& crateB = Live("Crate B");
    EXPECT_EQ(TransformOf(crateB).GetPosition(), Vector3(4.0f, 0.5f, -2.0f));
    EXPECT_EQ(TransformOf(crateB).GetRotation(), Vector3(0.0f, 90.0f, 0.0f));
    GameObject& altar = Live("Altar");
    EXPECT_FALSE(altar.IsActive());
    // Children are linked in file order, and a child set inactive in the file keeps that flag.
    EXPECT_THAT(altar.GetChildren(), ElementsAre(&crateB, &Live("Torch")));
    EXPECT_EQ(Live("Lamp").GetParent(), &Live("Torch"));
    EXPECT_TRUE(Live("Lamp").IsActive());
    EXPECT_TRUE(TransformOf(Live("Lamp")).IsEnabled());

    EXPECT_EQ(graphics().GetWorldAmbient(), Vector3(0.2f, 0.25f, 0.3f));
    EXPECT_EQ(graphics().GetSkyboxName(), "Desert");
    EXPECT_EQ(graphics().GetShadowHeightOffset(), 80.5f);

    // Each object is announced at once and registered through the queue.
    const std::vector<HeardMessage> cloned = TakeHeard();
    ASSERT_EQ(cloned.size(), 5u);
    EXPECT_EQ(cloned[0].name, "Cloned");
    EXPECT_EQ(cloned[0].sender, SystemId::None);
    const std::vector<std::string> queued = HeardNames();
    EXPECT_EQ(std::ranges::count(queued, "Register"), 5);
}

TEST_F(LevelFiles, SavingWhatWasLoadedGivesTheSameFilesByteForByte)
{
    LoadLevel("Tomb");
    // Saving to Saved.xml also writes SavedSettings.xml under Assets/SceneSettings, so both are
    // compared with the fixtures they came from.
    factory.SaveLevel(Root() + "Assets/XML/Saved.xml");
    EXPECT_EQ(ReadText(Root() + "Assets/XML/Saved.xml"), ReadText(Fixture("Assets/XML/Tomb.xml")));
    EXPECT_EQ(ReadText(Root() + "Assets/SceneSettings/SavedSettings.xml"),
              ReadText(Fixture("Assets/SceneSettings/TombSettings.xml")));

    std::filesystem::create_directories(Root() + "Saved");
    // Prefab files are named <name>_<id>_Prefab.xml.
    factory.SavePrefabs(Root() + "Saved/");
    for (const char* prefab : {"Crate_1001_Prefab.xml", "Lamp_1002_Prefab.xml"})
        EXPECT_EQ(ReadText(Root() + "Saved/" + prefab), ReadText(Fixture(std::string("Assets/Prefabs/") + prefab)));
}

TEST_F(LevelFiles, ALevelWithFaultsLoadsWhatItCanAndReportsTheRest)
{
    // Each fault is reported, on stdout or stderr, and the rest of the level still loads.
    const Output output = LoadLevel("Faults");
    EXPECT_THAT(output.out, HasSubstr("Boolean field in xml file is neither True nor False"));
    for (const char* report :
         {"Component Not Mapped : Wormhole", "Can't read 'x' as float",
          "object \"Unplaceable\" has no usable PrefabID \"12abc\", not loaded",
          "object \"Lost Link\" has no usable ParentID \"-1\", loaded without a parent",
          "object \"Orphan\" names parent 9999, which is not loaded", "\"Comment\" is not an object, skipped"})
        EXPECT_THAT(output.errors, HasSubstr(report));
    // An unknown parent id is kept without a link, so saving writes it back unchanged; the
    // expected file checks this.
    EXPECT_EQ(Live("Orphan").GetParentID(), 9999u);
    EXPECT_EQ(Live("Orphan").GetParent(), nullptr);

    factory.SaveLevel(Root() + "Assets/XML/Saved.xml");
    EXPECT_EQ(ReadText(Root() + "Assets/XML/Saved.xml"), ReadText(Fixture("expected/Faults.xml")));
}

TEST_F(LevelFiles, ASecondObjectWithATakenIdGetsANewOneAndChildrenKeepTheFirst)
{
    const Output output = LoadLevel("Duplicates");
    // The second claim of 5001 takes a fresh id, and Handle stays under the first Door.
    EXPECT_THAT(output.out, StartsWith("Object with id 5001 already exist. Will reissue new id.\n"));
    EXPECT_EQ(output.errors, "");
    GameObject& door = Live("Door");
    GameObject& copy = Live("Door Copy");
    EXPECT_EQ(door.GetID(), 5001u);
    EXPECT_NE(copy.GetID(), 5001u);
    EXPECT_NE(copy.GetID(), 0u);
    EXPECT_EQ(Live("Handle").GetParent(), &door);
    EXPECT_EQ(TransformOf(copy).GetPosition(), Vector3(9.0f, 0.0f, 0.0f));
}

TEST_F(LevelFiles, ObjectsAreFoundByTheirFileIdsAndOneDestroyedAsItIsAnnouncedIsNotFinished)
{
    ObjectId announcedAs = 0;
    // On each "Cloned": remember the id Crate A carries at its announcement, and destroy Torch
    // before loading finishes.
    onHeard = [&](const HeardMessage& message) {
        if (message.name != "Cloned")
            return;
        if (message.object->GetName() == "Crate A")
            announcedAs = message.object->GetID();
        if (message.object->GetName() == "Torch")
            factory.DestroyObject(message.object);
    };
    LightThePrefabs();
    const Output output = LoadLevel("Tomb", false);
    EXPECT_THAT(output.errors, HasSubstr("object \"Lamp\" names parent 3002, which is not loaded"));
    EXPECT_EQ(factory.FindObjectById(2001), &Live("Crate A"));
    // The id seen at the announcement is not the one Crate A ends with, so its file id is given
    // after it is announced.
    EXPECT_EQ(factory.FindObjectById(announcedAs), nullptr);
    // Torch, destroyed as it was announced, is not found by its file id and is not filed as a
    // light. Lamp, which names it as parent, is loaded without one.
    EXPECT_EQ(factory.FindObjectById(3002), nullptr);
    EXPECT_EQ(Live("Lamp").GetParent(), nullptr);
    EXPECT_THAT(LitIds(), ElementsAre(2001u, 2002u, 2003u));
}

// The editor's list is its selection: loaded objects join it unselected, selected ones stay selected.
TEST_F(LevelFiles, WithoutRegisteringTheObjectsGoStraightToGraphicsAndTheEditorListsThem)
{
    core.SetEditorMode(true);
    // Object 2001 is selected before the load, so the load must keep that entry selected.
    editor().AddObjectEntry(2001, true);
    LightThePrefabs();
    LoadLevel("Tomb", false);
    EXPECT_THAT(LitIds(), ElementsAre(2001u, 2002u, 2003u));
    EXPECT_EQ(std::ranges::count(HeardNames(), "Register"), 0);
    EXPECT_EQ(editor().Objects().size(), 5u);
    EXPECT_TRUE(editor().Objects().at(2001));
    EXPECT_FALSE(editor().Objects().at(3002));

    // Duplicates, loaded with registering, adds no lights here, and Door (5001) joins the list
    // unselected.
    LoadLevel("Duplicates", true);
    EXPECT_EQ(LitIds().size(), 3u);
    EXPECT_FALSE(editor().Objects().at(5001));
}

TEST_F(LevelFiles, InterfaceObjectsLoseTheirTransformWhateverThePrefabHeld)
{
    // Prefab 900 holds a transform and a Canvas.
    GameObject* panel = factory.CreatePrefab(900, "Panel");
    panel->AddComponent("Canvas");
    WriteText("Assets/XML/Menu.xml", "<Objects>\n\t<Object>\n\t\t<Name>Menu</Name>\n\t\t<PrefabID>900</PrefabID>\n"
                                     "\t\t<ID>7</ID>\n\t\t<ParentID>0</ParentID>\n\t\t<Components>\n"
                                     "\t\t\t<Transform>\n\t\t\t\t<Position>1, 1, 1</Position>\n"
                                     "\t\t\t</Transform>\n\t\t</Components>\n\t</Object>\n</Objects>\n");
    LoadLevel("Menu");
    GameObject& menu = Live("Menu");
    EXPECT_NE(menu.GetCanvas(), nullptr);
    // The loaded menu has a canvas, so its transform is taken away even though the file gives it a
    // position. The transform waits among the removed components, and the prefab keeps its own.
    EXPECT_EQ(menu.GetTransform(), nullptr);
    ASSERT_EQ(menu.GetRemovedComponents().size(), 1u);
    EXPECT_NE(panel->GetTransform(), nullptr);
}

TEST_F(LevelFiles, SceneSettingsReadMissingLeavesAsTheirDefaults)
{
    const struct
    {
        std::string file;
        Vector3 ambient;
        std::string skybox;
        float offset;
    } cases[] = {
        {"NoOffsetSettings.xml", {0.5f, 0.5f, 0.5f}, "Night", 100.0f},
        {"NoSkyboxSettings.xml", {0.0f, 0.0f, 0.0f}, "", 42.0f},
        {"TombSettings.xml", {0.2f, 0.25f, 0.3f}, "Desert", 80.5f},
    };
    for (const auto& [file, ambient, skybox, offset] : cases)
    {
        factory.LoadSceneSettings(Root() + "Assets/SceneSettings/" + file);
        EXPECT_EQ(graphics().GetWorldAmbient(), ambient) << file;
        EXPECT_EQ(graphics().GetSkyboxName(), skybox) << file;
        EXPECT_EQ(graphics().GetShadowHeightOffset(), offset) << file;
    }

    // A missing file, or one of another kind, changes nothing.
    const Output output = Captured([&] {
        factory.LoadSceneSettings(Root() + "Assets/SceneSettings/MissingSettings.xml");
        factory.LoadSceneSettings(Root() + "Assets/XML/Tomb.xml");
    });
    EXPECT_THAT(output.out, HasSubstr("Can't find file"));
    EXPECT_THAT(output.errors, HasSubstr("root \"Objects\" is not \"SceneSettings\""));
    // Still the "Desert" from the last case.
    EXPECT_EQ(graphics().GetSkyboxName(), "Desert");
}

class PrefabFiles : public FactoryWorld
{
};

TEST_F(PrefabFiles, LoadInNameOrderAndALaterClaimOfAnIdGetsANewOne)
{
    // A copy of the Crate prefab renamed Barrel with the same id, 1001.
    std::string barrel = ReadText(Fixture("Assets/Prefabs/Crate_1001_Prefab.xml"));
    barrel.replace(barrel.find("Crate"), 5, "Barrel");
    WriteText("Prefabs/Barrel_1001_Prefab.xml", barrel);
    WriteText("Prefabs/Crate_1001_Prefab.xml", ReadText(Fixture("Assets/Prefabs/Crate_1001_Prefab.xml")));

    // Files load in name order: Barrel comes before Crate and keeps 1001, so Crate is the later
    // claim and draws a new id.
    const Output output = Captured([&] { LoadPrefabs(Root() + "Prefabs"); });
    EXPECT_EQ(output.out, "Prefab with id 1001 already exist. Will reissue new id.\n");
    EXPECT_EQ(output.errors, "");
    EXPECT_EQ(factory.FindPrefab("Barrel")->GetID(), 1001u);
    EXPECT_NE(factory.FindPrefab("Crate")->GetID(), 1001u);
    EXPECT_EQ(factory.GetPrefabs().size(), 2u);
    const GameObject& crate = *factory.FindPrefab("Crate");
    EXPECT_EQ(crate.GetTag(), "Breakable");
    EXPECT_EQ(TransformOf(crate).GetRotation(), Vector3(0.0f, 90.0f, 0.0f));
}

TEST_F(PrefabFiles, SavingAPrefabRemovesTheFilesOfItsEarlierNames)
{
    const std::string folder = Root() + "Prefabs/";
    // Only OldCrate_1001_Prefab.xml has id 1001 with the _Prefab suffix. Other_11001 has another
    // id, and Crate_1001_Backup has another suffix, so both are kept.
    WriteText("Prefabs/OldCrate_1001_Prefab.xml", "old");
    WriteText("Prefabs/Other_11001_Prefab.xml", "other id");
    WriteText("Prefabs/Crate_1001_Backup.xml", "not a prefab file");
    factory.CreatePrefab(1001, "Crate");
    factory.SavePrefabs(folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::ranges::sort(files);
    EXPECT_THAT(files, ElementsAre("Crate_1001_Backup.xml", "Crate_1001_Prefab.xml", "Other_11001_Prefab.xml"));
}

TEST_F(PrefabFiles, ANameNeverLeadsItsFileOutOfTheFolder)
{
    WriteText("Prefabs/.keep", "");
    // A slash or a backslash in the name becomes an underscore in the file name: "../Escape" is
    // saved as ".._Escape_7_Prefab.xml" inside the folder.
    factory.CreatePrefab(7, "../Escape");
    factory.CreatePrefab(8, "Sub\\Folder");
    factory.SavePrefabs(Root() + "Prefabs/");
    EXPECT_FALSE(std::filesystem::exists(Root() + "Escape_7_Prefab.xml"));
    EXPECT_TRUE(std::filesystem::exists(Root() + "Prefabs/Sub_Folder_8_Prefab.xml"));
    // The name itself is kept in the file.
    EXPECT_THAT(ReadText(Root() + "Prefabs/.._Escape_7_Prefab.xml"), HasSubstr("<Name>../Escape</Name>"));
}

TEST_F(PrefabFiles, AFileThatCannotBeOpenedIsReportedAndNothingIsLoaded)
{
    factory.CreatePrefab(5, "Crate");
    const std::string missing = Root() + "Missing.xml";
    const std::string unwritable = Root() + "No/Such/Folder/";
    // Each load or save is given a path that cannot be opened, and the report must name the file.
    const struct
    {
        std::function<void()> call;
        std::string report;
    } cases[] = {
        {[&] { factory.LoadPrefabFile(missing); }, "Error creating " + missing},
        {[&] { factory.LoadLevelFile(missing, true); }, "Error creating " + missing},
        {[&] { factory.SavePrefabs(unwritable); }, "Error creating " + unwritable + "Crate_5_Prefab.xml"},
        {[&] { factory.SaveLevel(unwritable + "Level.xml"); }, "Error creating " + unwritable + "Level.xml"},
    };
    for (const auto& [call, report] : cases)
    {
        const Output output = Captured(call);
        EXPECT_THAT(output.errors, HasSubstr(report));
    }
    // Only the prefab made here remains, and no object was loaded.
    EXPECT_EQ(factory.GetPrefabs().size(), 1u);
    EXPECT_TRUE(factory.GetObjects().empty());
}

namespace
{
// A level, prefab or settings file however malformed loads what it can beside objects that are already
// there and leaves them as they were.
class MalformedFiles : public LevelFiles
{
protected:
    MalformedFiles()
    {
        // The keeper, its child and its position are what ExpectKeeperIntact checks after every
        // bad load.
        keeper = factory.CreateObject("Keeper", 0);
        child = factory.CreateObject("Keeper Child", 0);
        keeper->AddChild(child);
        TransformOf(*keeper).SetPosition({7.0f, 7.0f, 7.0f});
        // The fixture level, the base text for the damaged files.
        tomb = ReadText(Fixture("Assets/XML/Tomb.xml"));
    }

    // Loads the text as each kind of file; gives how many objects the level load added.
    std::size_t LoadEverywhere(const std::string& text)
    {
        // Each "Objects>" becomes "Prefabs>", so both "<Objects>" and "</Objects>" are rewritten
        // and the level text can be read as a prefab file. The search does not move past a
        // replacement, but "Prefabs>" never matches again, so the loop ends.
        std::string asPrefabs = text;
        for (std::size_t at = 0; (at = asPrefabs.find("Objects>", at)) != std::string::npos;)
            asPrefabs.replace(at, 8, "Prefabs>");
        const std::string level = WriteText("Assets/XML/Broken.xml", text);
        const std::string prefab = WriteText("Broken_Prefab.xml", asPrefabs);
        const std::string settings = WriteText("Assets/SceneSettings/Settings.xml", text);
        // Only the level load adds live objects, so the difference counts that load alone.
        const std::size_t before = factory.GetObjects().size();
        Captured([&] {
            factory.LoadLevelFile(level, true);
            factory.LoadPrefabFile(prefab);
            factory.LoadSceneSettings(settings);
        });
        const std::size_t added = factory.GetObjects().size() - before;
        ExpectKeeperIntact();
        // The loaded objects are freed before the next case, so each count starts from the keeper
        // and its child.
        ClearLoaded();
        return added;
    }

    void ExpectKeeperIntact()
    {
        EXPECT_EQ(factory.FindObject("Keeper"), keeper);
        EXPECT_EQ(TransformOf(*keeper).GetPosition(), Vector3(7.0f, 7.0f, 7.0f));
        EXPECT_THAT(keeper->GetChildren(), ElementsAre(child));
        EXPECT_EQ(keeper->GetParent(), nullptr);
        EXPECT_EQ(child->GetParent(), keeper);
        // A bad prefab load must not change the Crate prefab already stored, neither its id nor
        // its scale.
        const GameObject* crate = factory.FindPrefab("Crate");
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->GetID(), 1001u);
        EXPECT_EQ(TransformOf(*crate).GetScale(), Vector3(2.0f, 2.0f, 2.0f));
    }

    void ClearLoaded()
    {
        // Everything but the keeper and its child is destroyed. The messages are delivered with
        // their output swallowed, and the flush frees the objects.
        for (GameObject* object : factory.GetObjects())
            if (object != keeper && object != child)
                factory.DestroyObject(object);
        Captured([&] { Delivered(); });
        factory.FlushDestroyed();
    }

    GameObject* keeper;
    GameObject* child;
    std::string tomb;
};

// One <Object> element with an empty component list; the prefab id defaults to "0", which means
// none.
std::string Object(const std::string& name, const std::string& id, const std::string& parent,
                   const std::string& prefab = "0")
{
    return "\t<Object>\n\t\t<Name>" + name + "</Name>\n\t\t<PrefabID>" + prefab + "</PrefabID>\n\t\t<ID>" + id +
           "</ID>\n\t\t<ParentID>" + parent + "</ParentID>\n\t\t<Components>\n\t\t</Components>\n\t</Object>\n";
}
} // namespace

TEST_F(MalformedFiles, LoadWhatTheyCanAndLeaveTheLoadedObjectsAlone)
{
    // Three runs of 256 bytes, each byte made from its index and the run number.
    std::string binary;
    for (int round = 0; round < 3; ++round)
        for (int byte = 0; byte < 256; ++byte)
            binary.push_back(static_cast<char>(byte * 7 + round));
    std::string broken = tomb;
    // From the first object at or after offset 200, a tab is added after each line end that is
    // followed by a tab, so every later line is indented one step deeper.
    for (std::size_t at = broken.find("\t<Object>", 200); at != std::string::npos; at = broken.find("\n\t", at + 2))
        broken.insert(at + 1, "\t");
    // One object whose Components elements open ever deeper, up to 999 tabs, and are never closed.
    std::string deep = "<Objects>\n\t<Object>\n\t\t<Name>Deep</Name>\n\t\t<PrefabID>0</PrefabID>\n\t\t<ID>21</ID>\n";
    for (int depth = 2; depth < 1000; ++depth)
        deep += std::string(static_cast<std::size_t>(depth), '\t') + "<Components>\n";
    deep += "</Objects>\n";

    const struct
    {
        std::string name;
        std::string text;
        std::size_t loaded;
    } cases[] = {
        {"empty", "", 0},
        {"binary", binary, 0},
        {"truncated", tomb.substr(0, tomb.find("0, 45")), 0},
        {"broken indentation", broken, 1},
        {"wrong root", ReadText(Fixture("Assets/Prefabs/Crate_1001_Prefab.xml")), 0},
        {"closing lines only", "</Object>\n</Objects>\n", 0},
        {"deep nesting", deep, 1},
        {"own parent and a cycle",
         "<Objects>\n" + Object("Self", "11", "11") + Object("A", "12", "13") + Object("B", "13", "12") + "</Objects>\n",
         3},
        {"numbers out of range",
         "<Objects>\n" + Object("Huge", "99999999999999999999", "0") +
             Object("Huge Prefab", "14", "0", "18446744073709551616") + Object("Signed", "+15", "0") + "</Objects>\n",
         2},
    };
    for (const auto& [name, text, loaded] : cases)
        EXPECT_EQ(LoadEverywhere(text), loaded) << name;
}

// What a save killed half way or a full disk leaves would come back as the whole level at the next save; a
// file that is whole loads, whatever blanks a hand or another system's line ends put around its last line.
TEST_F(MalformedFiles, ALevelIsRefusedOnlyWhenItsRootIsNeverClosed)
{
    // body is the level without its closing root tag, the base for the good and cut endings.
    const std::size_t closing = tomb.rfind("</Objects>");
    const std::string body = tomb.substr(0, closing);
    std::string crlf;
    // Every line feed becomes CR LF.
    for (const char c : tomb)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string lfBlankLines, crlfBlankLines;
    for (int line = 0; line < 300; ++line)
        lfBlankLines += "\n";
    for (int line = 0; line < 130; ++line)
        crlfBlankLines += "\r\n";
    const struct
    {
        const char* ending;
        std::string text;
        bool whole;
    } cases[] = {
        {"as written", tomb, true},
        {"no final line end", body + "</Objects>", true},
        {"300 blank lines after", tomb + lfBlankLines, true},
        {"130 CR LF blank lines after", tomb + crlfBlankLines, true},
        {"CR LF throughout", crlf, true},
        {"lines of blanks after", tomb + "  \n\t\t\n \t \r\n", true},
        {"blank lines before", body + "\n\n  \r\n\t\n</Objects>\n", true},
        {"closing line indented by blanks", body + "  </Objects>\n", true},
        {"closing line indented by a tab", body + "\t</Objects>\n", true},
        {"blanks after the closing tag", body + "</Objects> \t\r\n", true},
        {"cut in a value", tomb.substr(0, tomb.find("0, 45")), false},
        {"cut after the last object", body, false},
        {"cut after the last object, blank lines after", body + lfBlankLines, false},
        {"cut in the closing tag", body + "</Obj", false},
        {"an object's closing tag last", body + "</Object>\n", false},
    };
    // The level is first loaded as written; its reports are the ones every whole variant must
    // give.
    const std::string path = WriteText("Assets/XML/Ending.xml", tomb);
    const Output asWritten = Captured([&] { factory.LoadLevelFile(path, true); });
    // The keeper and its child are not part of the level, so they are subtracted.
    const std::size_t tombObjects = factory.GetObjects().size() - 2;
    ClearLoaded();
    for (const auto& [ending, text, whole] : cases)
    {
        WriteText("Assets/XML/Ending.xml", text);
        bool loaded = false;
        const Output output = Captured([&] { loaded = factory.LoadLevelFile(path, true); });
        EXPECT_EQ(loaded, whole) << ending;
        // A refused file adds no objects at all, so the count stays at the keeper and its child.
        EXPECT_EQ(factory.GetObjects().size(), 2 + (whole ? tombObjects : 0)) << ending;
        if (whole)
            EXPECT_EQ(output.errors, asWritten.errors) << ending;
        else
            EXPECT_THAT(output.errors, HasSubstr(path + " - ends before its closing element, nothing loaded"))
                << ending;
        ExpectKeeperIntact();
        ClearLoaded();
    }
}

// Every file the factory reads and may write back is refused by name when it is cut short, as a level is: half a
// prefab would run in the game as the whole and then be saved over the file.
TEST_F(MalformedFiles, EveryKindOfFileCutShortIsRefusedByNameAndAPrefabRefusedIsNeverSavedOver)
{
    // The shipped assets are read from the source tree; each file is cut and written into the
    // test's own folder.
    const std::string shipped = std::string(NEKTARU_SOURCE_DIR) + "/Bin/Assets/";
    const std::string melee = "Prefabs/Melee_281475312254986_Prefab.xml";
    const std::string bomb = "Prefabs/PuzzleBomb_281475312254993_Prefab.xml";
    const std::string range = "Prefabs/Range Indicator_281475312254991_Prefab.xml";
    const auto half = [&](const std::string& file) {
        // The first half of the shipped file's text.
        const std::string text = ReadText(shipped + file);
        return text.substr(0, text.size() / 2);
    };
    const auto settingsCut = [&] {
        const std::string text = ReadText(shipped + "SceneSettings/TombLevel1Settings.xml");
        // Cut just before the ShadowHeightOffset element, so the root is never closed.
        return text.substr(0, text.find("\t<ShadowHeightOffset>"));
    };
    // A distinct ambient is set, so a settings file that loaded even in part would show up.
    graphics().SetWorldAmbient({0.5f, 0.25f, 0.125f});
    const std::size_t prefabs = factory.GetPrefabs().size();
    const struct
    {
        const char* kind;
        std::string file;
        std::string text;
        std::function<void(const std::string&)> load;
    } cases[] = {
        {"prefab", melee, half(melee), [&](const std::string& path) { factory.LoadPrefabFile(path); }},
        {"prefab", bomb, half(bomb), [&](const std::string& path) { factory.LoadPrefabFile(path); }},
        {"prefab", range, half(range), [&](const std::string& path) { factory.LoadPrefabFile(path); }},
        {"scene settings", "Assets/SceneSettings/CutSettings.xml", settingsCut(),
         [&](const std::string& path) { factory.LoadSceneSettings(path); }},
        {"UI layout", "Assets/UI/SplashHint.xml", half("UI/SplashHint.xml"),
         [&](const std::string& path) { factory.LoadLevelFile(path, false); }},
    };
    for (const auto& [kind, file, text, load] : cases)
    {
        const std::string path = WriteText(file, text);
        const Output output = Captured([&] { load(path); });
        EXPECT_THAT(output.errors, HasSubstr(path + " - ends before its closing element, nothing loaded")) << file;
        EXPECT_EQ(factory.GetPrefabs().size(), prefabs) << file;
        EXPECT_EQ(factory.GetObjects().size(), 2u) << file;
        EXPECT_EQ(graphics().GetWorldAmbient(), Vector3(0.5f, 0.25f, 0.125f)) << file;
        ExpectKeeperIntact();
    }

    // The editor's save writes every prefab: neither one of the same name and id nor one of the same id under
    // another name writes over or removes the file refused.
    factory.CreatePrefab(281475312254986, "Melee")->SetTag("Whole");
    factory.CreatePrefab(281475312254993, "Bomb Renamed");
    bool saved = true;
    // SavePrefabs returns false because a file it would write over was refused when it was loaded.
    const Output output = Captured([&] { saved = factory.SavePrefabs(Root() + "Prefabs/"); });
    EXPECT_FALSE(saved);
    EXPECT_THAT(output.errors, HasSubstr("Melee_281475312254986_Prefab.xml was refused when it was loaded"));
    for (const std::string& file : {melee, bomb, range})
        EXPECT_EQ(ReadText(Root() + file), half(file)) << file;
    // The renamed prefab is still written, under its own name.
    EXPECT_TRUE(std::filesystem::exists(Root() + "Prefabs/Bomb Renamed_281475312254993_Prefab.xml"));

    // Mended, a file is read again and saved as any other.
    WriteText(melee, ReadText(shipped + melee));
    // After reloading the mended file, the save goes through.
    Captured([&] { factory.LoadPrefabFile(Root() + melee, true); });
    Captured([&] { saved = factory.SavePrefabs(Root() + "Prefabs/"); });
    EXPECT_TRUE(saved);
}

TEST_F(MalformedFiles, ImpossibleHierarchiesAreRefusedLinkByLink)
{
    WriteText("Assets/XML/Loops.xml",
              "<Objects>\n" + Object("Self", "11", "11") + Object("A", "12", "13") + Object("B", "13", "12") +
                  "</Objects>\n");
    const Output output = LoadLevel("Loops");
    // Self cannot be its own parent. A is linked under B first, so B's link to A would make it a
    // child of its own descendant and is refused.
    EXPECT_THAT(output.errors, HasSubstr("cannot become a child of its own descendant"));
    EXPECT_EQ(Live("Self").GetParent(), nullptr);
    EXPECT_EQ(Live("A").GetParent(), &Live("B"));
    EXPECT_EQ(Live("B").GetParent(), nullptr);
    EXPECT_FALSE(Live("A").IsDescendant(&Live("A")));
}

namespace
{
// A tree as (name, id, the id of the parent it is linked to) per live object, in live order.
using Tree = std::vector<std::tuple<std::string, ObjectId, ObjectId>>;

// A factory in a scratch folder with idle systems but Graphics: big levels, without recording every message.
class BigLevels : public ::testing::Test
{
protected:
    BigLevels()
        : core([](SystemId id) -> std::unique_ptr<System> {
              if (id == SystemId::Graphics)
                  return std::make_unique<Graphics>(nullptr, 1280, 800);
              return std::make_unique<IdleSystem>(id);
          }),
          messaging(core.MessageReceivers()), factory(scratch.Folder())
    {
        // Makes the SceneSettings folder, which saving the level writes into.
        scratch.Write("Assets/SceneSettings/.keep", "");
    }

    std::string Load(const std::string& relative)
    {
        const std::string errors = Captured([&] { factory.LoadLevelFile(scratch.Folder() + relative, true); }).errors;
        // Delivers the load's queued messages before the next step.
        messaging.Update();
        return errors;
    }
    void Clear()
    {
        // Destroys everything, delivers the messages and flushes, so the next load starts empty.
        factory.DestroyAllObjects();
        messaging.Update();
        factory.FlushDestroyed();
    }
    Tree LinkedTree() const
    {
        Tree tree;
        for (const GameObject* object : factory.GetObjects())
            tree.emplace_back(object->GetName(), object->GetID(),
                              object->GetParent() ? object->GetParent()->GetID() : 0);
        return tree;
    }

    TempFolder scratch;
    Core core;
    MessagingSystem messaging;
    ObjectFactory factory;
};
} // namespace

TEST_F(BigLevels, AChainOfAHundredThousandObjectsLoadsLinksAndSavesBackTheSameTree)
{
    // Each object names the next as its parent, or each the one before: a recursive walk would run out of
    // stack. (How long either takes is the level-load benchmark's business.)
    const struct
    {
        ObjectId length;
        bool parentIsNext;
    } chains[] = {{100000, true}, {1000, false}};
    for (const auto& [length, parentIsNext] : chains)
    {
        std::string text = "<Objects>\n";
        Tree expected;
        for (ObjectId id = 1; id <= length; ++id)
        {
            // For length 3, parentIsNext gives (1,2), (2,3), (3,0); otherwise it gives (1,0),
            // (2,1), (3,2).
            const ObjectId parent = parentIsNext ? (id < length ? id + 1 : 0) : id - 1;
            const std::string name = "Link " + std::to_string(id);
            text += Object(name, std::to_string(id), std::to_string(parent));
            expected.emplace_back(name, id, parent);
        }
        scratch.Write("Assets/XML/Chain.xml", text + "</Objects>\n");
        EXPECT_EQ(Load("Assets/XML/Chain.xml"), "");
        const Tree loaded = LinkedTree();
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print a hundred thousand rows.
        EXPECT_TRUE(loaded == expected) << length;

        // Saving and loading the saved file must give the same tree as the first load.
        factory.SaveLevel(scratch.Folder() + "Assets/XML/Saved.xml");
        Clear();
        EXPECT_EQ(Load("Assets/XML/Saved.xml"), "");
        EXPECT_TRUE(LinkedTree() == loaded) << length;
        Clear();
    }
}

TEST_F(MalformedFiles, RandomDamageToALevelNeverHurtsTheLoadedObjects)
{
    // A fixed seed, so every run applies the same damage.
    std::mt19937 random(6);
    // Gives a number from 0 to size - 1; size must not be zero, which the break below ensures.
    const auto pick = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
    for (int round = 0; round < 300; ++round)
    {
        std::string text = tomb;
        for (int damage = 0; damage < 4; ++damage)
        {
            const std::size_t at = pick(text.size());
            // The line around at. For "ab\ncd" with at = 4: lineStart is 3, and with no newline
            // after, lineEnd is min(npos, 4) + 1 = 5, the end of the text.
            const std::size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            const std::size_t lineEnd = std::min(text.find('\n', at), text.size() - 1) + 1;
            // The five kinds of damage, in order: delete the line, duplicate it, indent it,
            // overwrite one byte, cut the text at at.
            switch (pick(5))
            {
            case 0:
                text.erase(lineStart, lineEnd - lineStart);
                break;
            case 1:
                text.insert(lineStart, text.substr(lineStart, lineEnd - lineStart));
                break;
            case 2:
                text.insert(lineStart, 1, '\t');
                break;
            case 3:
                text[at] = static_cast<char>(pick(256));
                break;
            default:
                text.resize(at);
                break;
            }
            // Stops once the text is empty, since pick(0) would have no number to give.
            if (text.empty())
                break;
        }
        LoadEverywhere(text);
        // Stops at the first failing round and prints its text, so that damage can be looked at.
        if (HasFailure())
        {
            ADD_FAILURE() << "after damage round " << round << ":\n" << text;
            return;
        }
    }
}

// The levels, prefabs and layouts are saved back byte for byte with the script library in shippedcontent_test.
TEST_F(PrefabFiles, TheShippedSplashLevelLoadsCleanlyAndEveryLevelsSettingsSaveBackUnchanged)
{
    const std::string assets = std::string(NEKTARU_SOURCE_DIR) + "/Bin/Assets/";
    const Output output = Captured([&] {
        LoadPrefabs(assets + "Prefabs");
        // Loads the shipped splash level with registering, then its settings.
        factory.LoadLevelFile(assets + "XML/SplashCalvorn.xml", true);
        factory.LoadSceneSettings(assets + "SceneSettings/SplashCalvornSettings.xml");
    });
    EXPECT_EQ(output.errors, "");
    ASSERT_NE(factory.FindObject("SplashScreen"), nullptr);
    const GameObject& logo = *factory.FindObject("CalvornLogo");
    EXPECT_EQ(logo.GetParent(), factory.FindObject("SplashScreen"));
    EXPECT_EQ(logo.GetPrefabID(), factory.FindPrefab("CalvornLogo")->GetID());
    EXPECT_EQ(TransformOf(logo).GetScale(), Vector3(4.0f, 2.0f, 1.0f));

    // Makes the SceneSettings folder that SaveLevel writes the settings into.
    WriteText("Assets/SceneSettings/.keep", "");
    // Saving SplashCalvorn.xml writes SplashCalvornSettings.xml, which must equal the shipped
    // file.
    Captured([&] { factory.SaveLevel(Root() + "SplashCalvorn.xml"); });
    EXPECT_EQ(ReadText(Root() + "Assets/SceneSettings/SplashCalvornSettings.xml"),
              ReadText(assets + "SceneSettings/SplashCalvornSettings.xml"));

    // Every level's settings, as the editor's save writes them after loading the level.
    for (const std::string& settings : ListFolderFiles(assets + "SceneSettings"))
    {
        // Each shipped settings file must load without errors and save back byte for byte.
        const Output loading = Captured([&] { factory.LoadSceneSettings(settings); });
        EXPECT_EQ(loading.errors, "") << settings;
        const std::string saved = Root() + "Assets/SceneSettings/Saved.xml";
        EXPECT_TRUE(factory.SaveSceneSettings(saved));
        EXPECT_EQ(ReadText(saved), ReadText(settings)) << settings;
    }
}

TEST_F(PrefabFiles, TheSplashLevelNamesWhatItDraws)
{
    const std::string assets = std::string(NEKTARU_SOURCE_DIR) + "/Bin/Assets/";
    Captured([&] {
        LoadPrefabs(assets + "Prefabs");
        factory.LoadLevelFile(assets + "XML/SplashCalvorn.xml", true);
    });
    EXPECT_NE(factory.FindObject("Main Camera")->GetCamera(), nullptr);
    const LightInterface* light = factory.FindObject("Directional Light")->GetLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetType(), 0u);
    const GameObject& logo = *factory.FindObject("CalvornLogo");
    EXPECT_EQ(logo.GetMeshFilter()->GetMeshName(), "CalvornLogo");
    // The mesh and material names come from the shipped files.
    EXPECT_EQ(logo.GetMeshRenderer()->GetMaterialName(0), "CalvornLogo");
    const GameObject& canvas = *factory.FindObject("SplashCanvas");
    const GameObject& fade = *factory.FindObject("Fade");
    // Fade is an interface object: a rect transform instead of a transform, with an image drawn
    // through the splash canvas.
    EXPECT_EQ(fade.GetTransform(), nullptr);
    EXPECT_NE(fade.GetRectTransform(), nullptr);
    EXPECT_NE(fade.GetImage(), nullptr);
    EXPECT_EQ(fade.GetComponent<CanvasRenderer>()->GetCanvas(), canvas.GetComponent<Canvas>());
}

TEST_F(PrefabFiles, TheShippedUILayoutLoadsIntoAScene)
{
    // As the editor's Load Canvas does: into the current scene, without registering.
    const std::string assets = std::string(NEKTARU_SOURCE_DIR) + "/Bin/Assets/";
    const Output output = Captured([&] { factory.LoadLevelFile(assets + "UI/SplashHint.xml", false); });
    EXPECT_EQ(output.errors, "");
    const GameObject* canvas = factory.FindObject("SplashHint");
    const GameObject* panel = factory.FindObject("SplashHintPanel");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), canvas);
    EXPECT_NE(panel->GetImage(), nullptr);
    // The panel's renderer is linked to the canvas of its parent object.
    EXPECT_EQ(panel->GetComponent<CanvasRenderer>()->GetCanvas(), canvas->GetComponent<Canvas>());
}

TEST_F(LevelFiles, TheTestRunGetsThroughBrokenPrefabAndLevelFiles)
{
    std::string binary;
    // 512 bytes, each made from its index.
    for (int byte = 0; byte < 512; ++byte)
        binary.push_back(static_cast<char>(byte * 13));
    const std::string tomb = ReadText(Fixture("Assets/XML/Tomb.xml"));
    // Empty, binary and half-written files go into both the prefab and the level folders.
    for (const char* folder : {"Assets/Prefabs/", "Assets/XML/"})
    {
        WriteText(std::string(folder) + "Empty.xml", "");
        WriteText(std::string(folder) + "Binary.xml", binary);
        WriteText(std::string(folder) + "Truncated.xml", tomb.substr(0, tomb.size() / 2));
    }
    WriteText("work/.testrun", "");
    WriteText("work/.gameplaymode", "");

    // The run must finish with an OK status. Its log names each broken file it loaded, and no
    // object is left live afterwards.
    const Output output = Captured([&] { RunTestHarness(core, {Root() + "work/", Root(), FactoryContent(factory)}); });
    EXPECT_EQ(ReadText(Root() + "work/.okay_play"), "RAN STATUS : OK\n");
    const std::string log = ReadText(Root() + "work/.log_play");
    EXPECT_THAT(log, HasSubstr("LOADING XML : Truncated.xml"));
    EXPECT_THAT(log, HasSubstr("LOADING PREFAB : Binary.xml"));
    EXPECT_TRUE(factory.GetObjects().empty());
}
