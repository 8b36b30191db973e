// The Inspector's body for a scene object or a prefab: the header with the object's ids, name, tag and flags,
// the prefab save, one editor per component, and the Add and Remove Component popups.
#include "editorshowinfo.h"

#include "assertion.h"
#include "c_particlesystem.h"
#include "componentregistry.h"
#include "core.h"
#include "editor.h"
#include "graphics.h"
#include "logic.h"
#include "monobehavior.h"
#include "numberfields.h"
#include "objectfactory.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <iostream>

namespace inspector
{
// Walks every live object the factory holds and keeps those whose prefab id equals this object's
// id. Without a factory it returns an empty list.
std::vector<GameObject*> InstancesOf(const GameObject& prefab)
{
    std::vector<GameObject*> instances;
    if (!gFactory)
        return instances;
    for (GameObject* live : gFactory->GetObjects())
        if (live->GetPrefabID() == prefab.GetID())
            instances.push_back(live);
    return instances;
}

// The text goes in through "%s", so a percent sign in it is shown as it stands and is not read as
// a format directive.
void ColouredText(const ImVec4& colour, const char* text)
{
    ImGui::TextColored(colour, "%s", text);
}

void Tooltip(const char* text)
{
    // Hovering is tested on the item drawn just before the call, so this must come straight after
    // the widget it describes.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", text);
}

// Returns true for every frame the list is open, whether or not a name was picked. A click copies
// that name into choice, and the entry equal to choice is drawn highlighted.
bool NameCombo(const char* label, std::string& choice, const std::vector<std::string>& names,
               ImGuiComboFlags flags)
{
    if (!ImGui::BeginCombo(label, choice.c_str(), flags))
        return false;
    for (const std::string& name : names)
        if (ImGui::Selectable(name.c_str(), name == choice))
            choice = name;
    // EndCombo is reached only when BeginCombo returned true, which is how ImGui pairs the two.
    ImGui::EndCombo();
    return true;
}

bool ConfirmButtons()
{
    // "OK" takes the default focus when the popup appears. Both buttons are drawn before either is
    // acted on, so the row stays whole on the frame of the click.
    const bool confirmed = ImGui::Button("OK", ImVec2(120.0f, 0.0f));
    ImGui::SetItemDefaultFocus();
    ImGui::SameLine();
    const bool cancelled = ImGui::Button("Cancel", ImVec2(120.0f, 0.0f));
    if (confirmed || cancelled)
        ImGui::CloseCurrentPopup();
    return confirmed;
}

namespace
{
void SetWidth(float width)
{
    // A width of 0 or below sets nothing, and the next item keeps the width the layout gives it.
    if (width > 0.0f)
        ImGui::SetNextItemWidth(width);
}
}

bool EnterFloat(const char* id, float& value, float width)
{
    SetWidth(width);
    return numberfield::Input(id, value);
}

bool EnterInt(const char* id, int& value, float width, const numberfield::Range<int>& range)
{
    SetWidth(width);
    return numberfield::Input(id, value, range);
}

bool EnterVector3(const std::array<const char*, 3>& ids, Vector3& value, float width)
{
    static constexpr const char* kAxes[] = {"x:", "y:", "z:"};
    bool committed = false;
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        if (axis > 0)
            ImGui::SameLine();
        ImGui::TextUnformatted(kAxes[axis]);
        ImGui::SameLine();
        // The results are joined with |= rather than ||, so all three fields are drawn every
        // frame. With || short-circuiting, a commit in x would skip drawing y and z for that
        // frame.
        committed |= EnterFloat(ids[axis], value[axis], width);
    }
    return committed;
}

std::vector<std::string> AddableComponentNames(const GameObject& object)
{
    // A UI object is one with a Canvas or CanvasRenderer, and a mesh object is one with a
    // MeshFilter or MeshRenderer. An object that is both loses all four names from the list.
    const bool isUI = object.FirstOfType(CompEnum::Canvas) || object.FirstOfType(CompEnum::CanvasRenderer);
    const bool isMesh = object.FirstOfType(CompEnum::MeshFilter) || object.FirstOfType(CompEnum::MeshRenderer);
    std::vector<std::string> names;
    // The names keep the order in which the registry's creators are iterated.
    for (const auto& [name, creator] : ComponentCreators())
    {
        if (isUI && (name == "MeshFilter" || name == "MeshRenderer"))
            continue;
        if (isMesh && (name == "Canvas" || name == "CanvasRenderer"))
            continue;
        names.push_back(name);
    }
    return names;
}

namespace
{
Graphics* GraphicsSystem()
{
    // Null when there is no core, so every caller checks it before use.
    return gCore ? gCore->GetGraphics() : nullptr;
}
}

std::vector<std::string> RemovableComponentNames(const GameObject& object)
{
    std::vector<std::string> names;
    for (const auto& component : object.GetComponents())
    {
        const char* name = EditorNamesOf(*component).removeName;
        // A component without a removal name is not offered at all.
        if (!name)
            continue;
        names.emplace_back(name);
        // The script holder's own removal name is followed by each attached script's name, so a
        // single script can be picked for removal apart from its holder.
        if (component->GetKind() == CompEnum::MonoBehavior)
            std::ranges::move(static_cast<const MonoBehaviorDLL&>(*component).GetAttachedScriptNames(),
                              std::back_inserter(names));
    }
    return names;
}

void AddChosenComponent(GameObject& object, const std::string& choice)
{
    // Picking either half of the mesh pair adds both, the filter first.
    if (choice == "MeshFilter" || choice == "MeshRenderer")
    {
        RecordComponentAdd(object, "MeshFilter");
        RecordComponentAdd(object, "MeshRenderer");
    }
    else
        RecordComponentAdd(object, choice);
    // Any choice whose name contains "Collider" also records a RigidBody, added after the
    // collider.
    if (choice.find("Collider") != std::string::npos)
        RecordComponentAdd(object, "RigidBody");
}

bool RemoveChosenComponent(GameObject& object, const std::string& choice,
                           const std::vector<std::string>& scriptPrototypes)
{
    // The graphics system drops the object's renderable, particle system or light before the
    // component removal is recorded. Without a graphics system, only the recorded removal happens.
    Graphics* graphics = GraphicsSystem();
    if (choice == "MeshRenderer" || choice == "MeshFilter")
    {
        if (graphics)
            graphics->RemoveRenderable(&object);
        RecordComponentRemove(object, "MeshRenderer");
        RecordComponentRemove(object, "MeshFilter");
    }
    else
    {
        if (graphics && choice == "ParticleSystem")
            graphics->RemoveParticleSystem(&object);
        if (graphics && (choice == "DirectionalLight" || choice == "PointLight"))
            graphics->RemoveLight(&object);
        RecordComponentRemove(object, choice);
    }
    // A choice containing "MonoBehaviorDLL" also records the removal of "MonoBehavior".
    if (choice.find("MonoBehaviorDLL") != std::string::npos)
        RecordComponentRemove(object, "MonoBehavior");
    // The holder is looked up after the removals above. A name is erased as a script only when the
    // object still has a holder and the name is among the prototypes, so a plain component removal
    // returns false.
    auto* holder = object.GetComponent<MonoBehaviorDLL>();
    if (!holder || std::ranges::find(scriptPrototypes, choice) == scriptPrototypes.end())
        return false;
    holder->EraseScript(choice);
    return true;
}

namespace
{
GameObject* PrefabOf(const GameObject& instance)
{
    // A prefab id of 0 marks an object not made from a prefab, and null is returned without a
    // search. Otherwise the factory's prefabs are searched linearly by id.
    if (!gFactory || instance.GetPrefabID() == 0)
        return nullptr;
    for (GameObject* prefab : gFactory->GetPrefabs())
        if (prefab->GetID() == instance.GetPrefabID())
            return prefab;
    return nullptr;
}
}

std::string PrefabFileOf(const GameObject& instance)
{
    const GameObject* prefab = PrefabOf(instance);
    return prefab ? PrefabFileName(prefab->GetName(), prefab->GetID()) : std::string();
}

bool SaveInstanceAsPrefab(const GameObject& instance)
{
    GameObject* prefab = PrefabOf(instance);
    if (!Check(prefab, instance.GetName() + " - no prefab has the id " + std::to_string(instance.GetPrefabID())))
        return false;
    // The prefab's current contents are taken into a copy under its own name and id, so a failed
    // write can put them back.
    GameObject before(prefab->GetName(), prefab->GetID());
    before.TakePrefabContents(*prefab);
    // The prefab takes the instance's contents before the write, since the factory saves the
    // prefab object itself.
    prefab->TakePrefabContents(instance);
    // The factory is known to exist here, because PrefabOf found a prefab only through it.
    const std::string folder = gFactory->GetRootFolder() + "Assets/Prefabs/";
    if (gFactory->SavePrefab(*prefab, folder))
        return true;
    ASSERT(false, "Error creating " + folder + PrefabFileName(prefab->GetName(), prefab->GetID()));
    // After a failed write, the saved copy's contents go back into the prefab, so it is left as
    // before the attempt.
    prefab->TakePrefabContents(before);
    return false;
}
}

void Editor::ShowObjectInfo()
{
    // With nothing inspected, the Inspector's body stays empty.
    GameObject* object = InspectedObject();
    if (!object)
        return;
    ShowObjectHeader(*object);
    // The editors may park a component: the list is walked as it stood.
    std::vector<Component*> components;
    for (const auto& component : object->GetComponents())
        components.push_back(component.get());
    for (Component* component : components)
        ShowComponentEditor(*object, *component);
    // The popups are drawn after the component editors, so their buttons sit below the component
    // list.
    ShowAddComponentPopup(*object);
    ShowRemoveComponentPopup(*object);
}

namespace
{
void LabelledValue(const char* label, const std::string& value)
{
    inspector::ColouredText(inspector::kLabelGreen, label);
    ImGui::SameLine();
    ImGui::TextUnformatted(value.c_str());
}

// A text field that takes its value from the object every frame and hands the text over only on Enter.
template <class Setter>
void EnterText(const char* id, std::string text, Setter set)
{
    ImGui::SetNextItemWidth(ImGui::GetWindowWidth() - 15.0f);
    if (ImGui::InputText(id, &text, ImGuiInputTextFlags_EnterReturnsTrue))
        set(text);
}
}

void Editor::ShowObjectHeader(GameObject& object)
{
    using namespace inspector;
    // A prefab is not a live object, so 0 is shown for its object id.
    LabelledValue("Obj ID: ", inspectedIsPrefab_ ? "0 (Not an instantiated object)" : std::to_string(object.GetID()));
    GameObject* parent = object.GetParent();
    LabelledValue("Parent ID: ", parent ? std::to_string(parent->GetID()) : "0");
    if (parent)
    {
        ImGui::SameLine();
        if (ImGui::Button("Unparent##unparentObj"))
            object.DetachFromParent();
    }
    // For an inspected prefab, its own id is its prefab id; for a scene object, the id it was made
    // from is used.
    const ObjectId prefabId = inspectedIsPrefab_ ? object.GetID() : object.GetPrefabID();
    LabelledValue("Prefab ID: ", prefabId ? std::to_string(prefabId) : "0 (Not a prefab)");
    // The save button appears only on an object whose prefab id is nonzero.
    if (object.GetPrefabID() != 0)
    {
        ImGui::SameLine();
        if (ImGui::Button("Save this prefab...##savePrefabBtn"))
            ImGui::OpenPopup("Save Prefab?");
        // The popup is drawn every frame, and it shows once OpenPopup has been called on its name.
        ShowSavePrefabPopup(object);
    }

    ColouredText(kLabelGreen, "Enable?");
    bool active = object.IsActive();
    // The checkbox edits a local copy, so SetActive runs only on the frame the box is clicked.
    if (ImGui::Checkbox("##enable", &active))
        object.SetActive(active);
    ColouredText(kLabelGreen, "Name");
    EnterText("##name", object.GetName(), [&object](const std::string& name) { object.SetName(name); });
    ColouredText(kLabelGreen, "Tag");
    EnterText("##tag", object.GetTag(), [&object](const std::string& tag) { object.SetTag(tag); });
    ColouredText(kLabelGreen, "Moveable?");
    ImGui::SameLine();
    bool moveable = object.IsMoveable();
    if (ImGui::Checkbox("##moveableObject", &moveable))
        object.SetMoveable(moveable);
    ImGui::Separator();
}

void Editor::ShowSavePrefabPopup(GameObject& object)
{
    if (!ImGui::BeginPopupModal("Save Prefab?", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    // The file name is worked out each frame and comes out empty when no prefab has the object's
    // prefab id.
    const std::string file = inspector::PrefabFileOf(object);
    ImGui::Text("Save as %s?", file.c_str());
    ImGui::Separator();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 0.0f));
    ImGui::Checkbox("Don't ask me next time", &dontAskPrefabSave_);
    ImGui::PopStyleVar();
    // The save runs only on "OK" and only when SavingRefused returns false.
    if (inspector::ConfirmButtons() && !SavingRefused("Save Prefab"))
        inspector::SaveInstanceAsPrefab(object);
    ImGui::EndPopup();
}

namespace
{
bool IsScriptOrUI(CompEnum type)
{
    // These five kinds go to the script and UI editor, and every other kind except the particle
    // system goes to the scene component editor.
    return type == CompEnum::MonoBehavior || type == CompEnum::RectTransform || type == CompEnum::CanvasRenderer ||
           type == CompEnum::Image || type == CompEnum::Canvas;
}
}

void Editor::ShowComponentEditor(GameObject& object, Component& component)
{
    const std::string label = EditorNamesOf(component).label;
    // An empty label means the component has no editor. A closed tree node draws nothing, and
    // TreePop is reached only after TreeNode returned true.
    if (label.empty() || !ImGui::TreeNode(label.c_str()))
        return;
    if (component.GetKind() == CompEnum::ParticleSystem)
        ShowParticleSystemEditor(object, static_cast<ParticleSystem&>(component));
    else if (IsScriptOrUI(component.GetKind()))
        ShowScriptAndUIEditor(object, component);
    else
        inspector::ShowSceneComponentEditor(object, component, inspectedIsPrefab_);
    ImGui::Separator();
    ImGui::TreePop();
}

namespace
{
// A button that opens the popup; true while the popup shows, to be ended with EndPopup.
bool PopupButton(const char* button, const char* popup)
{
    if (ImGui::Button(button))
        ImGui::OpenPopup(popup);
    // The button and BeginPopup run every frame. Only when the popup is open is true returned, and
    // the caller then owes an EndPopup.
    if (!ImGui::BeginPopup(popup))
        return false;
    ImGui::Separator();
    return true;
}
}

void Editor::ShowAddComponentPopup(GameObject& object)
{
    if (!PopupButton("Add Component", "Add Component Pop Up"))
        return;
    // The list is rebuilt each frame from the current components, so after a mesh is added the UI
    // names drop out at once.
    inspector::NameCombo("Components", addComponentChoice_, inspector::AddableComponentNames(object));
    if (ImGui::Button("Add New Component"))
    {
        inspector::AddChosenComponent(object, addComponentChoice_);
        ImGui::CloseCurrentPopup();
    }
    // Registration files only what is not filed yet: an added renderer, light or camera shows at once.
    Graphics* graphics = inspector::GraphicsSystem();
    if (graphics && !inspectedIsPrefab_)
        graphics->RegisterObject(&object);
    ImGui::EndPopup();
}

void Editor::ShowRemoveComponentPopup(GameObject& object)
{
    if (!PopupButton("Remove Component", "Remove Component Pop Up"))
        return;
    // The choice goes to standard output every frame the combo is open.
    if (inspector::NameCombo("Components", removeComponentChoice_, inspector::RemovableComponentNames(object),
                             ImGuiComboFlags_HeightLargest))
        std::cout << removeComponentChoice_ << '\n';
    if (ImGui::Button("Remove Component"))
    {
        Logic* logic = gCore ? gCore->GetLogic() : nullptr;
        // Without logic the prototype list is empty, so no script is erased. A true result sets
        // refreshScriptInspector, and the script inspector is rebuilt.
        if (inspector::RemoveChosenComponent(object, removeComponentChoice_,
                                             logic ? logic->GetScriptNames() : std::vector<std::string>{}))
            refreshScriptInspector = true;
    }
    ImGui::EndPopup();
}
