/*
 * Checks MonoBehaviorDLL, the component that holds an object's scripts: its registration, how it
 * writes and reads its script list as XML, comparison and cloning, lookup and erasure, and the
 * process-wide list of holders. Holders come from the ScriptWorld fixture and go round-trip
 * through world.Written and the fixture's Read, which parses text and passes its root to
 * Deserialize. Disable clears the enabled flag through that same read path.
 */
#include "monobehavior.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "c_transform.h"
#include "componentregistry.h"
#include "scriptworld.h"

using testing::ElementsAre;

namespace
{
class MonoBehaviorTest : public testing::Test
{
protected:
    void Read(MonoBehaviorDLL& holder, const std::string& text) const
    {
        const auto reader = world.xml.Parsed(text);
        holder.Deserialize(*reader->GetRoot());
    }
    // As a file does it: no "DisableComponent" is sent.
    void Disable(MonoBehaviorDLL& holder) const
    {
        Read(holder, "<MonoBehavior>\n\t<Enabled>false</Enabled>\n</MonoBehavior>\n");
    }

    ScriptWorld world;
};

TEST_F(MonoBehaviorTest, IsTheRegisteredMonoBehaviorElement)
{
    // Creates the component through the registry, keyed by its element name.
    const auto created = ComponentCreators().at("MonoBehavior")();
    ASSERT_NE(dynamic_cast<MonoBehaviorDLL*>(created.get()), nullptr);
    EXPECT_EQ(created->GetKind(), CompEnum::MonoBehavior);
    EXPECT_EQ(created->GetName(), "MonoBehaviorDLL");
    EXPECT_EQ(created->GetElementName(), "MonoBehavior");
    // A freshly created holder starts enabled.
    EXPECT_TRUE(created->IsEnabled());
}

TEST_F(MonoBehaviorTest, WritesLeavesForPlainScriptsAndNamesAndElementsForScriptsWithProperties)
{
    GameObject& prefab = world.Object("Prefab", {"Alpha", "Props", "Remover"});
    const auto cloned = ScriptWorld::Holder(prefab).Clone();
    auto& holder = dynamic_cast<MonoBehaviorDLL&>(*cloned);
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Alpha", "Props", "Remover"));
    EXPECT_EQ(holder.GetScript("Alpha"), nullptr) << "a clone holds names only";

    // SetProps sets Hits to 7 and Label to "kept"; the Speed of 2.5 that is written is not set by
    // this test.
    holder.SetScript("Props", world.logic->FindScript("Props"));
    world.SetProps(*holder.FindExact("Props"), "7", "kept");
    holder.SetScript("Alpha", world.logic->FindScript("Alpha"));
    // Scripts with no properties become numbered MonosN leaves, and the numbering counts only
    // those scripts: Alpha is 0 and Remover is 1. Props becomes an element named after it, holding
    // its properties, and keeps its place between them.
    EXPECT_EQ(world.Written(holder), "<MonoBehavior>\n"
                               "\t<Enabled>true</Enabled>\n"
                               "\t<Monos>\n"
                               "\t\t<Monos0>Alpha</Monos0>\n"
                               "\t\t<Props>\n"
                               "\t\t\t<Hits>7</Hits>\n"
                               "\t\t\t<Speed>2.5</Speed>\n"
                               "\t\t\t<Label>kept</Label>\n"
                               "\t\t</Props>\n"
                               "\t\t<Monos1>Remover</Monos1>\n"
                               "\t</Monos>\n"
                               "</MonoBehavior>\n");
}

TEST_F(MonoBehaviorTest, ReadsBackWhatItWroteWithTheOwnerSetAndEveryScriptCreated)
{
    GameObject& source = world.Object("Source", {"Alpha", "Props"});
    world.SetProps(*ScriptWorld::Holder(source).FindExact("Props"), "7", "kept");
    Disable(ScriptWorld::Holder(source));
    // The text comes from a disabled holder with Props set, and it is read into a fresh holder on
    // another object.
    const std::string text = world.Written(ScriptWorld::Holder(source));

    GameObject& target = world.objects->Live("Target", 99);
    auto& holder = dynamic_cast<MonoBehaviorDLL&>(*target.AddComponent("MonoBehavior"));
    Read(holder, text);
    EXPECT_FALSE(holder.IsEnabled());
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Alpha", "Props"));
    for (const char* name : {"Alpha", "Props"})
    {
        // Each script that is read is owned by the target object and left in the Created state.
        EXPECT_EQ(holder.FindExact(name)->owner, &target);
        EXPECT_EQ(holder.FindExact(name)->state, ScriptState::Created);
    }
    // Writing the holder again reproduces the text exactly.
    EXPECT_EQ(world.Written(holder), text);
}

TEST_F(MonoBehaviorTest, ANameTwiceInAFileKeepsTheFirstInstanceAndMissingScriptsAreDropped)
{
    MonoBehaviorDLL holder;
    testing::internal::CaptureStdout();
    Read(holder, "<MonoBehavior>\n"
                 "\t<Monos>\n"
                 "\t\t<Monos0>Alpha</Monos0>\n"
                 "\t\t<Props>\n\t\t\t<Hits>3</Hits>\n\t\t</Props>\n"
                 "\t\t<Monos1>Alpha</Monos1>\n"
                 "\t\t<Monos2>Turret</Monos2>\n"
                 "\t\t<Props>\n\t\t\t<Label>second</Label>\n\t\t</Props>\n"
                 "\t</Monos>\n"
                 "</MonoBehavior>\n");
    // Only Turret is reported; the second Alpha is dropped without a report.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't find script 'Turret'\n");
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Alpha", "Props"));
    const std::string written = world.Written(holder);
    // Both Props elements feed the single Props script: Hits 3 comes from the first and Label
    // "second" from the last.
    EXPECT_NE(written.find("<Hits>3</Hits>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Label>second</Label>"), std::string::npos) << written;
}

TEST_F(MonoBehaviorTest, AgainstItsPrefabWritesOnlyADifferentFlagAndAnyScripts)
{
    MonoBehaviorDLL prefab;
    MonoBehaviorDLL empty;
    // Compared with a default prefab, an enabled empty holder writes no children. The Enabled flag
    // appears only once it differs.
    EXPECT_EQ(world.Written(empty, &prefab), "<MonoBehavior>\n</MonoBehavior>\n");
    Disable(empty);
    EXPECT_EQ(world.Written(empty, &prefab), "<MonoBehavior>\n\t<Enabled>false</Enabled>\n</MonoBehavior>\n");
}

TEST_F(MonoBehaviorTest, ComparesTheSetsOfNamesAndClonesKeepTheFlag)
{
    GameObject& first = world.Object("First", {"Alpha", "Beta"});
    GameObject& second = world.Object("Second", {"Beta"});
    MonoBehaviorDLL& one = ScriptWorld::Holder(first);
    MonoBehaviorDLL& other = ScriptWorld::Holder(second);
    // Compare works on the sets of names: {Alpha, Beta} against {Beta} is false, and after Alpha
    // is added to the second holder they match.
    EXPECT_FALSE(one.Compare(other));
    other.SetScript("Alpha", world.logic->FindScript("Alpha"));
    EXPECT_TRUE(one.Compare(other));

    Disable(one);
    const auto clone = one.Clone();
    EXPECT_TRUE(clone->Compare(one)) << "pending names count as names";
    EXPECT_FALSE(clone->IsEnabled());

    Transform transform;
    testing::internal::CaptureStderr();
    // Comparing with another kind of component returns false and writes a report to stderr.
    EXPECT_FALSE(one.Compare(transform));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("MonoBehaviorDLL compare function kena nullptr"),
              std::string::npos);
}

TEST_F(MonoBehaviorTest, FindsScriptsByPartOfTheirNameAndErasesWithoutOnDestroy)
{
    GameObject& object = world.Object("Object", {"Alpha", "Props"});
    MonoBehaviorDLL& holder = ScriptWorld::Holder(object);
    // GetScript matches on part of a name, so "lph" finds Alpha. The object's own GetScript gives
    // the same result.
    EXPECT_EQ(holder.GetScript("lph"), holder.FindExact("Alpha"));
    EXPECT_EQ(object.GetScript("rop"), holder.FindExact("Props"));
    EXPECT_EQ(holder.GetScript("Turret"), nullptr);

    // Alpha is marked Running, yet EraseScript removes it without any OnDestroy in the log.
    holder.FindExact("Alpha")->state = ScriptState::Running;
    holder.EraseScript("Alpha");
    EXPECT_THAT(holder.GetAttachedScriptNames(), ElementsAre("Props"));
    EXPECT_TRUE(world.TakeLog().empty());
}

// A reload writes every holder's scripts and reads them back in the order of this list, and an unload takes out
// one holder at a time among many.
TEST(MonoBehaviorHolders, AreListedOldestFirstAndOneThatGoesLeavesTheOthersInOrder)
{
    std::vector<std::unique_ptr<MonoBehaviorDLL>> made(4);
    for (auto& holder : made)
        holder = std::make_unique<MonoBehaviorDLL>();
    // Takes the last count entries, because the list spans every holder alive and not only these
    // four.
    const auto newest = [](std::size_t count) {
        const std::vector<MonoBehaviorDLL*> all = MonoBehaviorDLL::AllHolders().Objects();
        return std::vector<MonoBehaviorDLL*>(all.end() - static_cast<std::ptrdiff_t>(count), all.end());
    };
    ASSERT_THAT(newest(4), ElementsAre(made[0].get(), made[1].get(), made[2].get(), made[3].get()));

    // Destroying made[1] drops it from the list, and the new holder goes to the end, leaving 0, 2,
    // 3, 4 in order.
    made[1].reset();
    made.push_back(std::make_unique<MonoBehaviorDLL>());
    EXPECT_THAT(newest(4), ElementsAre(made[0].get(), made[2].get(), made[3].get(), made[4].get()));
}
}
