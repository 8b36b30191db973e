/*
 * Drives a level through the engine for tests, using one window for the whole process, a temporary
 * asset tree, and a Core whose Logic, Audio and Graphics are built here while every other system
 * comes from the engine's own creator. The constructor keeps a fixed order: it lays the assets and
 * the library, creates the systems and resources, runs Core::Init, then loads the level and waits
 * for its loading to finish. Input reaches the game only as SDL events pushed on the queue, which
 * the window pumps during the next Frames call. The destructor detaches the window's handler, then
 * drops messaging, the factory and the Core, in that order.
 */
#include "levelrunner.h"

#include "animatorinterface.h"
#include "audiosystem.h"
#include "c_image.h"
#include "fixedsteps.h"
#include "graphics.h"
#include "logic.h"
#include "resourcemanager.h"
#include "rigidbodyinterface.h"
#include "startup.h"
#include "transforminterface.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace
{
// The loopback device the audio mixes into: nothing is heard and no sound device is needed.
constexpr int kLoopbackRate = 48000;
}

MainWindow& LevelRunner::SharedWindow()
{
    // Built on the first call only. The window is made on the heap and never deleted, so it lasts
    // to the end of the process. If the lambda throws, the static stays unset and the next call
    // tries again.
    static MainWindow* shared = [] {
        // A fresh Xvfb now and then refuses the first GL context (GLXBadFBConfig); the next try gets one.
        constexpr int kTries = 3;
        auto* made = new MainWindow;
        // Makes up to kTries attempts. When tried reaches 3, a failed creation throws instead of
        // retrying; each earlier failure drops the half-made window before the next try.
        for (int tried = 1; !CreateMainWindow(*made, "Nektaru level runner"); ++tried)
        {
            if (tried == kTries)
                throw std::runtime_error("LevelRunner: no window: " + made->window->Error());
            made->window.reset();
        }
        return made;
    }();
    return *shared;
}

LevelRunner::LevelRunner(const std::string& fixture, const std::string& level, const RunnerPicture& picture,
                         RunnerMode mode)
    : window_(SharedWindow())
{
    // The assets are laid before any system or resource manager reads from root.
    LayAssets(fixture);
    folders_.Install(GAME_LIBRARY_PATH);
    const std::string root = Root();
    const Core::SystemCreator engine = EngineSystems(window_.window.get());
    // The creator replaces three system ids: Logic on the temporary library and user folders,
    // Audio at the loopback rate, and Graphics at the test's picture size. All other ids go to the
    // engine's creator.
    core_ = std::make_unique<Core>(
        [&](SystemId id) -> std::unique_ptr<System> {
            if (id == SystemId::Logic)
                return std::make_unique<Logic>(folders_.LibraryFolder(), folders_.UserFolder());
            if (id == SystemId::Audio)
                return std::make_unique<AudioSystem>(root, kLoopbackRate);
            if (id == SystemId::Graphics)
            {
                auto graphics = std::make_unique<Graphics>(window_.window.get(), picture.width, picture.height);
                graphics->settings.shadowMapWidth = picture.shadowMap;
                graphics->settings.shadowMapHeight = picture.shadowMap;
                return graphics;
            }
            return engine(id);
        },
        window_.window.get());
    // The handler captures this. The destructor clears it first, because the shared window
    // outlives every runner.
    window_.window->SetEventHandler([this](const platform::Event& event) { WindowProc(window_, *core_, event); });
    auto resources = std::make_unique<ResourceManager>(root);
    // The reference is taken before the move, so the resources can still be loaded once Graphics
    // owns the manager.
    ResourceManager& loaded = *resources;
    core_->GetGraphics()->SetResourceManager(std::move(resources));
    factory_ = std::make_unique<ObjectFactory>(root);
    messaging_ = std::make_unique<MessagingSystem>(core_->MessageReceivers());
    core_->SetTargetFrameRate(Core::kDefaultFrameRate);
    core_->SetEditorMode(mode == RunnerMode::Editor);

    // The engine's start-up output is captured here and thrown away at the end of the constructor.
    testing::internal::CaptureStdout();
    loaded.LoadAllResources();
    core_->Init();
    // The editor's window states of another test must not carry over through the working folder.
    if (core_->IsEditorMode())
        ImGui::GetIO().IniFilename = nullptr;
    LoadLevel(level);
    // Blocks until the audio load tasks and the model tasks are done, calling ProcessModels in the
    // meantime.
    core_->WaitForLoading(core_->GetAudio()->GetLoadTasks(), loaded.modelTasks, [&loaded] { loaded.ProcessModels(); });
    testing::internal::GetCapturedStdout();
}

LevelRunner::~LevelRunner()
{
    // Undoes the constructor in reverse: the handler first, then messaging and the factory before
    // the Core and its systems.
    window_.window->SetEventHandler(nullptr);
    messaging_.reset();
    factory_.reset();
    core_.reset();
}

bool LevelRunner::CanRun(std::string& reason)
{
    // Only checks that DISPLAY is set; whether the display actually answers shows when the window
    // is made.
    if (std::getenv("DISPLAY"))
        return true;
    reason = "needs an X display (the test command runs under Xvfb)";
    return false;
}

void LevelRunner::LayAssets(const std::string& fixtures) const
{
    namespace fs = std::filesystem;
    // Generated assets go into Assets. Each fixture folder is copied onto the root, so its own
    // Assets folder merges into that tree.
    fs::copy(NEKTARU_ASSETS_DIR, assets_.Path() / "Assets", fs::copy_options::recursive);
    if (fixtures.empty())
        return;
    // Splits on '+'. For "player+boss" the first pass has begin 0 and end 6, giving "player"; the
    // second has begin 7 and end npos, and substr keeps the rest, "boss". Then end being npos
    // stops the loop.
    for (std::size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1)
    {
        end = fixtures.find('+', begin);
        const fs::path fixtureFolder = fs::path(NEKTARU_TEST_DATA) / "levels" / fixtures.substr(begin, end - begin);
        if (!fs::is_directory(fixtureFolder))
            throw std::runtime_error("LevelRunner: no fixture folder " + fixtureFolder.string());
        // overwrite_existing lets a later fixture's files replace earlier ones and the generated
        // ones.
        fs::copy(fixtureFolder, assets_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

void LevelRunner::LoadLevel(const std::string& level)
{
    // Prefabs load before the level, so the level file can use them.
    for (const std::string& prefab : ListFolderFiles(Root() + PrefabFolder))
        factory_->LoadPrefabFile(prefab);
    factory_->SetLevelName(level);
    // The editor shows a level without handing it to the systems that would run it.
    factory_->LoadLevelFile(Root() + LevelFolder + "/" + level + ".xml", !core_->IsEditorMode());
    const std::string settings = Root() + "Assets/SceneSettings/" + level + "Settings.xml";
    if (std::filesystem::exists(settings))
        factory_->LoadSceneSettings(settings);
}

void LevelRunner::Frames(int count)
{
    RunFixedSteps(*core_, count);
}

void LevelRunner::Hold(SDL_Keycode key)
{
    PushKey(key, true);
}

void LevelRunner::Let(SDL_Keycode key)
{
    PushKey(key, false);
}

void LevelRunner::PushKey(SDL_Keycode key, bool down)
{
    // Zeroed first, so every field but type and key is 0. The event waits in SDL's queue until the
    // next pump.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void LevelRunner::HoldMouse()
{
    PushMouse(true);
}

void LevelRunner::LetMouse()
{
    PushMouse(false);
}

void LevelRunner::PushMouse(bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void LevelRunner::ReinstallLibrary()
{
    folders_.Install(GAME_LIBRARY_PATH);
}

void LevelRunner::Show()
{
    window_.window->Show();
}

GameObject& LevelRunner::Object(const std::string& name) const
{
    GameObject* object = factory_->FindObject(name);
    if (!object)
        throw std::runtime_error("LevelRunner: no live object " + name);
    return *object;
}

Vector3 LevelRunner::Position(const std::string& name) const
{
    return Object(name).GetTransform()->GetPosition();
}

std::string LevelRunner::AnimationState(const std::string& name) const
{
    AnimatorInterface* animator = Object(name).GetAnimator();
    return animator ? animator->GetCurrentState() : std::string();
}

void LevelRunner::WalkPlayer(const Vector3& start, std::initializer_list<SDL_Keycode> keys, int frames)
{
    GameObject& player = Object("Player");
    player.GetTransform()->SetPosition(start);
    // GetVelocity gives a reference, so this writes zero velocity into the body.
    player.GetRigidBody()->GetVelocity() = {};
    // Five frames let the physics settle the body before any key is held.
    Frames(5);
    for (SDL_Keycode key : keys)
        Hold(key);
    Frames(frames);
    // No frame runs after the keys are released; the release takes effect in the next Frames call.
    for (SDL_Keycode key : keys)
        Let(key);
}

int LevelRunner::HeartsShown() const
{
    int hearts = 0;
    for (int n = 0; n < 10; ++n)
    {
        // Object throws when any of Heart0 to Heart9 is absent.
        const Image* image = Object("Heart" + std::to_string(n)).GetComponent<Image>();
        // A full heart needs alpha exactly 1 and the HeartFilledUI material. The bool adds 0 or 1,
        // so three full hearts and seven dimmed ones give 3.
        hearts += image && image->GetAlpha() == 1.0f && image->GetMaterial().name == "HeartFilledUI";
    }
    return hearts;
}
