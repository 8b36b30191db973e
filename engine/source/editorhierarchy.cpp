// The editor's Hierarchy window: the scene's object tree, selection, parenting, canvas saving, prefab making,
// and what the Inspector shows.
#include "editor.h"
#include "editorshowinfo.h"

#include "assertion.h"
#include "c_canvas.h"
#include "camerainterface.h"
#include "core.h"
#include "gameobject.h"
#include "graphics.h"
#include "imgui_compat.h"
#include "objectfactory.h"
#include "resourcemanager.h"
#include "transforminterface.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Type tag that both ends of a Hierarchy drag share: DroppedObject accepts only payloads that
// DragObject sent under this tag.
constexpr const char* kObjectPayload = "DND_GAMEOBJECT_ITEM";
const ImVec4 kCountColour(0.0f, 1.0f, 0.0f, 1.0f);

// Sets every mapped flag to false but keeps the keys. Used on the id-to-selected map and on the
// prefab and material flag maps.
void ClearFlags(auto& flags)
{
    for (auto& [key, flag] : flags)
        flag = false;
}

// Makes the item drawn just before it a drag source. While the drag lasts, the payload carries the
// object's id by value and the tooltip shows its name.
void DragObject(const GameObject& object)
{
    if (!ImGui::BeginDragDropSource())
        return;
    const ObjectId id = object.GetID();
    ImGui::SetDragDropPayload(kObjectPayload, &id, sizeof id);
    ImGui::TextUnformatted(object.GetName().c_str());
    ImGui::EndDragDropSource();
}

// The id of an object dropped on the last item this frame, or 0.
ObjectId DroppedObject()
{
    ObjectId id = 0;
    if (!ImGui::BeginDragDropTarget())
        return id;
    const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(kObjectPayload);
    // A payload whose size differs from an ObjectId is ignored, so the function returns 0 and the
    // caller treats it as no drop.
    if (payload && payload->DataSize == sizeof id)
        std::memcpy(&id, payload->Data, sizeof id);
    ImGui::EndDragDropTarget();
    return id;
}
}

// Clears every inspected field first, so only the fields of the new kind are set. With reset, the
// selection map is rebuilt with every live object unselected. A scene object is marked selected
// and its id is kept for InspectedObject. A prefab or a material clears the scene selection flags
// instead.
void Editor::SetInspected(GameObject* object, const std::string& material, InspectorKind kind, bool reset)
{
    inspected_ = nullptr;
    inspectedId_ = 0;
    inspectedMaterial_.clear();
    inspectedIsPrefab_ = false;
    inspectorKind_ = kind;
    if (reset)
    {
        objects_.clear();
        if (gFactory)
            for (const GameObject* live : gFactory->GetObjects())
                objects_[live->GetID()] = false;
    }
    switch (kind)
    {
    case InspectorKind::SceneObject:
        ClearFlags(prefabFlags_);
        inspected_ = object;
        if (object)
            objects_[inspectedId_ = object->GetID()] = true;
        break;
    case InspectorKind::Prefab:
        ClearFlags(objects_);
        inspected_ = object;
        inspectedIsPrefab_ = true;
        if (object)
            prefabFlags_[object->GetPrefabID()] = true;
        break;
    case InspectorKind::Material:
        ClearFlags(objects_);
        inspectedMaterial_ = material;
        materialFlags_[material] = true;
        break;
    case InspectorKind::Nothing:
        ForgetScriptProperties();
        break;
    }
}

// Other kinds return the pointer unchecked. A scene object is returned only when the factory still
// finds that same pointer under the stored id.
GameObject* Editor::InspectedObject() const
{
    if (inspectorKind_ != InspectorKind::SceneObject)
        return inspected_;
    // Destroyed objects are freed while the scene plays: only a live one may be used.
    return gFactory && inspected_ && gFactory->FindObjectById(inspectedId_) == inspected_ ? inspected_ : nullptr;
}

// Without addToSelection, the flags, selected_ and picked_ are emptied first. picked_ takes every
// click, repeats included, while selected_ holds each object at most once. The object must be
// non-null, since its id is read.
void Editor::SelectObject(GameObject* object, bool addToSelection)
{
    if (!addToSelection)
    {
        ClearFlags(objects_);
        selected_.clear();
        picked_.clear();
    }
    picked_.push_back(object);
    bool& selected = objects_[object->GetID()];
    selected = !selected;
    if (selected && std::ranges::find(selected_, object) == selected_.end())
        selected_.push_back(object);
    SetInspected(object, {}, InspectorKind::SceneObject, false);
}

// Refuses a missing object, a drop onto itself, a dragged object for which IsDescendant(&row)
// holds, and any row that already has a parent, so only top-level rows take children. The object
// is detached from its old parent before it is added.
bool Editor::DropOnto(GameObject& row, ObjectId draggedId)
{
    GameObject* dragged = gFactory ? gFactory->FindObjectById(draggedId) : nullptr;
    if (!dragged || dragged == &row || dragged->IsDescendant(&row) || row.GetParent())
        return false;
    dragged->DetachFromParent();
    row.AddChild(dragged);
    return true;
}

// SavingRefused is asked before the name is checked. For example, a canvas named "Menu" writes
// itself, followed by its elements, to Assets/UI/Menu.xml under the factory's root folder, and on
// success its name is appended to uiFiles.
bool Editor::SaveCanvas(GameObject& canvasObject)
{
    const std::string name = canvasObject.GetName();
    const auto* canvas = canvasObject.GetComponent<Canvas>();
    if (SavingRefused("Save canvas"))
        return false;
    if (!canvas || !gFactory || !inspector::IsPlainFileName(name))
    {
        ASSERT(false, "Canvas \"" + name + "\" not saved: its name cannot name a file in Assets/UI");
        return false;
    }
    std::vector<GameObject*> objects{&canvasObject};
    objects.insert(objects.end(), canvas->GetElements().begin(), canvas->GetElements().end());
    if (!SaveObjects(gFactory->GetRootFolder() + "Assets/UI/" + name + ".xml", "Objects", objects))
        return false;
    if (gResourceManager)
        gResourceManager->uiFiles.push_back(name);
    return true;
}

bool Editor::ConvertToPrefab(GameObject& object)
{
    // The scene systems are unregistered only after MakePrefab succeeds. Then the object leaves
    // both selection lists and the Inspector is emptied, so no list keeps the pointer.
    if (!gFactory || !gCore || SavingRefused("Convert to Prefab") || !gFactory->MakePrefab(&object))
        return false;
    // A prefab is no part of the scene: no system may draw, simulate or run it.
    for (System* system : gCore->MessageReceivers())
        system->UnregisterObject(&object);
    std::erase(selected_, &object);
    std::erase(picked_, &object);
    SetInspected(nullptr, {}, InspectorKind::Nothing, false);
    gFactory->SavePrefabs(gFactory->GetRootFolder() + "Assets/Prefabs/");
    RefreshPrefabList();
    return true;
}

// Keeps the camera's orientation and puts it one unit behind the target along its forward. For
// example, a target at (0,0,5) with forward (0,0,1) puts the camera at (0,0,4). The view is marked
// dirty so it is rebuilt.
void Editor::FrameObject(const GameObject& object)
{
    Graphics* graphics = gCore ? gCore->GetGraphics() : nullptr;
    const TransformInterface* target = object.GetTransform();
    if (!graphics || !target)
        return;
    GameObject& camera = graphics->GetEditorCamera();
    TransformInterface* transform = camera.GetTransform();
    if (!transform || !camera.GetCamera())
        return;
    transform->SetPosition(target->GetPosition() - transform->GetForward());
    camera.GetCamera()->SetViewDirty(true);
}

void Editor::ShowHierarchyWindow(const PanelRect& place)
{
    PlaceNextWindow(place, false);
    // End below runs whether or not Begin returned true, as the GUI requires.
    if (ImGui::Begin("Hierarchy", nullptr, ImGuiWindowFlags_NoCollapse) && gFactory)
    {
        const std::vector<GameObject*> objects = gFactory->GetObjects();
        ImGui::TextColored(kCountColour, "No. game objects: ");
        ImGui::SameLine();
        ImGui::Text("%zu", objects.size());
        ShowSearchField(hierarchyFilter_);
        // Read once per frame: a double click in the focused window frames the inspected object
        // when it is drawn as a root row.
        const bool framing = ImGui::IsWindowFocused() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        for (GameObject* object : objects)
        {
            // Only roots that pass the filter start a tree; their children are drawn by
            // ShowHierarchyTree.
            if (object->GetParent() || !hierarchyFilter_.Passes(object->GetName()))
                continue;
            ShowHierarchyTree(*object);
            if (framing && object == InspectedObject())
                FrameObject(*object);
        }
    }
    ImGui::End();
}

// The rows of the object and of every open node below it. The open branches are walked with a stack of
// their own: the tree's depth comes from the level file. The GUI keeps a bit per nesting level in 32 bits, so
// rows deeper than that are drawn at the deepest indent without nesting further.
void Editor::ShowHierarchyTree(GameObject& top)
{
    constexpr std::size_t kDeepestNesting = 31;
    // One open node: the next child to draw, and whether a tree level was pushed for it, which
    // decides whether a TreePop is owed.
    struct Branch
    {
        GameObject* object;
        std::size_t next;
        bool nested;
    };
    std::vector<Branch> open;
    std::size_t nesting = 0;
    // Only a node that opened and has children is pushed, and the nesting count grows only when a
    // level was really pushed.
    const auto show = [&](GameObject& object) {
        const bool nest = nesting < kDeepestNesting;
        if (ShowHierarchyNode(object, nest))
        {
            open.push_back({&object, 0, nest});
            nesting += nest ? 1 : 0;
        }
    };
    show(top);
    while (!open.empty())
    {
        Branch& branch = open.back();
        // Re-read every step: a drop or an unparent may change the children while they are drawn.
        const std::vector<GameObject*>& children = branch.object->GetChildren();
        if (branch.next >= children.size())
        {
            // Pops the level this branch pushed, keeping pushes and pops paired.
            if (branch.nested)
            {
                ImGui::TreePop();
                --nesting;
            }
            open.pop_back();
            continue;
        }
        // The index is advanced while the argument is evaluated, before show can push onto open
        // and move the vector that the branch reference points into.
        show(*children[branch.next++]);
    }
}

// Returns true only for an open node with children, which the caller then walks. An open leaf that
// pushed a level pops it at once. With nest false, NoTreePushOnOpen pushes nothing, so nothing is
// owed.
bool Editor::ShowHierarchyNode(GameObject& object, bool nest)
{
    const bool leaf = object.GetChildren().empty();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick;
    if (const auto entry = objects_.find(object.GetID()); entry != objects_.end() && entry->second)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (leaf)
        flags |= ImGuiTreeNodeFlags_Leaf;
    if (!nest)
        flags |= ImGuiTreeNodeFlags_NoTreePushOnOpen;
    // The "##id" suffix gives rows with the same name distinct GUI ids while only the name is
    // shown.
    const std::string label = object.GetName() + "##" + std::to_string(object.GetID());
    const bool open = ImGui::TreeNodeEx(label.c_str(), flags);
    // The context menu is offered only when at least one of its three buttons could appear, and
    // never while a prefab is inspected.
    if (open && !inspectedIsPrefab_ && (object.GetCanvas() || object.GetParent() || object.GetPrefabID() == 0))
        ShowNodeMenu(object);
    // A click on the open arrow only toggles the node. Ctrl adds to the selection instead of
    // replacing it.
    if (ImGui::IsItemClicked(ImGuiMouseButton_Left) && !ImGui::IsItemToggledOpen())
        SelectObject(&object, ImGui::GetIO().KeyCtrl);
    if (const ObjectId dropped = DroppedObject())
        DropOnto(object, dropped);
    DragObject(object);
    if (open && leaf && nest)
        ImGui::TreePop();
    return open && !leaf;
}

// Right-click menu of the row just drawn. Each button acts, then closes the popup.
void Editor::ShowNodeMenu(GameObject& object)
{
    if (!ImGui::BeginPopupContextItem())
        return;
    if (object.GetParent() && ImGui::Button("Unparent##unparentObjBtn"))
    {
        object.DetachFromParent();
        ImGui::CloseCurrentPopup();
    }
    if (object.GetCanvas() && ImGui::Button("Save canvas##saveCanvasBtn"))
    {
        SaveCanvas(object);
        ImGui::CloseCurrentPopup();
    }
    if (object.GetPrefabID() == 0 && ImGui::Button("Convert to Prefab##convertToPrefabBtn"))
    {
        ConvertToPrefab(object);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
