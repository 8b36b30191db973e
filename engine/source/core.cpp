/*
 * Builds the engine's systems through a creator function, runs the main loop and drives each
 * frame's update order. The constructor asks the creator for one system per slot in
 * kCreationOrder, rejects any that is missing or reports another id, caches typed pointers, and
 * then publishes itself through gCore. Init must run before Run. Each loop iteration pumps window
 * events, measures the frame time and, while the window is active, runs a frame capped to the
 * target frame time. The frame time handed to systems is clamped to kMaxFrameTime. Finished async
 * tasks are collected every frame, and any that remain are drained before the systems are
 * destroyed.
 */
#include "core.h"

#include "aicontroller.h"
#include "assertion.h"
#include "audiosystem.h"
#include "console.h"
#include "editor.h"
#include "graphics.h"
#include "helpers.h"
#include "inputsystem.h"
#include "logic.h"
#include "mainwindow.h"
#include "messagingsystem.h"
#include "physicssystem.h"
#include "platform/clock.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string_view>

// Assigned at the end of the constructor, so the input system's frame-time callback sees null and
// returns 0 until Core is fully built.
Core* gCore = nullptr;

namespace
{
// While the window is inactive the loop sleeps in the event wait for at most this long.
constexpr double kInactiveWaitSeconds = 0.05;
// The frame cap sleeps until this close to the frame's end and spins for the rest.
constexpr double kCapSpinSeconds = 0.001;

// Index i must match Slot value i, because the constructor stores the system for
// kCreationOrder[slot] in systems_[slot] and the typed pointers are read back by slot.
constexpr SystemId kCreationOrder[] = {SystemId::Input,   SystemId::Logic,  SystemId::Graphics, SystemId::Physics,
                                       SystemId::Audio,   SystemId::Editor, SystemId::AI};

// Waits on the futures in order; get rethrows a load's exception, which stops the waits for the
// futures after it.
void WaitForEach(std::span<std::future<void>> futures)
{
    for (std::future<void>& future : futures)
    {
        if (Check(future.valid(), "A start-up load has no task to wait for"))
            future.get();
    }
}
}

Core::SystemCreator EngineSystems(platform::Window* window, const std::string& rootFolder)
{
    // The window pointer and rootFolder are captured by value, so the creator outlives this call.
    // Unknown ids yield null, which the Core constructor rejects with an exception.
    return [window, rootFolder](SystemId id) -> std::unique_ptr<System> {
        switch (id)
        {
        case SystemId::Input:
            // Reads gCore on each call rather than capturing a Core, since no Core exists yet
            // while its systems are being created.
            return std::make_unique<InputSystem>(window, [] { return gCore ? gCore->GetFrameTime() : 0.0f; });
        case SystemId::Logic:
            return std::make_unique<Logic>(rootFolder, GetUserDataFolder());
        case SystemId::Graphics:
        {
            // Falls back to the default size when there is no window; otherwise ClientSize
            // overwrites both values.
            int width = MainWindow::DefaultWidth, height = MainWindow::DefaultHeight;
            if (window)
                window->ClientSize(width, height);
            return std::make_unique<Graphics>(window, width, height);
        }
        case SystemId::Physics:
            return std::make_unique<PhysicsSystem>();
        case SystemId::Audio:
            return std::make_unique<AudioSystem>(rootFolder);
        case SystemId::Editor:
            return std::make_unique<Editor>(window);
        case SystemId::AI:
            return std::make_unique<AIController>();
        default:
            return nullptr;
        }
    };
}

Core::Core(platform::Window& window, const std::string& rootFolder) : Core(EngineSystems(&window, rootFolder), &window)
{
}

Core::Core(const SystemCreator& create, platform::Window* window) : window_(window)
{
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
    {
        systems_[slot] = create(kCreationOrder[slot]);
        // If this throws, the systems already stored in systems_ are destroyed with the member,
        // and gCore is never set.
        if (!systems_[slot] || systems_[slot]->GetId() != kCreationOrder[slot])
            throw std::invalid_argument("Core: the system creator gave no system of the asked id");
    }
    // A creator may return any System with the right id, so each cast can be null; every later use
    // of these pointers checks for null.
    input_ = dynamic_cast<InputSystem*>(systems_[InputSlot].get());
    logic_ = dynamic_cast<Logic*>(systems_[LogicSlot].get());
    graphics_ = dynamic_cast<Graphics*>(systems_[GraphicsSlot].get());
    physics_ = dynamic_cast<PhysicsSystem*>(systems_[PhysicsSlot].get());
    audio_ = dynamic_cast<AudioSystem*>(systems_[AudioSlot].get());
    editor_ = dynamic_cast<Editor*>(systems_[EditorSlot].get());
    ai_ = dynamic_cast<AIController*>(systems_[AISlot].get());
    // lastStamp_ has no default initialiser, so it is set here before any frame time is measured.
    lastStamp_ = platform::MonotonicSeconds();
    gCore = this;
}

Core::~Core()
{
    // A failed task is reported and the others are still waited for: none may outlive the systems.
    while (!tasks_.empty())
    {
        try
        {
            PollAsyncTasks(true);
        }
        catch (const std::exception& error)
        {
            ASSERT(false, std::string("An asynchronous task failed: ") + error.what());
        }
        catch (...)
        {
            ASSERT(false, "An asynchronous task failed");
        }
    }
    // Counts down from SlotCount - 1 to 0, so AI goes first and Input, the first created, goes
    // last.
    for (std::size_t slot = SlotCount; slot-- > 0;)
        systems_[slot].reset();
    // Another Core may have replaced the pointer since; only this instance's own registration is
    // cleared.
    if (gCore == this)
        gCore = nullptr;
}

void Core::SetTimeScale(float scale)
{
    // Zero would make the frame cap endless; a negative scale or one that is not a number would remove it.
    timeScale_ = scale >= kMinTimeScale ? scale : kMinTimeScale;
    UpdateTargetFrameTime();
}

void Core::AddTimeScale(float delta)
{
    SetTimeScale(timeScale_ + delta);
}

void Core::SetTargetFrameRate(float framesPerSecond)
{
    targetFrameRate_ = framesPerSecond;
    UpdateTargetFrameTime();
}

void Core::UpdateTargetFrameTime()
{
    // At 60 frames per second and a scale of 1 the target is about 0.0167 s; a scale of 2 gives
    // 1/120 s. A rate of 0 or less gives 0, which turns the cap off.
    targetFrameTime_ = targetFrameRate_ > 0.0f ? 1.0f / (timeScale_ * targetFrameRate_) : 0.0f;
}

void Core::ResetEditorCamera()
{
    if (graphics_)
        graphics_->ResetEditorCamera();
}

void Core::SetMainCamera(const std::uint64_t& objectId)
{
    if (graphics_)
        graphics_->SetMainCamera(objectId);
}

void Core::SetGamma(const float& gamma)
{
    if (graphics_)
        graphics_->SetGamma(gamma);
}

float Core::GetGamma() const
{
    return graphics_ ? graphics_->GetGamma() : 0.0f;
}

void Core::SetPaused(bool paused)
{
    paused_ = paused;
    // Announces the new state to every system, with ScriptCalls as the sender.
    PostMessage(SystemId::ScriptCalls, SystemId::All, MessageNames::Paused, paused);
}

void Core::SetPlaying(bool playing)
{
    playing_ = playing;
    // The cursor lock and capture follow the play state only when the engine's own input system is
    // present.
    if (input_)
    {
        input_->SetCursorLock(playing);
        input_->SetCursorCapture(playing);
    }
}

void Core::Init()
{
    std::cout << " >>> INITIALIZING SYSTEMS!" << std::endl;
    std::cout << "System: Messaging \t- OK" << std::endl;
    // Initialisation follows slot order, which is also the creation order.
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
    {
        if (slot == LogicSlot)
            std::cout << "System: Logic Initializing" << std::endl;
        systems_[slot]->Init();
    }
    std::cout << " >>> ALL SYSTEMS INITIALIZED!" << std::endl;
}

void Core::WaitForLoading(std::span<std::future<void>> soundLoads, std::span<std::future<void>> modelLoads,
                          const std::function<void()>& processModels)
{
    // A load that throws propagates out of here, so processModels is not called and "done" is not
    // printed.
    WaitForEach(soundLoads);
    WaitForEach(modelLoads);
    std::cout << "\tResourceManager: Processing models ... ";
    if (processModels)
        processModels();
    PrintColoredLine(ConsoleColor::Green, "done");
}

void Core::ResetFrameTimer()
{
    lastStamp_ = platform::MonotonicSeconds();
    // Never zero: bodies divide by the frame time.
    SetFrameTime(targetFrameTime_ > 0.0f ? targetFrameTime_ : 1.0f / kDefaultFrameRate);
    frameTimerReset_ = true;
}

void Core::MeasureFrameTime()
{
    const double now = platform::MonotonicSeconds();
    // The first measurement after a reset is discarded, so the frame keeps the time the reset
    // chose. Either way the flag is cleared and the stamp moves on.
    if (!frameTimerReset_)
        SetFrameTime(now - lastStamp_);
    frameTimerReset_ = false;
    lastStamp_ = now;
}

void Core::SetFrameTime(double seconds)
{
    measuredFrameTime_ = static_cast<float>(seconds);
    // The clamp applies only to what systems read. For example, 0.5 s gives frameTime_ 0.125 while
    // measuredFrameTime_ stays 0.5 for the title.
    frameTime_ = std::min(measuredFrameTime_, kMaxFrameTime);
}

void Core::Run()
{
    ResetFrameTimer();
    while (running_)
    {
        PumpMessages();
        MeasureFrameTime();
        // An inactive window skips the frame and sleeps in the event wait. Each iteration still
        // measures time, and the long gap is then clamped by SetFrameTime.
        if (WindowIsActive())
            RunActiveFrame();
        else if (window_)
            window_->WaitForEvents(kInactiveWaitSeconds);
    }
}

bool Core::WindowIsActive() const
{
    // With no window there are no events to wait for, so frames always run.
    return !window_ || window_->IsActive();
}

void Core::RunActiveFrame()
{
    Frame();
    // Copied before capping, so the title shows how long the frame itself took.
    const float dt = measuredFrameTime_;
    // Read after the frame: a load inside it reset the timer, and the cap counts from that reset.
    const double frameStart = lastStamp_;
    // For a target of 0.0167 s and a frame of 0.010 s this is about 0.0067 s; it is negative when
    // the frame ran over its budget.
    const float wasted = targetFrameTime_ - static_cast<float>(platform::MonotonicSeconds() - frameStart);
    const double elapsed = CapFrame(frameStart);
    // Accumulates the capped, unclamped duration, so total time includes the cap's wait.
    totalTime_ += static_cast<float>(elapsed);
    // After a reset the next frame keeps the target frame time the reset gave it.
    if (!frameTimerReset_)
        SetFrameTime(elapsed);
    if (window_)
        window_->SetTitle(FrameTitle(titlePrefix_, dt, wasted));
}

double Core::CapFrame(double frameStart) const
{
    double elapsed = platform::MonotonicSeconds() - frameStart;
    if (targetFrameTime_ - elapsed > kCapSpinSeconds)
        platform::SleepSeconds(targetFrameTime_ - elapsed - kCapSpinSeconds);
    do
        elapsed = platform::MonotonicSeconds() - frameStart;
    while (targetFrameTime_ > elapsed);
    return elapsed;
}

void Core::PumpMessages()
{
    // A false result from PumpEvents ends Run after the current iteration.
    if (window_ && !window_->PumpEvents())
        running_ = false;
}

void Core::Frame()
{
    // Runs before any system updates; an exception from a finished task propagates out of the
    // frame.
    PollAsyncTasks(false);
    if (logic_)
        logic_->BeginFrame();
    // The fixed order is Input, then the messaging system when one exists, then AI, and then the
    // mode-specific systems.
    UpdateSystem(At(InputSlot));
    if (gMessaging)
        UpdateSystem(*gMessaging);
    // The editor keeps destroyed objects for undo until the scene plays.
    const bool editing = editorMode_ && !playing_;
    if (!editing)
        FlushDestroyed();
    UpdateSystem(At(AISlot));
    // While editing, only the editor and the renderer run, so Logic, Audio and Physics do not
    // advance the scene.
    if (editing)
    {
        UpdateSystem(At(EditorSlot));
        UpdateSystem(At(GraphicsSlot));
        EndInputFrame();
        return;
    }
    FlushDestroyed();
    UpdateSystem(At(LogicSlot));
    UpdateSystem(At(AudioSlot));
    UpdateSystem(At(PhysicsSlot));
    // In editor mode during Play, the editor still draws its windows before the renderer.
    if (editorMode_)
        UpdateSystem(At(EditorSlot));
    UpdateSystem(At(GraphicsSlot));
    // Both paths end by closing the input frame, after every system has read this frame's input.
    EndInputFrame();
}

void Core::FlushDestroyed()
{
    if (flushDestroyed_)
        flushDestroyed_();
}

void Core::EndInputFrame()
{
    if (input_)
        input_->EndFrame();
}

void Core::UpdateSystem(System& system)
{
    const double start = platform::MonotonicSeconds();
    system.Update();
    const double seconds = platform::MonotonicSeconds() - start;
    // operator[] creates the id's entry at zero on first use, so the totals need no setup.
    systemTimes_[system.GetId()] += seconds;
    if (editor_)
        editor_->RecordSystemTime(system.GetId(), static_cast<float>(seconds), frameTime_);
}

void Core::AddAsyncTask(std::string name, std::future<void> future)
{
    tasks_.push_back(AsyncTask{std::move(name), std::move(future)});
}

void Core::PollAsyncTasks(bool waitForAll)
{
    for (auto task = tasks_.begin(); task != tasks_.end();)
    {
        // An invalid future counts as not ready. With waitForAll it is still erased, and Check
        // reports it.
        const bool ready = task->future.valid() &&
                           task->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!waitForAll && !ready)
        {
            ++task;
            continue;
        }
        // Unlinked before the result is taken, so a failed task is reported once.
        std::future<void> future = std::move(task->future);
        task = tasks_.erase(task);
        // With waitForAll this blocks until the task ends. A rethrown exception leaves the later
        // tasks in the list for the next call.
        if (Check(future.valid(), "An asynchronous task has no result to wait for"))
            future.get();
    }
}

std::vector<System*> Core::MessageReceivers() const
{
    // The editor is left out of delivery; the order here is the order in which receivers get
    // messages.
    return {&At(InputSlot), &At(LogicSlot), &At(GraphicsSlot), &At(PhysicsSlot), &At(AudioSlot), &At(AISlot)};
}

std::string FrameTitle(const std::string& prefix, float frameTime, float wastedTime)
{
    char figures[128];
    // The formatted figures are truncated to fit the 128-byte buffer. A frame time of 0.02 shows
    // an FPS of 50.
    std::snprintf(figures, sizeof figures, "    FPS: %f     Frame time wasted: %fseconds", 1.0 / frameTime,
                  static_cast<double>(wastedTime));
    return prefix + figures;
}

bool EditorModeRequested(std::span<const char* const> arguments)
{
    // Only an exact match counts; an argument such as "--editor=1" does not.
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const char* argument) { return std::string_view(argument) == "--editor"; });
}
