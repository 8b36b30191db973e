// The editor system and its frame: the GUI context, the windows pass, the Console and Inspector windows.
#include "editor.h"
#include "editorkeys.h"
#include "editorscripts.h"

#include "camerainterface.h"
#include "core.h"
#include "editoractions.h"
#include "gameobject.h"
#include "graphics.h"
#include "helpers.h"
#include "imgui_compat.h"
#include "inputsystem.h"
#include "logic.h"
#include "mainwindow.h"
#include "objectfactory.h"
#include "platform/window.h"
#include "startup.h"
#include "transforminterface.h"

#include <imgui_internal.h>

#include <algorithm>
#include <iostream>

namespace
{
using namespace editorkeys;

// The editor camera's start view: above and behind the origin, looking along +z.
const Vector3 kEditorCameraStart(0.0f, 2.0f, -10.0f);
// Applied to the editor camera by SetUpEditorCamera.
constexpr float kEditorCameraFov = 60.0f;
constexpr float kEditorCameraNear = 0.1f;
constexpr float kEditorCameraFar = 1000.0f;
// The camera's mouse sensitivity is the editor's fly speed.
constexpr float kEditorCameraSpeed = 5.0f;

// These three codes are the only ones treated as mouse buttons; every other code is handled as a
// keyboard key.
bool IsMouseButtonCode(std::uint16_t key)
{
    return key == 1 || key == 2 || key == 4;
}

// Typing into a text field must not drive the editor's keys.
bool TextFieldHasKeyboard(std::uint16_t key)
{
    // Mouse buttons are never blocked, and with no current GUI context nothing is blocked. This
    // checks whichever context is current.
    return !IsMouseButtonCode(key) && ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput;
}

InputSystem* Input()
{
    // Null while no Core exists or when Core holds another input system.
    return gCore ? gCore->GetInput() : nullptr;
}
}

// All setup runs in this editor's context, and the previously current context is restored
// afterwards.
Editor::Editor(platform::Window* window)
    : System(SystemId::Editor), window_(window), context_(ImGui::CreateContext())
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    MakeGuiContextCurrent();
    ImGuiIO& io = ImGui::GetIO();
    // Only an editor with a window keeps its layout between runs.
    io.IniFilename = nullptr;
    // Without a window the GUI still runs, at the window's default size.
    io.DisplaySize = ImVec2(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    // The font atlas is built here so ImGui::NewFrame can run even when no backend initialises.
    io.Fonts->Build();
    ImGui::SetCurrentContext(previous);
}

// Teardown order: first remove the press filter, whose lambda holds this; then detach the backend
// from the window; then shut the backend down and destroy the context.
Editor::~Editor()
{
    if (InputSystem* input = Input())
        input->SetPressFilter(nullptr);
    // The history names objects of this editor's scene.
    ClearActionHistory();
    RemoveSceneSnapshot();
    if (window_)
        window_->SetGuiBackend(nullptr);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    MakeGuiContextCurrent();
    backend_.Shutdown();
    ImGui::DestroyContext(context_);
    // If the previous context was this one, it no longer exists, so no context is left current.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void Editor::MakeGuiContextCurrent() const
{
    ImGui::SetCurrentContext(context_);
}

void Editor::Init()
{
    ScanAssetFolders(ParentFolder(GetExecutableFolder()));
    if (window_)
    {
        MakeGuiContextCurrent();
        // The layout is saved to "imgui.ini" only once the backend has started.
        if (backend_.Init(*window_))
            ImGui::GetIO().IniFilename = "imgui.ini";
        // The editor's windows take the input first only when the editor runs.
        if (backend_.IsInitialised() && gCore && gCore->IsEditorMode())
        {
            window_->SetGuiBackend(&backend_);
            if (InputSystem* input = Input())
                input->SetPressFilter([this](std::uint16_t key) { return GuiTakesPress(key); });
        }
    }
    CreateProfilerEntries();
    SetUpEditorCamera();
    std::cout << "System: Editor \t\t- OK" << std::endl;
}

void Editor::SetUpEditorCamera()
{
    Graphics* graphics = gCore ? gCore->GetGraphics() : nullptr;
    if (!graphics)
        return;
    GameObject& camera = graphics->GetEditorCamera();
    // Both components are added before GetTransform and GetCamera are used, because their results
    // are dereferenced without checks.
    camera.AddComponent("Transform");
    camera.AddComponent("Camera");
    camera.GetTransform()->SetPosition(kEditorCameraStart);
    camera.GetTransform()->SetRotation(Vector3(0.0f, 0.0f, 0.0f));
    CameraInterface* view = camera.GetCamera();
    view->SetFOV(kEditorCameraFov);
    view->SetNear(kEditorCameraNear);
    view->SetFar(kEditorCameraFar);
    view->SetMouseSensitivity(kEditorCameraSpeed);
    graphics->ResetEditorCamera();
}

void Editor::Update()
{
    // Output routing and the one-shot prefab reload happen before the GUI frame starts.
    console_.RouteOutput();
    if (prefabReloadPending_)
        ReloadPrefabs();
    // The context is made current every frame. The order is backend NewFrame, ImGui::NewFrame, the
    // windows, Render, then present.
    MakeGuiContextCurrent();
    if (backend_.IsInitialised())
        backend_.NewFrame();
    ImGui::NewFrame();
    GizmoBeginFrame();
    ShowWindows();
    ImGui::Render();
    if (backend_.IsInitialised())
        backend_.RenderAndPresent();
}

// The prefab files of the scan; those start-up loaded already are kept as they are.
void Editor::ReloadPrefabs()
{
    // Without a factory the prefabs are skipped, but script names are still gathered, and the
    // pending flag is cleared either way, so the reload runs once.
    if (gFactory)
    {
        for (const AssetFile& file : prefabFiles_)
            gFactory->LoadPrefabFile(assetRoot_ + file.folder + file.name, true);
        if (!prefabFiles_.empty())
            RefreshPrefabList();
    }
    if (Logic* logic = gCore ? gCore->GetLogic() : nullptr)
        for (std::string& name : logic->GetScriptNames())
            scriptNames_.push_back(std::move(name));
    prefabReloadPending_ = false;
}

// The area under the main menu bar. The viewport's work area says the same, but only from the frame after the
// bar first showed: too late for the windows placed on their first frame.
EditorLayout Editor::CurrentLayout() const
{
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float bar = ImGui::GetFrameHeight();
    // For a viewport at (0,0) of 1280x720 with a 19-pixel bar, the area is (0,19) with size
    // 1280x701.
    return LayoutEditor({viewport->Pos.x, viewport->Pos.y + bar, viewport->Size.x, viewport->Size.y - bar});
}

void Editor::ShowWindows()
{
    HandleEditorShortcuts();
    const EditorLayout layout = CurrentLayout();
    if (ImGui::BeginMainMenuBar())
    {
        ShowMainMenuBar();
        ImGui::EndMainMenuBar();
    }
    // While playing, only the scene window and the windows toggled on below are shown.
    if (!gCore || !gCore->IsPlaying())
    {
        ShowHierarchyWindow(layout.hierarchy);
        ShowProjectWindow();
        ShowSystemsWindow(layout.systems);
        ShowPrefabsWindow();
        ShowConsoleWindow(layout.console);
        ShowConsoleSwitch();
        ShowInspectorWindow(layout.inspector);
    }
    if (Graphics* graphics = gCore ? gCore->GetGraphics() : nullptr)
        graphics->ClearWindow();
    ShowSceneWindow(layout.scene);
    if (showDemoWindow_)
        ImGui::ShowDemoWindow(&showDemoWindow_);
    if (renderingSettingsOpen_)
        ShowRenderingSettings();
    if (performanceOpen_)
        ShowPerformanceWindow();
    if (editConfigOpen_)
        ShowEditConfig();
    if (textureWindowOpen_)
        ShowTexturePicker(&textureWindowOpen_);
    ShowParticleEffectWindow();
}

void Editor::ShowConsoleWindow(const PanelRect& place)
{
    PlaceNextWindow(place, false);
    if (ImGui::Begin("Console"))
    {
        // Pending captured output becomes lines first. The clipper submits only the visible rows,
        // and the scroll keeps the view at the bottom.
        console_.FlushCapturedOutput();
        const std::vector<std::string>& lines = console_.Lines();
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(lines.size()));
        while (clipper.Step())
            for (int line = clipper.DisplayStart; line < clipper.DisplayEnd; ++line)
                ImGui::TextUnformatted(lines[line].data(), lines[line].data() + lines[line].size());
        ImGui::SetScrollHereY(1.0f);
        console_.ClearCapture();
    }
    ImGui::End();
}

void Editor::ShowConsoleSwitch()
{
    // Alt must be held down while F1 is pressed in this same frame.
    if (KeyPressed(kKeyAlt) && KeyTriggered(kKeyF1))
        console_.Switch();
}

void Editor::ShowInspectorWindow(const PanelRect& place)
{
    PlaceNextWindow(place, false);
    if (ImGui::Begin("Inspector", nullptr, ImGuiWindowFlags_NoCollapse))
    {
        // Any other inspector kind leaves the window empty.
        if (inspectorKind_ == InspectorKind::SceneObject || inspectorKind_ == InspectorKind::Prefab)
            ShowObjectInfo();
        else if (inspectorKind_ == InspectorKind::Material)
            ShowMaterialInspector();
    }
    ImGui::End();
}

// Decided when the press arrives, before the frame that scripts read it in: against the windows as the last
// frame drew them and the pointer where it is now.
bool Editor::GuiTakesPress(std::uint16_t key) const
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    MakeGuiContextCurrent();
    // A keyboard key is taken while a text field wants input. A mouse button is taken unless the
    // pointer is over the scene image; for example, a click over the hierarchy is kept by the GUI.
    bool taken = ImGui::GetIO().WantTextInput;
    if (IsMouseButtonCode(key))
    {
        int x = 0, y = 0;
        // The filter is installed only when the editor has a window, so window_ is non-null here.
        window_->CursorPosition(x, y);
        taken = !SceneImageAt(static_cast<float>(x), static_cast<float>(y));
    }
    ImGui::SetCurrentContext(previous);
    return taken;
}

bool Editor::SceneImageAt(float x, float y) const
{
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    const ImGuiWindow* scene = ImGui::FindWindowByName("Scene");
    const ImVec2 point(x, y);
    const ImRect image(sceneImage_.x, sceneImage_.y, sceneImage_.x + sceneImage_.width,
                       sceneImage_.y + sceneImage_.height);
    // Nothing reaches the scene when its window is missing or collapsed, when the pointer is
    // outside the image rectangle last drawn, or while any popup is open.
    if (!scene || scene->Collapsed || !image.Contains(point) || gui.OpenPopupStack.Size > 0)
        return false;
    // Any other active, visible, mouse-accepting window covering the point blocks the press.
    // Windows whose root is the scene window do not block it.
    return std::ranges::none_of(gui.Windows, [&](const ImGuiWindow* window) {
        const bool takesMouse = window->Active && !window->Hidden && !window->IsFallbackWindow &&
                                (window->Flags & ImGuiWindowFlags_NoMouseInputs) == 0;
        return takesMouse && window->RootWindow != scene && window->OuterRectClipped.Contains(point);
    });
}

bool Editor::KeyTriggered(std::uint16_t key) const
{
    InputSystem* input = Input();
    // All three key queries return false without an input system or while a text field holds the
    // keyboard.
    return input && !TextFieldHasKeyboard(key) && input->IsKeyTriggered(key);
}

bool Editor::KeyPressed(std::uint16_t key) const
{
    InputSystem* input = Input();
    return input && !TextFieldHasKeyboard(key) && input->IsKeyPressed(key);
}

bool Editor::KeyReleased(std::uint16_t key) const
{
    InputSystem* input = Input();
    return input && !TextFieldHasKeyboard(key) && input->IsKeyReleased(key);
}

void Editor::RefreshPrefabList()
{
    // The map is cleared first so that removed prefabs drop out; every current prefab starts
    // unselected.
    prefabFlags_.clear();
    if (!gFactory)
        return;
    for (const GameObject* prefab : gFactory->GetPrefabs())
        prefabFlags_[prefab->GetID()] = false;
}

void Editor::ShowSearchField(NameFilter& filter)
{
    ImGui::TextUnformatted("Search for: ");
    ImGui::SameLine();
    ShowFilterHelp();
    filter.Draw("Filter (inc,-exc)");
}

void Editor::ShowFilterHelp()
{
    ShowHelpMarker("Filter usage:\n"
                   "  \"\"         display all lines\n"
                   "  \"xxx\"      display lines containing \"xxx\"\n"
                   "  \"xxx,yyy\"  display lines containing \"xxx\" or \"yyy\"\n"
                   "  \"-xxx\"     hide lines containing \"xxx\"");
}
