/*
 * Tests the engine's Core through a creator callback that builds each system it asks for: the
 * editor is a RecordingEditor, and every other system is a RecordingSystem that writes its
 * creation, init, updates, received messages and destruction into one shared log. Tests then
 * compare that log with the expected order of calls. CoreTest keeps a Core and a MessagingSystem
 * wired to the Core's message receivers. It can run one frame around a queued message, or run the
 * main loop until an AI hook stops it on the fourth frame. The raw system pointers collected by
 * the creator let tests hook a system's updates or messages, while Core keeps ownership.
 * Standalone tests cover the order of construction and teardown, a failing creator, async tasks,
 * time-scale clamping, frame-time capping, the window-driven loop, the frame title and the editor
 * flag.
 */
#include "core.h"
#include "editor.h"
#include "messagingsystem.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "recordingsystem.h"

#include <SDL2/SDL.h>
#include <atomic>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The real editor's bookkeeping (profiler), with its set-up and frame only logged.
class RecordingEditor : public Editor
{
public:
    // Logs its creation, so the editor takes its place in the creation order the CoreLife tests
    // check.
    explicit RecordingEditor(std::vector<std::string>& log) : log_(log) { log_.push_back("EDITOR created"); }
    ~RecordingEditor() override { log_.push_back("EDITOR destroyed"); }
    // The real CreateProfilerEntries runs before logging, so the profiler has entries for the
    // profiler test to inspect.
    void Init() override
    {
        CreateProfilerEntries();
        log_.push_back("EDITOR init");
    }
    void Update() override { log_.push_back("EDITOR update"); }

private:
    // A reference to the test's log. The log must outlive the editor, because the destructor
    // writes to it.
    std::vector<std::string>& log_;
};

// The lambda captures log and made by reference, so both must outlive the Core. The editor id is
// never put into made; every other id stores a non-owning pointer there for hooking onUpdate or
// onMessage.
Core::SystemCreator RecordingSystems(std::vector<std::string>& log, std::map<SystemId, RecordingSystem*>& made)
{
    return [&log, &made](SystemId id) -> std::unique_ptr<System> {
        if (id == SystemId::Editor)
            return std::make_unique<RecordingEditor>(log);
        auto system = std::make_unique<RecordingSystem>(id, log);
        made[id] = system.get();
        return system;
    };
}

class CoreTest : public ::testing::Test
{
protected:
    // log and systems are declared before core, so they exist while the creator writes to them
    // during Core's construction. messaging can be built only after core, because it uses core's
    // receivers.
    CoreTest() : core(RecordingSystems(log, systems)), messaging(core.MessageReceivers())
    {
        // The flush hook logs "flush", so a frame's log shows where destroyed objects are flushed.
        // Clearing the log drops the creation entries.
        core.SetFlushDestroyed([this] { log.push_back("flush"); });
        log.clear();
    }

    // One frame with one queued message, logged without the receivers after the first.
    std::vector<std::string> FrameWithAMessage()
    {
        // The message goes from None to All, so every receiver logs "X got Tick". The filter keeps
        // only INPUT's line: "LOGIC got Tick" contains " got " and does not start with INPUT, so
        // it is dropped.
        PostMessage(SystemId::None, SystemId::All, "Tick", 0);
        core.Frame();
        std::vector<std::string> shown;
        for (const std::string& entry : log)
            if (entry.find(" got ") == std::string::npos || entry.starts_with("INPUT"))
                shown.push_back(entry);
        log.clear();
        return shown;
    }

    // The main loop at 60 frames per second until AI stops it in the fourth frame; each frame's frame time.
    std::vector<float> RunFourFramesAt60()
    {
        core.SetTargetFrameRate(60.0f);
        std::vector<float> frameTimes;
        // Each AI update records the frame time gCore reports. The fourth one clears running,
        // which makes Run return.
        systems[SystemId::AI]->onUpdate = [&] {
            frameTimes.push_back(gCore->GetFrameTime());
            if (frameTimes.size() == 4)
                gCore->SetRunning(false);
        };
        core.Run();
        return frameTimes;
    }

    std::vector<std::string> log;
    std::map<SystemId, RecordingSystem*> systems;
    // Members are destroyed in reverse order, so core is destroyed while log is still alive and
    // its systems can log their destruction.
    Core core;
    MessagingSystem messaging;
};
}

TEST(CoreLife, CreatesInitialisesAndDestroysTheSystemsInTheirFixedOrders)
{
    std::vector<std::string> log;
    std::map<SystemId, RecordingSystem*> systems;
    {
        Core core(RecordingSystems(log, systems));
        // Constructing a Core sets gCore to it, and destroying it resets gCore to nullptr, as
        // checked after the scope.
        EXPECT_EQ(gCore, &core);
        EXPECT_TRUE(core.IsRunning());
        EXPECT_FALSE(core.IsPaused());
        EXPECT_FALSE(core.IsEditorMode());
        EXPECT_FALSE(core.IsPlaying());
        EXPECT_EQ(core.GetTimeScale(), 1.0f);
        EXPECT_EQ(core.GetFrameTime(), 0.0f);

        testing::internal::CaptureStdout();
        core.Init();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  " >>> INITIALIZING SYSTEMS!\nSystem: Messaging \t- OK\nSystem: Logic Initializing\n"
                  " >>> ALL SYSTEMS INITIALIZED!\n");
    }
    EXPECT_EQ(gCore, nullptr);
    // Systems are created and initialised in the order input, logic, graphics, physics, audio,
    // editor, AI, and destroyed in exactly the reverse order.
    EXPECT_THAT(log, ElementsAreArray<std::string>(
                         {"INPUT created", "LOGIC created", "GRAPHICS created", "PHYSICS created", "AUDIO created",
                          "EDITOR created", "AI created", "INPUT init", "LOGIC init", "GRAPHICS init",
                          "PHYSICS init", "AUDIO init", "EDITOR init", "AI init", "AI destroyed",
                          "EDITOR destroyed", "AUDIO destroyed", "PHYSICS destroyed", "GRAPHICS destroyed",
                          "LOGIC destroyed", "INPUT destroyed"}));
}

TEST(CoreLife, ACreatorThatFailsLeavesNoSystemBehind)
{
    std::vector<std::string> log;
    // Physics is the fourth system, so its null makes Core throw after three systems were made.
    // Those three are destroyed in reverse: graphics, logic, input.
    auto creator = [&log](SystemId id) -> std::unique_ptr<System> {
        if (id == SystemId::Physics)
            return nullptr;
        return std::make_unique<RecordingSystem>(id, log);
    };
    EXPECT_THROW(Core core(creator), std::invalid_argument);
    EXPECT_THAT(log, ElementsAre("INPUT created", "LOGIC created", "GRAPHICS created", "GRAPHICS destroyed",
                                 "LOGIC destroyed", "INPUT destroyed"));
    EXPECT_EQ(gCore, nullptr);
}

TEST(CoreLife, ShutDownWaitsForEveryTaskEvenAfterOneFailed)
{
    std::vector<std::string> log;
    std::map<SystemId, RecordingSystem*> systems;
    // failing already holds an exception, and slow is fulfilled by the worker after 50 ms.
    // finished being true once the scope closes shows that the Core's destructor waited for slow
    // even after failing had raised. The failure's text ends up on stderr.
    std::promise<void> failing, slow;
    failing.set_exception(std::make_exception_ptr(std::runtime_error("model missing")));
    std::atomic<bool> finished{false};
    std::thread worker;
    testing::internal::CaptureStderr();
    {
        Core core(RecordingSystems(log, systems));
        core.AddAsyncTask("failing", failing.get_future());
        core.AddAsyncTask("slow", slow.get_future());
        worker = std::thread([&] {
            platform::SleepSeconds(0.05);
            finished = true;
            slow.set_value();
        });
    }
    EXPECT_TRUE(finished);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("model missing"));
    worker.join();
}

TEST_F(CoreTest, GameFrameRunsEverySystemAndFlushesBeforeAIAndBeforeTheScripts)
{
    // In a game frame, input runs first and then messaging delivers Tick. A flush precedes AI and
    // another precedes logic; audio, physics and graphics follow.
    EXPECT_THAT(FrameWithAMessage(),
                ElementsAre("INPUT update", "INPUT got Tick", "flush", "AI update", "flush", "LOGIC update",
                            "AUDIO update", "PHYSICS update", "GRAPHICS update"));
}

TEST_F(CoreTest, EditorFrameRunsOnlyTheEditorAndGraphicsAndKeepsDestroyedObjects)
{
    core.SetEditorMode(true);
    // Editor mode skips both flushes and the logic, audio and physics updates.
    EXPECT_THAT(FrameWithAMessage(),
                ElementsAre("INPUT update", "INPUT got Tick", "AI update", "EDITOR update", "GRAPHICS update"));
}

TEST_F(CoreTest, PlayingInTheEditorRunsTheGameFrameWithTheEditorBeforeGraphics)
{
    core.SetEditorMode(true);
    core.SetPlaying(true);
    EXPECT_THAT(FrameWithAMessage(),
                ElementsAre("INPUT update", "INPUT got Tick", "flush", "AI update", "flush", "LOGIC update",
                            "AUDIO update", "PHYSICS update", "EDITOR update", "GRAPHICS update"));
}

TEST_F(CoreTest, EveryUpdateIsTimedForTheProfilerWithTheFrameTime)
{
    // Init creates the profiler entries. The game frame never runs the editor, so the editor gets
    // no system time and its entry stays not updated.
    core.GetEditor()->Init();
    core.Frame();

    for (SystemId id : {SystemId::Input, SystemId::Messaging, SystemId::AI, SystemId::Logic, SystemId::Audio,
                        SystemId::Physics, SystemId::Graphics})
        EXPECT_EQ(core.SystemTimes().count(id), 1u) << SystemNameMap()[id];
    EXPECT_EQ(core.SystemTimes().count(SystemId::Editor), 0u);
    for (const auto& [id, entry] : core.GetEditor()->Profiler())
        EXPECT_EQ(entry.updated, id != SystemId::Editor) << SystemNameMap()[id];
    EXPECT_EQ(core.GetEditor()->FrameTime(), core.GetFrameTime());
}

TEST_F(CoreTest, EachSetPausedPostsAPausedMessageEvenWithoutAChange)
{
    std::vector<bool> values;
    // Every message delivered to logic must be a Paused message from ScriptCalls to All, carrying
    // a bool payload.
    systems[SystemId::Logic]->onMessage = [&values](const BaseMessage& message) {
        ASSERT_EQ(message.name, "Paused");
        EXPECT_EQ(message.sender, SystemId::ScriptCalls);
        EXPECT_EQ(message.receiver, SystemId::All);
        values.push_back(*PayloadOf<bool>(message));
    };
    core.SetPaused(true);
    core.SetPaused(true);
    EXPECT_TRUE(core.IsPaused());
    EXPECT_TRUE(values.empty()); // queued, not delivered at once

    // Delivery happens only here, in queue order: one true for each SetPaused call.
    messaging.Update();
    EXPECT_THAT(values, ElementsAre(true, true));
}

TEST_F(CoreTest, TheTimeScaleSetsTheFrameCapAndNeverGoesBelowAHundredth)
{
    core.SetTargetFrameRate(60.0f);
    EXPECT_FLOAT_EQ(core.GetTargetFrameTime(), 1.0f / 60.0f);

    struct Case
    {
        float scale;
        float expectedScale;
    } cases[] = {{2.0f, 2.0f}, {0.5f, 0.5f}, {0.0f, 0.01f}, {-3.0f, 0.01f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.01f}};
    for (const Case& c : cases)
    {
        core.SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(core.GetTimeScale(), c.expectedScale) << c.scale;
        EXPECT_FLOAT_EQ(core.GetTargetFrameTime(), 1.0f / (c.expectedScale * 60.0f)) << c.scale;
    }

    core.SetTimeScale(1.0f);
    // The amount adds to the current scale: 1 + 0.5 = 1.5 gives 1/90. Adding -5 would give -3.5,
    // which clamps to 0.01.
    core.AddTimeScale(0.5f);
    EXPECT_FLOAT_EQ(core.GetTargetFrameTime(), 1.0f / 90.0f);
    core.AddTimeScale(-5.0f);
    EXPECT_FLOAT_EQ(core.GetTimeScale(), 0.01f);
}

TEST_F(CoreTest, ResettingTheFrameTimerGivesTheTargetFrameTimeNeverZero)
{
    core.ResetFrameTimer();
    EXPECT_FLOAT_EQ(core.GetFrameTime(), 1.0f / 60.0f); // no target yet: the default rate

    core.SetTargetFrameRate(60.0f);
    core.SetTimeScale(2.0f);
    core.ResetFrameTimer();
    // The reset uses the scaled target: 1 / (60 × 2) = 1/120.
    EXPECT_FLOAT_EQ(core.GetFrameTime(), 1.0f / 120.0f);
}

TEST_F(CoreTest, RunCapsTheFrameRateUntilASystemStopsIt)
{
    platform::SleepSeconds(0.05); // loading time the first frame must not see
    const std::vector<float> frameTimes = RunFourFramesAt60();
    ASSERT_EQ(frameTimes.size(), 4u);
    // The first frame gets exactly the target, so the earlier sleep is not counted. Capped later
    // frames take at least the target.
    EXPECT_FLOAT_EQ(frameTimes[0], 1.0f / 60.0f);
    for (std::size_t i = 1; i < frameTimes.size(); ++i)
        EXPECT_GE(frameTimes[i], 1.0f / 60.0f) << i;
    EXPECT_GE(core.GetTotalTime(), 4.0f / 60.0f);
}

TEST_F(CoreTest, ALoadInsideAFrameLeavesTheNextFrameTheTargetFrameTime)
{
    // What a script's level change does in the second frame (AI, which counts the frames, runs first).
    int frame = 0;
    // The second frame's logic sleeps 0.5 s, then resets the timer. As a result the third frame's
    // AI sees the target, not the stall.
    systems[SystemId::Logic]->onUpdate = [&] {
        if (++frame != 2)
            return;
        platform::SleepSeconds(0.5);
        gCore->ResetFrameTimer();
    };
    const std::vector<float> frameTimes = RunFourFramesAt60();
    ASSERT_EQ(frameTimes.size(), 4u);
    EXPECT_FLOAT_EQ(frameTimes[2], 1.0f / 60.0f);
    EXPECT_GE(frameTimes[3], 1.0f / 60.0f);
    EXPECT_LT(frameTimes[3], 0.5f);
    EXPECT_LT(core.GetTotalTime(), 0.5f); // the load is not played time either
}

TEST_F(CoreTest, NoSystemIsHandedAFrameLongerThanTheLongestFrameTime)
{
    // A stall inside the second frame, measured by the third.
    int frame = 0;
    // A 0.3 s stall in the second frame would otherwise reach the third frame; the third frame
    // instead gets Core::kMaxFrameTime.
    systems[SystemId::Logic]->onUpdate = [&] {
        if (++frame == 2)
            platform::SleepSeconds(0.3);
    };
    const std::vector<float> frameTimes = RunFourFramesAt60();
    ASSERT_EQ(frameTimes.size(), 4u);
    EXPECT_FLOAT_EQ(frameTimes[2], Core::kMaxFrameTime);

    // A target as slow is handed on no longer either.
    core.SetTargetFrameRate(2.0f);
    // A 2 fps target would give 0.5 s, but the reset hands on only kMaxFrameTime.
    core.ResetFrameTimer();
    EXPECT_FLOAT_EQ(core.GetFrameTime(), Core::kMaxFrameTime);
}

TEST(CoreLoop, AnInactiveWindowRunsNoFramesAndAQuitStillEndsTheLoop)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)";
    platform::Window window("Nektaru idle", 640, 480); // never shown: never active
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    std::vector<std::string> log;
    std::map<SystemId, RecordingSystem*> systems;
    // log is cleared after construction, so any entry would come from a frame. The queued SDL_QUIT
    // is what ends Run.
    Core core(RecordingSystems(log, systems), &window);
    core.SetTargetFrameRate(60.0f);
    log.clear();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    core.Run();

    EXPECT_FALSE(core.IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(core.GetTotalTime(), 0.0f);
    // The title is unchanged, showing that no frame rewrote it.
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "Nektaru idle");
}

TEST_F(CoreTest, RunDoesNothingOnceRunningIsOff)
{
    core.SetRunning(false);
    core.Run();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(core.GetTotalTime(), 0.0f);
}

TEST_F(CoreTest, FinishedTasksAreCollectedAndPendingOnesKept)
{
    std::promise<void> done, pending;
    // done is ready and pending is not. A single Frame collects only done, leaving one task; once
    // pending is set, a non-waiting poll collects it too.
    done.set_value();
    core.AddAsyncTask("done", done.get_future());
    core.AddAsyncTask("pending", pending.get_future());

    core.Frame();
    EXPECT_EQ(core.AsyncTaskCount(), 1u);

    pending.set_value();
    core.PollAsyncTasks(false);
    EXPECT_EQ(core.AsyncTaskCount(), 0u);
}

TEST_F(CoreTest, WaitingForAllTasksWaitsAndAFailedTaskIsRaisedOnce)
{
    // Polling with true blocks until the slow task has finished.
    core.AddAsyncTask("slow", std::async(std::launch::async, [] { platform::SleepSeconds(0.02); }));
    core.PollAsyncTasks(true);
    EXPECT_EQ(core.AsyncTaskCount(), 0u);

    std::promise<void> failing;
    failing.set_exception(std::make_exception_ptr(std::runtime_error("model missing")));
    core.AddAsyncTask("failing", failing.get_future());
    // The failure is thrown once, and the failed task is removed, so the following waiting poll
    // throws nothing.
    EXPECT_THROW(core.PollAsyncTasks(false), std::runtime_error);
    EXPECT_EQ(core.AsyncTaskCount(), 0u);
    EXPECT_NO_THROW(core.PollAsyncTasks(true));
}

TEST_F(CoreTest, WaitingForTheStartUpLoadsFinishesTheModelsAfterEveryLoad)
{
    std::vector<std::future<void>> sounds, models;
    sounds.push_back(std::async(std::launch::async, [] {}));
    models.push_back(std::async(std::launch::async, [] {}));
    // The lambda passed to WaitForLoading runs after every load and finds each model future
    // consumed, that is, no longer valid.
    models.emplace_back(); // a load that never started is reported, not waited on
    bool processed = false;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    core.WaitForLoading(sounds, models, [&] {
        processed = true;
        for (auto& future : models)
            EXPECT_FALSE(future.valid());
    });
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("ASSERT"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\tResourceManager: Processing models ... done\n");
    EXPECT_TRUE(processed);
}

TEST(FrameTitle, ShowsTheFrameRateAndTheTimeLeftInTheFrame)
{
    // FPS is the reciprocal of the frame time, so 0.015625 gives 64 and 0.03125 gives 32. The
    // wasted time is printed with six decimals, negative values included.
    EXPECT_EQ(FrameTitle("Nektaru (main)", 0.015625f, 0.0012f),
              "Nektaru (main)    FPS: 64.000000     Frame time wasted: 0.001200seconds");
    EXPECT_EQ(FrameTitle("Nektaru ()", 0.03125f, -0.004f),
              "Nektaru ()    FPS: 32.000000     Frame time wasted: -0.004000seconds");
}

TEST(EditorModeFlag, IsOnlyTheExactEditorArgument)
{
    // Only the exact "--editor" argument counts; "--editors" and "editor" do not.
    const char* withFlag[] = {"Nektaru", "--editor"};
    const char* without[] = {"Nektaru", "--editors", "editor"};
    EXPECT_TRUE(EditorModeRequested(withFlag));
    EXPECT_FALSE(EditorModeRequested(without));
}
