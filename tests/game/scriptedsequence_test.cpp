// The hand-timed sequences: their timelines, the one-shot steps and the skips on confirm.
#include "assertion.h"
#include "fakeworld.h"
#include "xmltext.h"

#include <cmath>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;

namespace
{
// Key code of the confirm press; every skip in these tests is a press of it.
constexpr std::uint16_t kEnter = 13;

// Fixture shared by the level one and level two tests and, through FinalSequenceTest, by the final
// one: a player, the set-piece figure with its animator and renderer, the coffin, a flash light
// and the trigger volume that carries the sequence.
class ScriptedSequenceTest : public ::testing::Test
{
protected:
    // The tests later compare against the positions set here: the figure starts at y 2, and the
    // bob, the sink and startPosition are measured from it; the coffin's (3, 1, 4) is where the
    // burst must appear. The Green Burst prefab carries a DestroyAfterSeconds, so each burst made
    // is removed on its own timer.
    ScriptedSequenceTest()
    {
        player.active = false;
        set.Place({0.0f, 2.0f, 0.0f});
        coffin.Place({3.0f, 1.0f, 4.0f});
        world.Attach<DestroyAfterSeconds>(world.Prefab("Green Burst"));
    }

    // Steps the world once before the player enters the volume; the entry is what starts the
    // sequence, which reads started as true right after. Returns the same sequence.
    template <class Sequence>
    Sequence& Begin(Sequence& sequence)
    {
        world.Step();
        world.TriggerEnter(volume, player, {});
        return sequence;
    }
    // Made over the whole run: each goes 3 s after it came.
    long BurstsMade() const { return std::ranges::count(world.factory.instantiated, "Green Burst"); }
    // Only bursts still alive, so this drops back after their 3 s while BurstsMade keeps counting.
    std::vector<FakeObject*> Bursts() const { return world.factory.LiveNamed("Green Burst"); }

    // Declared first because every member below is initialized from it, and members are
    // initialized in declaration order.
    FakeWorld world;
    FakeObject& player = world.Object("Player");
    PlayerStats& stats = world.Attach<PlayerStats>(player);
    FakeObject& set = world.Object("Figure");
    FakeAnimator& animator = set.Add<FakeAnimator>();
    FakeMeshRenderer& renderer = set.Add<FakeMeshRenderer>();
    FakeObject& coffin = world.Object("Sarcophagus");
    FakeObject& flash = world.Object("FlashLight");
    FakeLight& light = flash.Add<FakeLight>();
    FakeObject& volume = world.Object("SequenceVolume");
};

// Level one end to end: the bob, a first press that jumps the clock and starts the flash, a second
// that hides the coffin and makes the burst, then the light dying and a 50-unit retreat that ends
// by destroying the volume.
TEST_F(ScriptedSequenceTest, LevelOneBobsFlashesBurstsAtTheCoffinAndRetreatsFiftyUnits)
{
    auto& sequence = world.Attach<Cutscene_L1S3>(volume);
    sequence.setName = "Figure";
    sequence.coffinName = "Sarcophagus";
    sequence.flashName = "FlashLight";
    Begin(sequence);
    EXPECT_TRUE(sequence.started);
    // The player stays invulnerable for the whole run; the end of the test checks it is given back
    // once the volume is gone.
    EXPECT_TRUE(stats.invulnerable);
    // The bob is the integral of cos: up by about sin(t).
    world.Steps(90);
    // The test expects 90 frames to reach 1.5 s, so y should be 2 + sin(1.5) ≈ 2.997, within 0.02
    // for the frame-by-frame sum.
    EXPECT_NEAR(set.transform.GetPosition().y, 2.0f + std::sin(1.5f), 0.02f);

    world.Press(kEnter);
    // The press puts the clock at 9 s and the frame it runs in adds one frame time, so the time
    // reads 9 plus kFrameTime.
    EXPECT_FLOAT_EQ(sequence.time, 9.0f + FakeWorld::kFrameTime);
    // One frame of the flash so far.
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f + 0.75f);
    // The range starts at 5 and grows by 1 per frame of the flash; the intensity starts at 1 and
    // grows by 0.75.
    EXPECT_FLOAT_EQ(light.GetRange(), 5.0f + 1.0f);

    // The second press removes the coffin and makes exactly one burst at the coffin's position,
    // with the prefab's 3 s timer; the factory's registered list holds only Green Burst.
    world.Press(kEnter);
    EXPECT_FALSE(coffin.active);
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(Bursts()[0]->transform.GetPosition(), Vector3(3.0f, 1.0f, 4.0f));
    EXPECT_EQ(dynamic_cast<DestroyAfterSeconds*>(Bursts()[0]->FindScript("DestroyAfterSeconds"))->timer, 3.0f);
    EXPECT_THAT(world.factory.registered, ElementsAre("Green Burst"));

    // The light dies by one a frame before the set-piece leaves along z.
    EXPECT_FLOAT_EQ(light.GetRange(), 6.0f);
    // Traced: 6 falls to 0 in six frames at one per frame, and the intensity is also 0 by then.
    world.Steps(6);
    EXPECT_EQ(light.GetRange(), 0.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);
    const Vector3 before = set.transform.GetPosition();
    // With the light out, one frame moves the figure 0.25 along z.
    world.Step();
    EXPECT_NEAR(set.transform.GetPosition().z - before.z, 0.25f, 1e-5f);
    // Traced: the measured frame plus 195 makes 196 frames × 0.25 = 49 units, short of 50, so the
    // volume still stands. Five more frames pass 50: the volume is destroyed, invulnerability ends
    // and z sits within 0.5 of 50.
    world.Steps(195);
    EXPECT_FALSE(world.factory.WasDestroyed("SequenceVolume"));
    world.Steps(5);
    EXPECT_TRUE(world.factory.WasDestroyed("SequenceVolume"));
    EXPECT_FALSE(stats.invulnerable);
    EXPECT_NEAR(set.transform.GetPosition().z, 50.0f, 0.5f);
    EXPECT_EQ(BurstsMade(), 1) << "one burst, gone after its 3 s";
}

// The flash name matches no object. The sequence reports it once on starting and still runs both
// beats and the retreat to its end within 210 frames.
TEST_F(ScriptedSequenceTest, LevelOneWithoutItsFlashLightStillRetreats)
{
    auto& sequence = world.Attach<Cutscene_L1S3>(volume);
    sequence.setName = "Figure";
    sequence.coffinName = "Sarcophagus";
    sequence.flashName = "NoSuchLight";
    const std::string reports = ReportsOf([&] { Begin(sequence); });
    EXPECT_EQ(CountOf(reports, "Cutscene_L1S3: no object \"NoSuchLight\""), 1);
    world.Press(kEnter);
    world.Press(kEnter);
    world.Steps(210);
    EXPECT_TRUE(world.factory.WasDestroyed("SequenceVolume"));
}

// Names come from level files: in a report one is escaped, and cut when it is huge.
TEST_F(ScriptedSequenceTest, AHostileOrHugeNameIsEscapedAndCutInItsReport)
{
    auto& sequence = world.Attach<Cutscene_L1S3>(volume);
    sequence.setName = "Figure";
    sequence.coffinName = "Sarcophagus";
    // 5004 bytes: the byte \x1b, the three bytes of "[2J" and 5000 L's.
    sequence.flashName = "\x1b[2J" + std::string(5000, 'L');
    const std::string reports = ReportsOf([&] { Begin(sequence); });
    // Traced: the cut keeps kReportTextLimit bytes of the raw name (the 4 leading bytes plus
    // kReportTextLimit - 4 L's). The \x1b byte then shows as four escaped characters, and the full
    // length, 5004, follows the ellipsis.
    const std::string shown = "\\x1b[2J" + std::string(kReportTextLimit - 4, 'L') + "... (5004 bytes)";
    EXPECT_EQ(CountOf(reports, "Cutscene_L1S3: no object \"" + shown + "\""), 1) << reports;
    // No raw \x1b byte reaches the reports, and the whole output stays under 1000 bytes despite
    // the 5004-byte name.
    EXPECT_EQ(reports.find('\x1b'), std::string::npos);
    EXPECT_LT(reports.size(), 1000u);
}

// Level two with an exact 1/64 s frame, so the beat boundaries land on whole frames.
TEST_F(ScriptedSequenceTest, LevelTwoAppearsAtOneSecondSinksHoversSummonsAndLeavesAHundredUnits)
{
    // A frame time that sums exactly, so the beats fall on known frames.
    constexpr float kFrame = 1.0f / 64.0f;
    world.frameTime = kFrame;
    auto& sequence = world.Attach<Cutscene_L2S3>(volume);
    sequence.setName = "Figure";
    sequence.flashName = "FlashLight";
    Begin(sequence);
    EXPECT_FALSE(renderer.enabled);
    EXPECT_EQ(sequence.startPosition, Vector3(0.0f, 2.0f, 0.0f));
    // 63 frames after the trigger is 63/64 s: the figure is still hidden and nothing has played.
    // The 64th frame reaches exactly 1.0 s and the figure appears.
    world.Steps(63);
    EXPECT_FALSE(renderer.enabled);
    EXPECT_TRUE(animator.played.empty());

    world.Step();
    EXPECT_TRUE(renderer.enabled);
    // The animator reports the state just played, so "Idle" follows "Entry" in the same frame.
    EXPECT_THAT(animator.played, ElementsAre("Entry", "Idle"));
    ASSERT_EQ(Bursts().size(), 1u);
    // First frame of the flash: intensity up 2.5 from 1 and range up 2 from 5. The figure has sunk
    // 1/64 from y 2, one unit a second.
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f + 2.5f);
    EXPECT_FLOAT_EQ(light.GetRange(), 5.0f + 2.0f);
    EXPECT_FLOAT_EQ(set.transform.GetPosition().y, 2.0f - kFrame);
    // Until 2.2 s the flash grows, then dies by one a frame.
    world.Steps(76);
    EXPECT_FLOAT_EQ(light.GetRange(), 5.0f + 2.0f * 77.0f);
    world.Step();
    EXPECT_FLOAT_EQ(light.GetRange(), 5.0f + 2.0f * 77.0f - 1.0f);

    // A press during the sink jumps it to its end, y 2 - 5 = -3, and leaves the sequence armed.
    // The next press puts the clock at 10 s plus the frame it runs in.
    world.Press(kEnter);
    EXPECT_NEAR(set.transform.GetPosition().y, 2.0f - 5.0f, 0.01f);
    EXPECT_TRUE(sequence.armed);
    world.Press(kEnter);
    EXPECT_FLOAT_EQ(sequence.time, 10.0f + kFrame);
    // 64 more frames (1 s) put the light out with the figure summoning; 320 more (5 s) and it is
    // moving, turned to yaw 225.
    world.Steps(64);
    EXPECT_EQ(light.GetRange(), 0.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);
    EXPECT_EQ(animator.state, "Summon");

    world.Steps(320);
    EXPECT_EQ(animator.state, "Moving");
    EXPECT_EQ(set.transform.GetRotation(), Vector3(0.0f, 225.0f, 0.0f));
    const Vector3 before = set.transform.GetPosition();
    world.Step();
    // 10.6066 is 15 × cos 45°: the figure leaves at 15 units a second, moving equally along +x and
    // -z.
    EXPECT_NEAR((set.transform.GetPosition() - before).x, 10.6066f * kFrame, 1e-4f);
    EXPECT_NEAR((set.transform.GetPosition() - before).z, -10.6066f * kFrame, 1e-4f);
    // 100 units at 15 a second: the 427th frame of the exit ends it.
    world.Steps(415);
    EXPECT_FALSE(world.factory.WasDestroyed("Figure"));
    // The measured frame plus 415 makes 416 frames, short of 427. After 15 more (431), the figure,
    // the volume and the invulnerability are all gone.
    world.Steps(15);
    EXPECT_TRUE(world.factory.WasDestroyed("Figure"));
    EXPECT_TRUE(world.factory.WasDestroyed("SequenceVolume"));
    EXPECT_FALSE(stats.invulnerable);
    EXPECT_EQ(BurstsMade(), 1) << "one burst, gone after its 3 s";
}

// Fixture for the final sequence. Its constructor already starts the sequence, so each test begins
// with it running.
class FinalSequenceTest : public ScriptedSequenceTest
{
protected:
    FinalSequenceTest()
    {
        source.Place({-1.0f, 0.0f, 6.0f});
        sequence.setName = "Figure";
        sequence.coffinName = "Sarcophagus";
        sequence.sourceName = "Source";
        Begin(sequence);
        fade.fadingIn = false;
        // Only the first level load is timed, by the sequence's clock; a later load would only
        // update the level name.
        world.factory.onLoadLevel = [this](const std::string& level) {
            if (!loadTime)
                loadTime = sequence.time;
            loaded = level;
        };
    }
    // Each step the sequence takes, by the first time the world saw it.
    std::map<std::string, float> Steps()
    {
        std::map<std::string, float> seen;
        // Adds a step only once it has happened; seen is new on each call.
        const auto see = [&](const std::string& step, bool happened) {
            if (happened && !seen.contains(step))
                seen[step] = sequence.time;
        };
        see("source", world.factory.WasDestroyed("Source"));
        see("particles", particles.emissionRate == 0);
        see("drop", !body.isStatic);
        see("flatten", animator.state == "Flattened");
        see("fade", fade.fadingOut);
        return seen;
    }

    FakeObject& source = world.Object("Source");
    FakeRigidBody& body = coffin.Add<FakeRigidBody>();
    FakeParticleSystem& particles = coffin.Add<FakeParticleSystem>();
    FadeInFadeOut& fade = world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
    // Declared after the objects it names and after the fade, all of which exist before the
    // constructor body sets its names and begins it.
    Cutscene_Final& sequence = world.Attach<Cutscene_Final>(volume);
    // Empty until a level loads; the test loops stop on it.
    std::optional<float> loadTime;
    std::string loaded;
};

// Left alone, each step must first be seen inside its 0.1 s window, and Cutscene3 must load within
// one frame after 21 s.
TEST_F(FinalSequenceTest, LeftAloneEachBeatRunsInItsWindowAndCutsceneThreeLoadsAtTwentyOne)
{
    EXPECT_TRUE(body.isStatic);
    EXPECT_EQ(body.gravityScale, 0.0f);
    std::map<std::string, float> seen;
    // 1300 frames bound the run, so a sequence that never loads fails instead of hanging.
    for (int frame = 0; frame < 1300 && !loadTime; ++frame)
    {
        world.Step();
        // merge leaves keys already present untouched, so each step keeps the first time it was
        // seen.
        seen.merge(Steps());
    }
    struct Window
    {
        const char* step;
        float after;
        float before;
    };
    for (const Window& window : {Window{"source", 3.8f, 3.9f}, Window{"particles", 5.0f, 5.1f},
                                 Window{"drop", 5.4f, 5.5f}, Window{"flatten", 6.5f, 6.6f},
                                 Window{"fade", 20.0f, 20.1f}})
    {
        SCOPED_TRACE(window.step);
        ASSERT_TRUE(seen.contains(window.step));
        EXPECT_GE(seen[window.step], window.after);
        EXPECT_LE(seen[window.step], window.before);
    }
    ASSERT_TRUE(loadTime);
    EXPECT_GE(*loadTime, 21.0f);
    EXPECT_LT(*loadTime, 21.0f + FakeWorld::kFrameTime);
    EXPECT_EQ(loaded, "Cutscene3");
    // By then the coffin falls at gravity scale 2, and the figure lies at the origin turned (90,
    // 90, 0).
    EXPECT_EQ(body.gravityScale, 2.0f);
    EXPECT_EQ(set.transform.GetPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(set.transform.GetRotation(), Vector3(90.0f, 90.0f, 0.0f));
    EXPECT_EQ(BurstsMade(), 1) << "one burst, gone after its 3 s";
    // The five sounds each play once, in this order.
    EXPECT_THAT(world.audio.PlayedNames(),
                ElementsAre("sfx_ThrowEnemy", "sfx_drop", "sfx_CoffinDrop", "sfx_GroundShake", "sfx_PlayerHurt"));
}

TEST_F(FinalSequenceTest, RepeatedPressesWalkTheSkipsAndEachStepStillRunsOnce)
{
    // Time, then a press in the same frame: the skips show as jumps of the clock.
    std::vector<float> jumps;
    // Each round holds Enter for one frame, then runs one frame without it; 400 rounds bound the
    // run.
    for (int press = 0; press < 400 && !loadTime; ++press)
    {
        const float before = sequence.time;
        world.input.Hold(kEnter);
        world.Step();
        world.input.Release(kEnter);
        // A skip moves the clock by more than 0.5 s in one frame; ordinary frames don't.
        if (sequence.time > before + 0.5f)
            jumps.push_back(sequence.time);
        world.Step();
    }
    // The skips land on the starts of the source, particles, flatten and fade windows, and the
    // drop at 5.4 is never a target. Every step still happens exactly once: one burst, the same
    // five sounds and a single Flattened.
    EXPECT_THAT(jumps, ElementsAre(3.8f, 5.0f, 6.5f, 20.0f));
    EXPECT_EQ(loaded, "Cutscene3");
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_THAT(world.audio.PlayedNames(),
                ElementsAre("sfx_ThrowEnemy", "sfx_drop", "sfx_CoffinDrop", "sfx_GroundShake", "sfx_PlayerHurt"));
    EXPECT_EQ(animator.played, std::vector<std::string>{"Flattened"});
}

// The test expects a 0.25 s frame to step over the 0.1 s source window from 3.8 to 3.9. After 20
// such frames (5 s), the source still stands and no burst was made.
TEST_F(FinalSequenceTest, AFrameLongerThanABeatsWindowSkipsItsStep)
{
    world.frameTime = 0.25f;
    world.Steps(20);
    EXPECT_FALSE(world.factory.WasDestroyed("Source"));
    EXPECT_TRUE(Bursts().empty());
}

// A level with every object the sequences name, the sequence of that class on the volume naming them, started by
// the player.
struct SequenceLevel
{
    // Builds the same objects as the fixtures, then names them through XML whose element names
    // Set, Coffin, Flash and Source match the saved keys. The script is attached by its class name
    // and read from the parsed root, and the player's entry starts it.
    explicit SequenceLevel(const std::string& sequence)
    {
        player.active = false;
        world.Attach<PlayerStats>(player);
        set.Add<FakeAnimator>();
        set.Add<FakeMeshRenderer>();
        coffin.Add<FakeRigidBody>();
        coffin.Add<FakeParticleSystem>();
        world.Object("FlashLight").Add<FakeLight>();
        world.Object("Source");
        world.Attach<FadeInFadeOut>(world.Object("FadeLogic"));
        world.Attach<DestroyAfterSeconds>(world.Prefab("Green Burst"));
        // Each sequence reads the names it has.
        const auto names = XmlText().Parsed("<" + sequence +
                                            "><Set>Figure</Set><Coffin>Sarcophagus</Coffin><Flash>FlashLight</Flash>"
                                            "<Source>Source</Source></" +
                                            sequence + ">");
        world.Attach(volume, sequence).ReadXml(*names->GetRoot());
        world.Step();
        world.TriggerEnter(volume, player, {});
    }
    // Over when the volume is destroyed, which ends the level sequences, or once any level has
    // loaded, which is how the final one ends.
    bool Over() const { return world.factory.WasDestroyed("SequenceVolume") || !world.factory.loadedLevels.empty(); }
    // Reads the player's invulnerable flag: true while the sequence still protects the player.
    bool PlayerUnhurt() const { return dynamic_cast<PlayerStats&>(*player.FindScript("PlayerStats")).invulnerable; }

    FakeWorld world;
    FakeObject& player = world.Object("Player");
    FakeObject& set = world.Object("Figure");
    FakeObject& coffin = world.Object("Sarcophagus");
    FakeObject& volume = world.Object("SequenceVolume");
};

// The frames the sequence runs, the library reloaded after the given one (never when negative); zero when the
// player could be hurt before its end.
int FramesToItsEnd(const std::string& sequence, int reloadAfter)
{
    SequenceLevel level(sequence);
    int frame = 0;
    // 3000 frames bound each run. When a reload is asked for, it happens before that frame's check
    // and step.
    for (; frame < 3000 && !level.Over(); ++frame)
    {
        if (frame == reloadAfter)
            level.world.HotReload();
        if (!level.PlayerUnhurt())
            return 0;
        level.world.Step();
    }
    return frame;
}

TEST(ScriptedSequenceReload, ASequenceReloadedMidwayGoesOnAndEndsWhenItWouldHave)
{
    // Level one's while its figure bobs, level two's while it hovers, the final one between the drop and the fall.
    for (const auto& [sequence, reloadAfter] :
         {std::pair{"Cutscene_L1S3", 300}, {"Cutscene_L2S3", 500}, {"Cutscene_Final", 333}})
    {
        // The unreloaded run gives the reference length. It must pass the reload frame and end
        // within the bound, or the comparison would prove nothing.
        const int unreloaded = FramesToItsEnd(sequence, -1);
        ASSERT_GT(unreloaded, reloadAfter) << sequence;
        ASSERT_LT(unreloaded, 3000) << sequence << " ends";
        int reloaded = 0;
        const std::string reports = ReportsOf([&] { reloaded = FramesToItsEnd(sequence, reloadAfter); });
        // A reload midway must keep the sequence's state, so the run ends on the very same frame
        // with the player protected throughout; a 0 would mean it was not.
        EXPECT_EQ(reloaded, unreloaded) << sequence << "\n" << reports;
    }
}
} // namespace
