// The gizmo toolbar of the menu bar, its snap windows, and the Rendering Settings window.
#include "editor.h"
#include "editorkeys.h"

#include "core.h"
#include "graphics.h"
#include "imgui_compat.h"
#include "numberfields.h"

#include <cfloat>
#include <cstring>

namespace
{
using namespace editorkeys;
// A tool's tooltip waits this long under the mouse.
constexpr float kTooltipDelaySeconds = 1.0f;
// The snap windows fit their contents, cannot be resized or collapsed, and stay out of the docking
// layout.
constexpr ImGuiWindowFlags kSnapWindowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                              ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDocking;

// Rotate and scale get their own labels. Move, and any other operation, shows "Snap".
const char* SnapLabel(int operation)
{
    switch (operation)
    {
    case gizmo::kRotate: return "Angle Snap";
    case gizmo::kScale: return "Scale Snap";
    default: return "Snap";
    }
}

// A label, then its widget without one on the same line.
void FieldLabel(const char* label)
{
    ImGui::TextUnformatted(label);
    ImGui::SameLine();
}

bool DragSetting(const char* label, const char* id, float& value, float speed, float min, float max)
{
    FieldLabel(label);
    // Values are shown with three decimals; the min and max are handed on to the drag field.
    return numberfield::Drag(id, value, speed, min, max, "%.3f");
}
}

void Editor::ShowHelpMarker(const char* text)
{
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered())
        return;
    ImGui::BeginTooltip();
    // The tooltip text wraps at 35 times the font size.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void Editor::ShowToolButton(const char* label, int operation, std::uint16_t key, const char* tip)
{
    if (ImGui::RadioButton(label, gizmoSettings_.operation == operation))
        gizmoSettings_.operation = operation;
    // The key selects the tool only while the right mouse button is not held, so the letter keys
    // can be used for something else during a right-button drag.
    if (KeyPressed(key) && !KeyPressed(kRightButton))
        gizmoSettings_.operation = operation;
    float& hovered = gizmoSettings_.toolHoverSeconds[operation];
    // Frame time is added while the button is hovered, and the count resets to 0 once the mouse
    // leaves. At 60 frames per second the tooltip shows after about 60 frames. Without a core,
    // nothing is added and the tooltip never shows.
    hovered = ImGui::IsItemHovered() ? hovered + (gCore ? gCore->GetFrameTime() : 0.0f) : 0.0f;
    if (hovered >= kTooltipDelaySeconds)
        ImGui::SetTooltip("%s", tip);
    ImGui::SameLine();
}

void Editor::ShowGizmoToolbar()
{
    ShowToolButton("Move", gizmo::kMove, kKeyQ, "Move Tool (Q)");
    ShowToolButton("Rotate", gizmo::kRotate, kKeyW, "Rotate Tool (W)");
    ShowToolButton("Scale", gizmo::kScale, kKeyE, "Scale Tool (E)");
    ImGui::TextUnformatted(SnapLabel(gizmoSettings_.operation));
    ImGui::SameLine();
    ShowHelpMarker("Press Shift to snap");
    ImGui::SameLine();
    // Snapping follows the Shift key as it is held each frame; it is not a toggle and has no
    // widget.
    gizmoSettings_.useSnap = KeyPressed(kKeyShift);
    ImGui::Checkbox("Show Snap value", &gizmoSettings_.showSnapValue);
    ImGui::SameLine();
    // The Six key flips bound sizing once per press, because it is read as a trigger and not as
    // held.
    if (KeyTriggered(kKeySix))
        gizmoSettings_.boundSizing = !gizmoSettings_.boundSizing;
    ImGui::Checkbox("Bound Sizing", &gizmoSettings_.boundSizing);
    ImGui::SameLine();
    ShowSnapWindows();
}

void Editor::ShowSnapWindows()
{
    gizmo::Settings& settings = gizmoSettings_;
    if (settings.showSnapValue)
    {
        // Closing a window clears its flag, and End is called whatever Begin returned, as ImGui
        // requires.
        if (ImGui::Begin("Snap Value", &settings.showSnapValue, kSnapWindowFlags))
        {
            // Rotation and scale snap by one value in snap[0], while movement snaps by all three
            // axes.
            if (settings.operation == gizmo::kRotate || settings.operation == gizmo::kScale)
                numberfield::Input(settings.operation == gizmo::kRotate ? "##Angle Snap" : "##Scale Snap",
                                   settings.snap[0]);
            else
                numberfield::InputN("##Snap", settings.snap, 3);
        }
        ImGui::End();
    }
    if (settings.boundSizing)
    {
        if (ImGui::Begin("Bound Sizing", &settings.boundSizing, kSnapWindowFlags))
        {
            ImGui::Checkbox("##BoundsSnap", &settings.boundsSnapOn);
            ImGui::SameLine();
            numberfield::InputN("Snap", settings.boundsSnap, 3);
        }
        ImGui::End();
    }
}

void Editor::ShowRenderingSettings()
{
    Graphics* graphics = gCore ? gCore->GetGraphics() : nullptr;
    // When graphics is missing, the window is still begun and ended but stays empty.
    if (!ImGui::Begin("Rendering Settings", &renderingSettingsOpen_, ImGuiWindowFlags_NoCollapse) || !graphics)
    {
        ImGui::End();
        return;
    }
    RenderSettings& settings = graphics->settings;
    if (ImGui::CollapsingHeader("Lighting"))
    {
        FieldLabel("World Ambient");
        // The ambient colour is copied into a float array for the picker and handed back through
        // SetWorldAmbient only when it changes.
        float ambient[3] = {settings.worldAmbient.x, settings.worldAmbient.y, settings.worldAmbient.z};
        if (numberfield::Colour("##worldAmbientClr", ambient, 3))
            graphics->SetWorldAmbient(Vector3(ambient[0], ambient[1], ambient[2]));
        // The shadow values have no limits, while exposure is held to the range 0 to 10.
        DragSetting("Shadow Map Box Size", "##shadowMapBoxEdit", settings.shadowBoxHalfSize, 1.0f, -FLT_MAX, FLT_MAX);
        DragSetting("Light Near", "##lightNEdit", settings.shadowNear, 0.01f, -FLT_MAX, FLT_MAX);
        DragSetting("Light Far", "##lightFEdit", settings.shadowFar, 0.01f, -FLT_MAX, FLT_MAX);
        DragSetting("Shadow Height Offset", "##shoEdit", settings.shadowHeightOffset, 0.01f, -FLT_MAX, FLT_MAX);
        DragSetting("Exposure", "##exposureEdit", settings.exposure, 0.01f, 0.0f, 10.0f);
    }
    if (ImGui::CollapsingHeader("Skybox"))
    {
        FieldLabel("Render Skybox?");
        ImGui::Checkbox("##renderSkyboxCheck", &settings.renderSkybox);
        FieldLabel("SkyboxFolderName");
        char name[256] = {};
        // The zeroed 256-byte buffer takes at most 255 characters, so the name stays terminated. A
        // longer skybox name is shown cut short.
        std::strncpy(name, settings.skyboxName.c_str(), sizeof name - 1);
        ImGui::PushItemWidth(ImGui::GetWindowWidth() - 15.0f);
        // Only Enter hands the name over; the same name reloads nothing.
        if (ImGui::InputText("##skyboxFolderNameInput", name, sizeof name, ImGuiInputTextFlags_EnterReturnsTrue))
            graphics->SetSkybox(name);
        ImGui::PopItemWidth();
    }
    if (ImGui::CollapsingHeader("Debug"))
        ImGui::Checkbox("Draw Colliders?", &settings.drawColliders);
    ImGui::End();
}
