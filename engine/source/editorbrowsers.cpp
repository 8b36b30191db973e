// The Project window (the materials, for the material inspector) and the Prefabs window.
#include "editor.h"

#include "core.h"
#include "gameobject.h"
#include "graphics.h"
#include "imgui_compat.h"
#include "numberfields.h"
#include "objectfactory.h"
#include "resourcemanager.h"

#include <string>

namespace
{
const ImVec4 kCountColour(0.0f, 1.0f, 0.0f, 1.0f);
}

// Three tab buttons set projectTab_ to 1, 2 or 3. Only tab 1, Materials, draws anything below the
// separator, so the Models and Textures tabs leave the window empty.
void Editor::ShowProjectWindow()
{
    PlaceNextWindow(CurrentLayout().project, false);
    if (ImGui::Begin("Project"))
    {
        const char* tabs[] = {"Materials", "Models", "Textures"};
        for (int tab = 1; tab <= 3; ++tab)
        {
            if (tab > 1)
                ImGui::SameLine();
            if (ImGui::Button(tabs[tab - 1]))
                projectTab_ = tab;
        }
        ImGui::Separator();
        if (projectTab_ == 1)
            ShowMaterialList();
    }
    ImGui::End();
}

// Reading materialFlags_[name] adds an unflagged entry the first time a material is listed. A
// click clears every flag and inspects that material by name; reset is false, so the scene
// selection stays as it is.
void Editor::ShowMaterialList()
{
    ImGui::PushItemWidth(300.0f);
    ShowSearchField(projectFilter_);
    ImGui::PopItemWidth();
    ImGui::SameLine();
    ImGui::PushItemWidth(200.0f);
    numberfield::Slider("No. of Columns##materialColumns", materialColumns_, 1, 20, "%d");
    ImGui::PopItemWidth();
    ImGui::Columns(materialColumns_, nullptr, true);
    if (gResourceManager)
        for (const auto& entry : gResourceManager->materials)
        {
            const std::string& name = entry.first;
            if (!projectFilter_.Passes(name))
                continue;
            // With 3 columns, the 1st, 4th and 7th shown materials land in column 0, so a
            // separator opens each row of the grid.
            if (ImGui::GetColumnIndex() == 0)
                ImGui::Separator();
            if (ImGui::Selectable(name.c_str(), materialFlags_[name]))
            {
                for (auto& flag : materialFlags_)
                    flag.second = false;
                SetInspected(nullptr, name, InspectorKind::Material, false);
            }
            ImGui::NextColumn();
        }
    // This returns to one column even when there is no resource manager, so what follows in the
    // window is not laid out in the grid.
    ImGui::Columns(1);
    ImGui::Separator();
}

void Editor::ShowPrefabsWindow()
{
    PlaceNextWindow(CurrentLayout().prefabs, false);
    if (ImGui::Begin("Prefabs") && gFactory)
    {
        // The loop walks this local vector. The count shown covers every prefab, not only those
        // that pass the filter.
        const std::vector<GameObject*> prefabs = gFactory->GetPrefabs();
        ImGui::TextColored(kCountColour, "No. game prefabs: ");
        ImGui::SameLine();
        ImGui::Text("%zu", prefabs.size());
        ShowSearchField(prefabFilter_);
        for (GameObject* prefab : prefabs)
            if (prefabFilter_.Passes(prefab->GetName()))
                ShowPrefabRow(*prefab);
    }
    ImGui::End();
}

void Editor::ShowPrefabRow(GameObject& prefab)
{
    // The id after "##" keeps rows for prefabs with the same name apart in the GUI.
    const std::string id = std::to_string(prefab.GetID());
    if (ImGui::Selectable((prefab.GetName() + "##" + id).c_str(), prefabFlags_[prefab.GetID()], 0,
                          ImVec2(100.0f, 15.0f)))
    {
        // Without Ctrl the click replaces the selection. With Ctrl, this prefab is added to
        // picked_ and its flag flips.
        if (!ImGui::GetIO().KeyCtrl)
        {
            for (auto& flag : prefabFlags_)
                flag.second = false;
            picked_.clear();
        }
        picked_.push_back(&prefab);
        prefabFlags_[prefab.GetID()] = !prefabFlags_[prefab.GetID()];
        SetInspected(&prefab, "", InspectorKind::Prefab, false);
    }
    ImGui::SameLine();
    if (ImGui::Button(("Instantiate  ##" + id).c_str()))
        InstantiatePrefab(prefab);
}

// The instance is named after the prefab ("Tree" becomes "Tree Prefab ") and spawned from the
// prefab's id. The result is null when there is no factory or the spawn fails. The instance is
// then registered with graphics, if a core and its graphics exist, and becomes the only picked
// object.
GameObject* Editor::InstantiatePrefab(const GameObject& prefab)
{
    GameObject* instance = gFactory ? gFactory->SpawnObject(prefab.GetName() + " Prefab ", prefab.GetID()) : nullptr;
    if (!instance)
        return nullptr;
    if (Graphics* graphics = gCore ? gCore->GetGraphics() : nullptr)
        graphics->RegisterObject(instance);
    picked_.assign(1, instance);
    return instance;
}
