// The editor's main menu bar: the File, Assets, GameObject and Window menus, the tool strip and the gizmo.
#include "editor.h"
#include "editorkeys.h"

#include "c_camera.h"
#include "c_canvas.h"
#include "c_canvasrenderer.h"
#include "c_image.h"
#include "c_light.h"
#include "c_meshfilter.h"
#include "c_meshrenderer.h"
#include "c_particlesystem.h"
#include "c_recttransform.h"
#include "core.h"
#include "editoractions.h"
#include "gameobject.h"
#include "graphics.h"
#include "imgui_compat.h"
#include "material.h"
#include "objectfactory.h"
#include "platform/files.h"
#include "resourcemanager.h"
#include "serializer.h"
#include "transforminterface.h"

#include <iostream>
#include <sstream>

namespace
{
using namespace editorkeys;
// Horizontal gap in pixels that ShowToolStrip leaves in three places: before the Play button,
// before the gizmo toolbar and before the aspect-ratio text.
constexpr float kStripGap = 50.0f;
// Base name for a created material. CreateMaterialFile appends " 1", " 2" and so on until it finds
// a name that neither the cache nor the folder already holds.
constexpr const char* kNewMaterial = "New Material";
// Menu items that create mesh objects. Each label is also the mesh name given to the object's
// MeshFilter, and CreateFromMenu checks membership here to choose the mesh path.
constexpr const char* kMeshItems[] = {"Cube", "Sphere", "Capsule", "Plane"};
// One of the skies the build generates: a new scene names nothing the asset tree lacks.
constexpr const char* kNewSceneSky = "SplashSky";

Graphics* GraphicsSystem()
{
    // Null until the core exists, so every caller checks the result before use.
    return gCore ? gCore->GetGraphics() : nullptr;
}

// The presets add their component only to an object without one of its kind.
template <class T>
T* AddMissing(GameObject& object, const char* elementName)
{
    // The result is null both when a component of this kind is already present and when the added
    // element is not a T, so callers that need the component fetch it again with GetComponent.
    if (object.GetComponent<T>())
        return nullptr;
    return dynamic_cast<T*>(object.AddComponent(elementName));
}

void AddDirectionalLightPreset(GameObject& object)
{
    // A new light gets a dim grey ambient, white diffuse and specular at full intensity, and
    // points down and along negative Z. A light the object already had keeps its own settings.
    if (auto* light = AddMissing<DirectionalLight>(object, "DirectionalLight"))
    {
        light->SetAmbient(Vector3(0.05f, 0.05f, 0.05f));
        light->SetDiffuse(Vector3(1.0f, 1.0f, 1.0f));
        light->SetSpecular(Vector3(1.0f, 1.0f, 1.0f));
        light->SetIntensity(1.0f);
        light->SetDirection(Vector3(0.0f, -1.0f, -1.0f));
    }
}

void AddCameraPreset(GameObject& object)
{
    // The preset is a 60 degree field of view with a 0.1 to 100 clip range, applied only to a
    // camera added here.
    if (auto* camera = AddMissing<Camera>(object, "Camera"))
    {
        camera->SetFOV(60.0f);
        camera->SetNear(0.1f);
        camera->SetFar(100.0f);
        camera->SetMouseSensitivity(0.1f);
    }
}

void AddCanvasPreset(GameObject& object)
{
    // Only a canvas created here gets 100 as its PPU; an existing canvas keeps its value.
    if (auto* canvas = AddMissing<Canvas>(object, "Canvas"))
        canvas->SetPPU(100u);
}

void SetUnitScale(GameObject& object)
{
    // An object without a transform is left unscaled.
    if (TransformInterface* transform = object.GetTransform())
        transform->SetScale(Vector3(1.0f, 1.0f, 1.0f));
}

// A UI element or canvas has a RectTransform or nothing in place of the Transform.
void DropTransform(GameObject& object)
{
    object.RemoveComponentByName("Transform");
}

// The material of the name, written as a material file through a temporary, so a failed write keeps nothing
// half done.
bool WriteMaterialFile(const std::string& path, const Material& material)
{
    // The writer's scope ends before the text is read, so anything the writer does when destroyed
    // has reached the stream by then.
    std::ostringstream text;
    {
        XMLWriter writer(text);
        material.Serialize(writer);
    }
    // On a failed write this returns false, and CreateMaterialFile then caches nothing.
    return platform::WriteFileSafely(path, text.view());
}
}

// Needs the object factory. It clears every object and the action history, marks the scene as not
// loaded so the next Save asks for a name, and clears sceneUnrestored_ so saving is allowed again.
void Editor::NewScene()
{
    if (!gFactory)
        return;
    gFactory->DestroyAllObjects();
    ForgetScene();
    sceneLoaded_ = false;
    sceneUnrestored_ = false;
    GameObject* light = gFactory->SpawnObject("Directional Light", 0);
    GameObject* camera = gFactory->SpawnObject("Main Camera", 0);
    // The presets are applied before registration, so the objects reach the graphics with their
    // light and camera components already in place.
    AddDirectionalLightPreset(*light);
    AddCameraPreset(*camera);
    if (Graphics* graphics = GraphicsSystem())
    {
        graphics->RegisterObject(light);
        graphics->RegisterObject(camera);
        graphics->SetSkybox(kNewSceneSky);
    }
    SetInspected(nullptr, "", InspectorKind::Nothing, true);
    picked_.clear();
}

// Returns the new material's name, or an empty string when there is no resource manager or the
// file can't be written. Example: with "New Material" cached and "New Material 1.xml" on disk, the
// loop tries "New Material 1", then "New Material 2", and stops at the first free name.
std::string Editor::CreateMaterialFile()
{
    Graphics* graphics = GraphicsSystem();
    ResourceManager* resources = graphics ? graphics->GetResourceManager() : nullptr;
    if (!resources)
        return {};
    const std::string folder = resources->RootFolder() + "Assets/Materials/";
    // Named after its file, as the cache keys materials; neither a cached material nor a file is replaced.
    std::string name = kNewMaterial;
    for (int number = 1; resources->materials.contains(name) || platform::Exists(folder + name + ".xml"); ++number)
        name = std::string(kNewMaterial) + " " + std::to_string(number);
    Material material(Vector4(0.8f, 0.8f, 0.8f, 1.0f), Vector4(0.8f, 0.8f, 0.8f, 1.0f), Vector2(1.0f, 1.0f), 32.0f);
    material.name = name;
    if (!WriteMaterialFile(folder + name + ".xml", material))
        return {};
    // The material enters the cache only after its file is written, so a cached new material
    // always has a file behind it.
    resources->materials.emplace(name, material);
    return name;
}

// Takes a GameObject menu label and returns the created object, or null if creation fails. Meshes,
// Empty Object, ParticleSystem and Camera become the picked and inspected object; Image, Canvas
// and DirectionalLight are created without being selected.
GameObject* Editor::CreateFromMenu(const std::string& item)
{
    // The comparison is between const char* items and a std::string, so it compares contents, not
    // pointers.
    const bool mesh = std::ranges::find(kMeshItems, item) != std::end(kMeshItems);
    const bool selected = mesh || item == "Empty Object" || item == "ParticleSystem" || item == "Camera";
    // A particle system starts as an empty object and gets its component in the branch below.
    GameObject* object = CreateObjectRecorded(item == "ParticleSystem" ? "Empty Object" : item);
    Graphics* graphics = GraphicsSystem();
    if (!object)
        return nullptr;
    // Image, Canvas, DirectionalLight and ParticleSystem objects keep the scale they were created
    // with.
    if (item == "Empty Object" || item == "Camera" || mesh)
        SetUnitScale(*object);
    if (mesh)
    {
        AddMissing<MeshFilter>(*object, "MeshFilter");
        AddMissing<MeshRenderer>(*object, "MeshRenderer");
        // The MeshFilter is fetched again rather than taken from AddMissing, because AddMissing
        // returns null when the object already had one.
        object->GetComponent<MeshFilter>()->SetMeshName(item);
    }
    else if (item == "Image")
    {
        // The Transform is removed first, so the image ends up carrying only the RectTransform
        // added below.
        DropTransform(*object);
        AddMissing<CanvasRenderer>(*object, "CanvasRenderer");
        AddMissing<RectTransform>(*object, "RectTransform");
        AddMissing<Image>(*object, "Image");
    }
    else if (item == "Canvas")
    {
        DropTransform(*object);
        AddCanvasPreset(*object);
    }
    else if (item == "DirectionalLight")
        AddDirectionalLightPreset(*object);
    else if (item == "ParticleSystem")
        AddMissing<ParticleSystem>(*object, "ParticleSystem");
    else if (item == "Camera")
        AddCameraPreset(*object);
    // Every item except Empty Object is registered with the graphics, ParticleSystem included.
    if (graphics && item != "Empty Object")
        graphics->RegisterObject(object);
    // Placement under a canvas happens after registration, and only for Image.
    if (graphics && item == "Image")
        PlaceUnderCanvas(*graphics, *object);
    if (selected)
    {
        // The pick list is replaced, not extended, so the new object is the only one picked.
        picked_ = {object};
        SetInspected(object, "", InspectorKind::SceneObject, true);
    }
    return object;
}

// A new image joins the last canvas, which is made (and not recorded) when there is none.
void Editor::PlaceUnderCanvas(Graphics& graphics, GameObject& image)
{
    // With no factory and no active canvas, no canvas is made and the image is left without a
    // parent.
    if (graphics.canvases.active.empty() && gFactory)
    {
        GameObject* canvas = gFactory->SpawnObject("Canvas", 0);
        DropTransform(*canvas);
        AddCanvasPreset(*canvas);
        graphics.AddCanvas(canvas);
    }
    if (!graphics.canvases.active.empty())
        graphics.canvases.active.back()->AddChild(&image);
}

// Keeps every scene file except the snapshot whose name contains ".xml" anywhere, so a name like
// "a.xml.bak" is listed too.
std::vector<AssetFile> Editor::LoadableScenes() const
{
    std::vector<AssetFile> scenes;
    for (const AssetFile& file : sceneFiles_)
        if (file.name != kSceneSnapshot && file.name.find(".xml") != std::string::npos)
            scenes.push_back(file);
    return scenes;
}

// The draw order is the bar's left-to-right order. The Load popup comes last, after the File menu
// has ended, so OpenPopup and BeginPopup run under the same ImGui ID stack.
void Editor::ShowMainMenuBar()
{
    bool openLoad = false;
    ShowFileMenu(openLoad);
    ShowAssetsMenu();
    ShowGameObjectMenu();
    ShowWindowMenu();
    ShowToolStrip();
    DrawSceneGizmo();
    ShowLoadPopup(openLoad);
}

void Editor::ShowFileMenu(bool& openLoad)
{
    if (!ImGui::BeginMenu("File"))
        return;
    // New Scene is hidden while a scene is playing. Save and Save as only post a request, which
    // the save popups handle later.
    if (!playing_ && ImGui::MenuItem("New Scene"))
        NewScene();
    if (ImGui::MenuItem("Save", "Ctrl+S"))
        RequestSave(false);
    ImGui::Separator();
    if (ImGui::MenuItem("Save as", "Ctrl+Shift+S"))
        RequestSave(true);
    ImGui::Separator();
    if (ImGui::MenuItem("Load"))
        openLoad = true;
    ImGui::Separator();
    Graphics* graphics = GraphicsSystem();
    ResourceManager* resources = graphics ? graphics->GetResourceManager() : nullptr;
    // Each UI file loads Assets/UI/<name>.xml from the factory's root. Without resources or a
    // factory, the submenu still opens but lists nothing.
    if (ImGui::BeginMenu("Load Canvas"))
    {
        if (resources && gFactory)
            for (const std::string& name : resources->uiFiles)
                if (ImGui::MenuItem(name.c_str()))
                    gFactory->LoadLevelFile(gFactory->GetRootFolder() + "Assets/UI/" + name + ".xml", false);
        ImGui::EndMenu();
    }
    // EndMenu is reached only when BeginMenu returned true, as ImGui requires.
    ImGui::EndMenu();
}

void Editor::ShowAssetsMenu()
{
    ImGui::Separator();
    if (!ImGui::BeginMenu("Assets"))
        return;
    if (ImGui::BeginMenu("Create"))
    {
        // The returned name is ignored, so a failed write shows nothing in the menu.
        if (ImGui::MenuItem("Material"))
            CreateMaterialFile();
        ImGui::EndMenu();
    }
    ImGui::EndMenu();
}

void Editor::ShowGameObjectMenu()
{
    ImGui::Separator();
    if (!ImGui::BeginMenu("GameObject"))
        return;
    // The click is only recorded here; the object is created after EndMenu, once every item has
    // been submitted.
    std::string chosen;
    auto item = [&chosen](const char* label) {
        if (ImGui::MenuItem(label))
            chosen = label;
    };
    item("Empty Object");
    for (const char* mesh : kMeshItems)
        item(mesh);
    ImGui::Separator();
    if (ImGui::BeginMenu("UI"))
    {
        item("Image");
        ImGui::Separator();
        item("Canvas");
        ImGui::EndMenu();
    }
    ImGui::Separator();
    if (ImGui::BeginMenu("Light"))
    {
        item("DirectionalLight");
        ImGui::EndMenu();
    }
    ImGui::Separator();
    item("ParticleSystem");
    item("Camera");
    ImGui::EndMenu();
    // An empty string means nothing was clicked this frame.
    if (!chosen.empty())
        CreateFromMenu(chosen);
}

void Editor::ShowWindowMenu()
{
    ImGui::Separator();
    if (!ImGui::BeginMenu("Window"))
        return;
    // A MenuItem given a bool pointer flips that flag on each click.
    ImGui::MenuItem("Rendering Settings", nullptr, &renderingSettingsOpen_);
    ImGui::MenuItem("ImGui Demo", nullptr, &showDemoWindow_);
    ImGui::Separator();
    // Every click refreshes the copy from the file, closing as well as opening.
    if (ImGui::MenuItem("Edit Config", nullptr, &editConfigOpen_))
        ReadConfigForEditor();
    // Besides performanceOpen_, this flips the flag remembered for the current view (editing or
    // playing). Play, Stop and Pause then restore the window's state for each view separately.
    if (ImGui::MenuItem("Performance", nullptr, &performanceOpen_))
    {
        bool& remembered = EditingView() ? performanceOpenEditing_ : performanceOpenPlaying_;
        remembered = !remembered;
    }
    ImGui::EndMenu();
}

void Editor::ShowToolStrip()
{
    ImGui::Dummy(ImVec2(kStripGap, 0.0f));
    // The label follows the core: "Stop" while it plays, "Stop Press F5" while paused. The action
    // follows playing_, which stays true through a pause, so the button stops a paused scene.
    const bool corePlaying = gCore && gCore->IsPlaying();
    const char* play = corePlaying ? "Stop" : paused_ ? "Stop Press F5" : "Play Press F5";
    // F5 acts when the key goes down, while F6 and F9 below act when their keys are released.
    if (ImGui::Button(play) || KeyTriggered(kKeyF5))
    {
        if (playing_)
            StopScene();
        else
            PlayScene();
    }
    // Drawn at half the alpha while there is nothing to pause.
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, 0.5f);
    // The button is disabled while not playing. F6 still reaches TogglePauseScene, which does
    // nothing when not playing.
    ImGui::BeginDisabled(!playing_);
    const bool pauseClicked = ImGui::Button(paused_ ? "UnPause" : " Pause");
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    if (pauseClicked || KeyReleased(kKeyF6))
        TogglePauseScene();
    if (ImGui::Button("Debug Draw") || KeyReleased(kKeyF9))
        debugDrawOpen_ = !debugDrawOpen_;
    if (debugDrawOpen_)
    {
        // End is called whatever Begin returns, as ImGui requires.
        if (ImGui::Begin("Draw Debug Option", nullptr,
                         ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoDocking))
            ImGui::Checkbox("DebugDraw overlaps?", &debugDrawOverlaps_);
        ImGui::End();
    }
    ImGui::Dummy(ImVec2(kStripGap, 0.0f));
    ShowGizmoToolbar();
    ImGui::Dummy(ImVec2(kStripGap, 0.0f));
    // The ratio is width over height, cast to double for %f. A 1600 by 1000 scene image shows
    // 1.600000.
    ImGui::Text("Current Aspect Ratio: %f", static_cast<double>(imageSize_.x / imageSize_.y));
    ShowHelpMarker("Adjust the Scene window until it becomes roughly 1.6f");
}

void Editor::ShowLoadPopup(bool open)
{
    // While playing, the popup is not opened, and a popup already open closes itself below.
    if (open && playing_)
        std::cout << "Load refused: the scene is playing; Stop it first" << std::endl;
    else if (open)
        ImGui::OpenPopup("Load Popup");
    if (!ImGui::BeginPopup("Load Popup"))
        return;
    // The scene it would replace is running.
    if (playing_)
    {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    ImGui::TextUnformatted("Load Saves: ");
    const AssetFile* chosen = nullptr;
    // A local copy holds the scenes, so the pointer in chosen stays valid until LoadScene uses it.
    // Clicking a Selectable also closes the popup.
    const std::vector<AssetFile> scenes = LoadableScenes();
    for (const AssetFile& scene : scenes)
        if (ImGui::Selectable(scene.name.c_str()))
            chosen = &scene;
    if (chosen)
        LoadScene(chosen->name, chosen->folder);
    ImGui::EndPopup();
}
