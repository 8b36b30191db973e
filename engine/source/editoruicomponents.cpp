// The Inspector's editors of the script holder and the UI components. None of these edits can be undone.
#include "editoruicomponents.h"

#include "assertion.h"
#include "c_canvas.h"
#include "c_canvasrenderer.h"
#include "c_image.h"
#include "c_recttransform.h"
#include "core.h"
#include "editor.h"
#include "editorscripts.h"
#include "editorshowinfo.h"
#include "gameobject.h"
#include "logic.h"
#include "monobehavior.h"
#include "numberfields.h"
#include "resourcemanager.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <climits>

namespace
{
// Null when no core exists, so callers check the result before asking Logic for script names.
Logic* CurrentLogic()
{
    return gCore ? gCore->GetLogic() : nullptr;
}

void ShowEnabledCheckbox(Component& component, const char* label)
{
    // The flag is read every frame but written back only on the frame the box is clicked, so an
    // untouched checkbox leaves the component alone.
    bool enabled = component.IsEnabled();
    if (ImGui::Checkbox(label, &enabled))
        component.SetEnabled(enabled);
}
} // namespace

namespace inspector
{
void ShowRectTransformEditor(RectTransform& rect)
{
    Vector3 position = rect.GetPosition();
    ColouredText(kLabelPale, "Position (X, Y, Z):");
    // DragN edits three floats starting at &position.x, so x, y and z must lie next to each other
    // in Vector3; the setter runs only on a frame where the drag changed them.
    if (numberfield::DragN("##rectTxPos", &position.x, 3, 0.1f, -FLT_MAX, FLT_MAX, "%.3f"))
        rect.SetPosition(position);
    Vector2 scale = rect.GetScale();
    ColouredText(kLabelPale, "Scale (X, Y):");
    // The lower bound of zero keeps a drag from giving the rect a negative scale.
    if (numberfield::DragN("##rectTxScale", &scale.x, 2, 0.01f, 0.0f, FLT_MAX, "%.3f"))
        rect.SetScale(scale);
    float rotation = rect.GetRotation();
    ColouredText(kLabelPale, "Rot (X, Y):");
    if (numberfield::Drag("##rectTxRot", rotation, 0.01f, -FLT_MAX, FLT_MAX, "%.3f"))
        rect.SetRotation(rotation);
}

void ShowCanvasRendererEditor(const CanvasRenderer& renderer)
{
    ColouredText(kLabelMint, "In Canvas: ");
    ImGui::SameLine();
    const Canvas* canvas = renderer.GetCanvas();
    // With no canvas, or no owner found for it, the fallback text is shown in place of a name.
    const GameObject* owner = canvas ? canvas->GetGameObject(false) : nullptr;
    ColouredText(kLabelPale, owner ? owner->GetName().c_str() : "Not attached to any canvases.");
}

void ShowImageEditor(Image& image)
{
    ShowEnabledCheckbox(image, "Enable?##uiCompEnable");
    ColouredText(kLabelPale, "Material:");
    std::string chosen;
    // Without a resource manager the combo is skipped; otherwise chosen is filled only when
    // NameCombo reports a pick, and the material is then set by that name.
    if (gResourceManager &&
        NameCombo("##imgMat", image.GetMaterial().name, gResourceManager->materials, chosen))
        image.SetMaterial(chosen);
    ColouredText(kLabelPale, "Set Alpha:");
    float alpha = image.GetAlpha();
    if (numberfield::Drag("##rectTxRot", alpha, 0.01f, 0.0f, 1.0f, "%.3f"))
        image.SetAlpha(alpha);
}

void ShowCanvasEditor(Canvas& canvas)
{
    ShowEnabledCheckbox(canvas, "Enable?##uiCompEnable");
    ColouredText(kLabelPale, "Pixel Per Unit:");
    // The drag edits an int, so a PPU above INT_MAX shows as INT_MAX (3000000000 shows as
    // 2147483647); the drag's lower bound of 0 keeps the cast back to unsigned from wrapping.
    int pixelsPerUnit = static_cast<int>(std::min<unsigned>(canvas.GetPPU(), INT_MAX));
    if (numberfield::Drag("##uiPPU", pixelsPerUnit, 1.0f, 0, INT_MAX, "%d"))
        canvas.SetPPU(static_cast<unsigned>(pixelsPerUnit));
}
} // namespace inspector

void Editor::ShowScriptAndUIEditor(GameObject& object, Component& component)
{
    // The kind picks the class for each static_cast, so it must match the component's real class;
    // any other kind draws nothing here.
    switch (component.GetKind())
    {
    case CompEnum::MonoBehavior:
        ShowScriptEditor(object, static_cast<MonoBehaviorDLL&>(component));
        break;
    case CompEnum::RectTransform:
        inspector::ShowRectTransformEditor(static_cast<RectTransform&>(component));
        break;
    case CompEnum::CanvasRenderer:
        inspector::ShowCanvasRendererEditor(static_cast<CanvasRenderer&>(component));
        break;
    case CompEnum::Image:
        inspector::ShowImageEditor(static_cast<Image&>(component));
        break;
    case CompEnum::Canvas:
        inspector::ShowCanvasEditor(static_cast<Canvas&>(component));
        break;
    default:
        break;
    }
}

void Editor::ShowScriptEditor(GameObject& object, MonoBehaviorDLL& holder)
{
    ScriptEditorState& state = ScriptEditor();
    ShowEnabledCheckbox(holder, "Enable ##transform");
    ImGui::TextUnformatted("Scripts Attached to the Object: ");
    const std::vector<std::string> names = holder.GetAttachedScriptNames();
    for (std::size_t n = 0; n < names.size(); ++n)
        ImGui::Text("%zu. %s", n + 1, names[n].c_str());
    ImGui::TextUnformatted("");
    inspector::NameCombo("Scripts", state.chosenScriptName, scriptNames_);
    if (ImGui::Button("Add Script"))
        AddChosenScript(object, holder);
    // The refresh flag is handed to ShowScripts and then cleared, so a requested refresh lasts for
    // one frame.
    state.ShowScripts(object, refreshScriptInspector);
    refreshScriptInspector = false;
}

void Editor::AddChosenScript(GameObject& object, MonoBehaviorDLL& holder)
{
    ScriptEditorState& state = ScriptEditor();
    // Forget runs before any check, so it happens even when the chosen name turns out unknown and
    // nothing is added.
    state.Forget();
    Logic* logic = CurrentLogic();
    const std::string& name = state.chosenScriptName;
    // Only a name that Logic lists among its scripts is added; with no Logic nothing happens.
    if (!logic || !std::ranges::count(logic->GetScriptNames(), name))
        return;
    if (!inspectedIsPrefab_)
    {
        holder.RegisterScript(name);
        return;
    }
    // For a prefab, each instance that has a script holder registers the name; instances without
    // one are skipped.
    for (GameObject* instance : inspector::InstancesOf(object))
        if (auto* instanceHolder = instance->GetComponent<MonoBehaviorDLL>())
            instanceHolder->RegisterScript(name);
    // The prefab is not in the scene: it holds a clone without joining Logic's objects.
    if (holder.FindExact(name))
    {
        ASSERT(false, name + " already added");
        return;
    }
    // FindScript hands over a new script; its owner is set to the prefab object before the holder
    // takes ownership of it under the name.
    if (std::unique_ptr<MonoBehaviorInterface> script = logic->FindScript(name))
    {
        script->owner = &object;
        holder.SetScript(name, std::move(script));
    }
}
