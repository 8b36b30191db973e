/*
 * Checks the reflected property tables of the script classes against a hand-written list: each
 * table's class name and hash, the link to the base table in entry 0, the names, order and hidden
 * flags of its own entries, and what WriteXml writes from them. Further tests pin the hashed name
 * lookup with its probing and wrap, and reading and writing values through a table. They also
 * check the read-only dummy of the base table, reached directly or through a link, AICharacter's
 * own table, and the byte offsets of the base fields.
 */
#include "aicharacter.h"
#include "allscripts.h"

#include "xmltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace property;

// Builds a script through CreateScript with no owner and takes ownership of it, so the table test
// can make one of each class.
template <class T>
std::unique_ptr<MonoBehaviorInterface> Make()
{
    return std::unique_ptr<MonoBehaviorInterface>(CreateScript<T>(nullptr));
}

// One expected row: how to make the class, its name and its own properties in table order.
struct Described
{
    std::function<std::unique_ptr<MonoBehaviorInterface>()> make;
    const char* className;
    // Inspector name and saved key of each property, in saved order; what a reload keeps unseen is hidden.
    struct Property
    {
        const char* name;
        const char* key;
        // False by default: most entries are plain inspector values that are always saved.
        bool hidden = false;
    };
    std::vector<Property> properties;
};

// What every scripted sequence keeps across a reload.
constexpr Described::Property kSequence[] = {
    {"started", "Started", true}, {"time", "Time", true}, {"armed", "Armed", true}, {"distance", "Distance", true}};

// What both bombs keep across a reload: nothing else of theirs is saved.
const std::vector<Described::Property> kBombFuse = {{"armed", "Armed", true},
                                                    {"fuseTimer", "FuseTimer", true},
                                                    {"nextTick", "NextTick", true},
                                                    {"flashTimer", "FlashTimer", true}};

// Built once on first call. The 22 rows hold 78 properties between them, and the table test checks
// both totals, so a new class or property needs a row here and both counts raised.
const std::vector<Described>& AllDescribed()
{
    static const std::vector<Described> all = {
        {Make<TestMono>, "TestMono", {{"x", "x"}, {"y", "y"}, {"z", "z"}, {"a", "a"}, {"b", "b"}}},
        {Make<Turret>, "Turret", {{"range", "Range"}, {"timeBetweenShots", "TimeBetweenShots"}}},
        {Make<TurretFollowing>, "TurretFollowing", {{"range", "Range"}, {"timeBetweenShots", "TimeBetweenShots"}}},
        {Make<ChargingEnemy>,
         "ChargingEnemy",
         {{"chargingDist_", "ChargingDistance"},
          {"chargingSpeed_", "ChargingSpeed"},
          {"maxTimer", "MaxTimer"},
          {"timeTillRespawn_", "TimeTillRespawn"}}},
        {Make<BridgeScript>, "BridgeScript", {{"switchCount_", "SwitchCount"}}},
        {Make<BreakableObject>, "BreakableObject", {{"hits", "HitsToBreak"}}},
        {Make<CrumblingFloor>,
         "CrumblingFloor",
         {{"timer", "Timer"}, {"rewind", "Rewind"}, {"rewindTime", "TimeToRewind"}}},
        {Make<TargetSwitch>, "TargetSwitch", {{"bridgeName_", "BridgeName"}}},
        {Make<DestroyAfterSeconds>, "DestroyAfterSeconds", {{"timer", "Timer"}}},
        {Make<BossSwitch>,
         "BossSwitch",
         {{"healthMax_", "Health"},
          {"health", "HealthLeft", true},
          {"shieldDown", "ShieldDown", true},
          {"lastShieldDown", "LastShieldDown", true},
          {"shieldTimer", "ShieldTimer", true}}},
        {Make<PuzzleBomb>, "PuzzleBomb", kBombFuse},
        {Make<PuzzleBombTutorial>, "PuzzleBombTutorial", kBombFuse},
        {Make<BossBehaviour>,
         "BossBehaviour",
         {{"range_", "Range"}, {"timeBetweenShots_", "TimeBetweenShots"}, {"chargeUpTime_", "ChargeUpTime"}}},
        {Make<SplashScreen>, "SplashScreen", {{"nextLevel", "NextLevel"}}},
        {Make<MainMenuVisuals>, "MainMenuVisuals", {{"speed", "ScrollSpeed"}}},
        {Make<CreditsRolling>, "CreditsRolling", {{"speed", "Speed"}}},
        {Make<Cutscene2D>, "Cutscene2D", {{"cutscene", "Cutscene"}, {"nextLevel", "NextLevel"}}},
        {Make<CutsceneCamera>,
         "CutsceneCamera",
         {{"transitionIn", "TransitionIn"},
          {"transitionOut", "TransitionOut"},
          {"cutsceneTime", "CutsceneTime"},
          {"nextCamera", "NextCamera"},
          {"subtitleName", "SubtitleName"},
          {"audioName", "AudioName"},
          {"panning", "Panning"},
          {"panSpeed", "PanSpeed"},
          {"panDirection", "PanDirection"},
          {"shake", "Shake"},
          {"shakeAmount", "ShakeAmount"},
          {"active", "Active", true},
          {"ending", "Ending", true},
          {"endTimer", "EndTimer", true}}},
        {Make<CutsceneTrigger>,
         "CutsceneTrigger",
         {{"cameraName", "CameraName"}, {"triggered", "Triggered", true}, {"timer", "Timer", true}}},
        {Make<Cutscene_L1S3>,
         "Cutscene_L1S3",
         {{"setName", "Set"},
          {"coffinName", "Coffin"},
          {"flashName", "Flash"},
          kSequence[0],
          kSequence[1],
          kSequence[2],
          kSequence[3]}},
        {Make<Cutscene_L2S3>,
         "Cutscene_L2S3",
         {{"setName", "Set"}, {"flashName", "Flash"}, kSequence[0], kSequence[1], kSequence[2], kSequence[3]}},
        {Make<Cutscene_Final>,
         "Cutscene_Final",
         {{"setName", "Set"},
          {"coffinName", "Coffin"},
          {"sourceName", "Source"},
          kSequence[0],
          kSequence[1],
          kSequence[2],
          kSequence[3]}},
    };
    return all;
}

// For every row: the table names the class, its hash is PropertyNameHash of that name, and each
// listed property appears in order with its hidden flag and is found by name.
TEST(ScriptTables, EveryDescribedClassListsItsPropertiesAfterTheLink)
{
    std::size_t properties = 0;
    for (const Described& described : AllDescribed())
    {
        const auto script = described.make();
        const table& own = script->GetPropertyTable();
        SCOPED_TRACE(described.className);
        EXPECT_STREQ(own.className, described.className);
        EXPECT_EQ(own.classHash, PropertyNameHash(described.className));
        // One more than the listed properties, because entry 0 is the link to
        // MonoBehaviorInterface's table.
        ASSERT_EQ(own.count, described.properties.size() + 1);
        EXPECT_STREQ(own.entries[0].info.name, "MonoBehaviorInterface");
        EXPECT_EQ(own.entries[0].kind, PropertyKind::Table);
        for (std::size_t n = 0; n < described.properties.size(); ++n)
        {
            const PropertyEntry& entry = own.entries[n + 1];
            EXPECT_STREQ(entry.info.name, described.properties[n].name);
            // Only the low four bits of the flags are compared: exactly kHidden for a hidden
            // property and zero otherwise.
            EXPECT_EQ(FlagsOf(entry, script.get()) & 0xF, described.properties[n].hidden ? flags::kHidden : 0u);
            // Looking an entry up by its own name must give back that very entry, not a copy or
            // another slot.
            EXPECT_EQ(Find(own, entry.info.name), &entry);
        }
        // The saved keys, in the same order, as WriteXml writes them; a class that saves nothing but what a
        // reload keeps writes, as constructed, the name leaf of a script without properties.
        const bool keepsOnly = std::ranges::all_of(described.properties, &Described::Property::hidden);
        // Numbers the Monos elements. Only the bare form uses it, taking it from 0 to 1; the full
        // form leaves it at 0.
        int counter = 0;
        const std::string written =
            XmlText().Written([&](XMLWriter& writer) { script->WriteXml(writer, counter, described.className); });
        if (keepsOnly)
        {
            EXPECT_EQ(written, std::string("<Monos0>") + described.className + "</Monos0>\n");
            EXPECT_EQ(counter, 1);
            properties += described.properties.size();
            continue;
        }
        EXPECT_EQ(counter, 0);
        std::string expected = std::string("<") + described.className + ">\n";
        std::size_t at = 0;
        for (const Described::Property& property : described.properties)
        {
            // What a reload keeps is written only once it differs from its construction value.
            if (property.hidden)
            {
                EXPECT_EQ(written.find(std::string("\t<") + property.key + ">"), std::string::npos) << property.key;
                continue;
            }
            // Searching from the previous match forces the keys into the listed order; a hidden
            // key never moves the search point.
            at = written.find(std::string("\t<") + property.key + ">", at);
            EXPECT_NE(at, std::string::npos) << property.key << " in\n" << written;
        }
        EXPECT_TRUE(written.starts_with(expected)) << written;
        EXPECT_TRUE(written.ends_with(std::string("</") + described.className + ">\n")) << written;
        properties += described.properties.size();
    }
    // 22 rows and 78 properties in all, so a row or property dropped from the list shows here.
    EXPECT_EQ(AllDescribed().size(), 22u);
    EXPECT_EQ(properties, 78u);
}

TEST(ScriptTables, LookupProbesPastTakenSlotsAndWraps)
{
    ChargingEnemy charging;
    CrumblingFloor crumbling;
    Turret turret;
    struct Case
    {
        const table& described;
        const char* name;
        int entry; // -1: absent
    };
    // Each case gives the entry index Find must return, or -1 for null. Saved keys such as
    // ChargingSpeed and Timer are not names and are not found. "dummy" lives only in the base
    // table, and Find does not go through the link to reach it. The empty name finds nothing.
    const Case cases[] = {
        // Its home slot 19 holds the link: it wraps to slot 0.
        {charging.GetPropertyTable(), "chargingSpeed_", 2},
        {charging.GetPropertyTable(), "timeTillRespawn_", 4},
        {charging.GetPropertyTable(), "MonoBehaviorInterface", 0},
        {charging.GetPropertyTable(), "ChargingSpeed", -1},
        // Shares its home slot with the link.
        {crumbling.GetPropertyTable(), "timer", 1},
        {crumbling.GetPropertyTable(), "rewindTime", 3},
        {crumbling.GetPropertyTable(), "Timer", -1},
        {turret.GetPropertyTable(), "dummy", -1},
        {turret.GetPropertyTable(), "", -1},
    };
    for (const Case& c : cases)
    {
        const PropertyEntry* found = Find(c.described, c.name);
        EXPECT_EQ(found, c.entry < 0 ? nullptr : &c.described.entries[c.entry]) << c.described.className << " " << c.name;
    }
    // These pin the slots themselves, not just what Find returns, so a change in the hash or the
    // probe order shows here.
    const table& chargingTable = charging.GetPropertyTable();
    EXPECT_STREQ(chargingTable.index[19].entry->info.name, "MonoBehaviorInterface");
    EXPECT_STREQ(chargingTable.index[0].entry->info.name, "chargingSpeed_");
    const table& crumblingTable = crumbling.GetPropertyTable();
    // timer and the link share a home slot modulo 16, and timer is expected in slot 8.
    EXPECT_EQ(PropertyNameHash("timer") % 16, PropertyNameHash("MonoBehaviorInterface") % 16);
    EXPECT_STREQ(crumblingTable.index[8].entry->info.name, "timer");
}

// WriteProperty returns true and sets the member through the table. ReadProperty gives an optional
// variant holding the member's current value, here a float. Strings and Vector3 go through the
// same calls on CutsceneCamera.
TEST(ScriptTables, ValuesAreReadAndWrittenThroughTheTable)
{
    Turret turret;
    const table& own = turret.GetPropertyTable();
    EXPECT_TRUE(WriteProperty(own, AddressOf(turret), "timeBetweenShots", 2.5f));
    EXPECT_EQ(turret.timeBetweenShots, 2.5f);
    turret.range = 12.0f;
    EXPECT_EQ(std::get<float>(*ReadProperty(own, AddressOf(turret), "range")), 12.0f);

    CutsceneCamera camera;
    EXPECT_TRUE(WriteProperty(camera.GetPropertyTable(), AddressOf(camera), "nextCamera", std::string("Cam2")));
    EXPECT_TRUE(WriteProperty(camera.GetPropertyTable(), AddressOf(camera), "panDirection", Vector3(0, 1, 0)));
    EXPECT_EQ(camera.nextCamera, "Cam2");
    EXPECT_EQ(camera.panDirection, Vector3(0, 1, 0));
}

TEST(ScriptTables, DummyIsReadOnlyEverywhere)
{
    // A script without properties answers with the base table.
    Heart heart;
    const table& base = heart.GetPropertyTable();
    // The very same static table object.
    EXPECT_EQ(&base, &MonoBehaviorInterface::StaticPropertyTable());
    EXPECT_STREQ(base.className, "MonoBehaviorInterface");
    ASSERT_EQ(base.count, 1u);
    // The base's single entry, dummy, carries only the read-only flag in its low four bits.
    EXPECT_EQ(FlagsOf(base.entries[0], &heart) & 0xF, flags::kReadOnly);
    EXPECT_EQ(std::get<int>(*ReadProperty(base, AddressOf(heart), "dummy")), 0);
    // The write is refused and the field keeps 0.
    EXPECT_FALSE(WriteProperty(base, AddressOf(heart), "dummy", 5));
    EXPECT_EQ(heart.dummy, 0);

    // A described class reaches it through its link, on its own base part.
    Turret turret;
    // OpenTable on entry 0 follows the link: it gives the base table and the address of the
    // turret's MonoBehaviorInterface part. Through them dummy reads 3 but can't be written.
    const NestedTable link = OpenTable(turret.GetPropertyTable().entries[0], AddressOf(turret));
    ASSERT_TRUE(link.valid);
    EXPECT_EQ(link.nested, &base);
    EXPECT_EQ(link.object, static_cast<MonoBehaviorInterface*>(&turret));
    turret.dummy = 3;
    EXPECT_EQ(std::get<int>(*ReadProperty(*link.nested, link.object, "dummy")), 3);
    EXPECT_FALSE(WriteProperty(*link.nested, link.object, "dummy", 5));
    EXPECT_EQ(turret.dummy, 3);
}

TEST(ScriptTables, AICharacterHidesDummy2)
{
    // AICharacter's own table holds only dummy2, an int flagged carried and hidden; FlagsOf is
    // asked with no object here. The state names are checked at their first, eighth and fourteenth
    // entries.
    const table& own = AICharacter::StaticPropertyTable();
    EXPECT_STREQ(own.className, "AICharacter");
    ASSERT_EQ(own.count, 1u);
    EXPECT_STREQ(own.entries[0].info.name, "dummy2");
    EXPECT_EQ(own.entries[0].kind, PropertyKind::Int);
    EXPECT_EQ(FlagsOf(own.entries[0], nullptr) & 0xF, flags::kCarried | flags::kHidden);
    EXPECT_STREQ(kAIStateNames[0], "None");
    EXPECT_STREQ(kAIStateNames[7], "OnHit");
    EXPECT_STREQ(kAIStateNames[13], "Spawn");
}

TEST(ScriptTables, BaseFieldsFollowTheVirtualTablePointer)
{
    // Tools outside the library read them at these places.
    Turret turret;
    // Offsets from the object's start: owner at 8 after the virtual table pointer, state at 16 and
    // dummy at 20. Moving or resizing a base field breaks these.
    const char* start = reinterpret_cast<const char*>(&turret);
    EXPECT_EQ(reinterpret_cast<const char*>(&turret.owner) - start, 8);
    EXPECT_EQ(reinterpret_cast<const char*>(&turret.state) - start, 16);
    EXPECT_EQ(reinterpret_cast<const char*>(&turret.dummy) - start, 20);
}
} // namespace
