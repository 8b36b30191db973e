/*
 * Draws an ImGui control for a property value held in a variant and records the user's changes in
 * an undo entry. ShowValueWidget chooses the descriptor: the property's own editor when it has
 * one, otherwise the default for the variant's alternative. If the chosen editor is for another
 * alternative, it reports this once and shows the default read-only. Every widget edits a copy of
 * the value, never the value itself, and passes the copy to TrackEdit. TrackEdit keeps the value
 * from before the edit, keeps the latest value during it, and marks when the edit ends.
 */
#include "propertywidgets.h"

#include "assertion.h"
#include "numberfields.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <set>
#include <string>

namespace property
{
namespace
{
using editor::undo::entry;
namespace state = editor::undo::state;

// The widget's half of the edit protocol: a change starts or continues the edit, and the edit ends when its
// control is let go after changing something.
template <typename T>
void TrackEdit(entry& edit, const T& value, const T& edited, bool changed, bool deactivatedAfterEdit)
{
    // kChanged only describes this frame: it is set when the control changed the copy now and
    // cleared otherwise.
    edit.flags = changed ? edit.flags | state::kChanged : edit.flags & ~state::kChanged;
    if (changed)
    {
        // The original is captured only when an edit starts. A drag from 1 through 2 to 3 over
        // three frames leaves original 1 and newValue 3.
        if ((edit.flags & state::kEditing) == 0)
            edit.original = value;
        edit.flags |= state::kEditing;
        edit.newValue = edited;
    }
    // When a control changes and is released in the same frame, the edit starts and ends in this
    // one call, with both values filled.
    if ((edit.flags & state::kEditing) != 0 && deactivatedAfterEdit)
        edit.flags &= ~state::kEditing;
}

// A single control on a copy of the value; control draws it and says whether it changed the copy.
template <typename T, typename Control>
void EditCopy(entry& edit, const T& value, Control control)
{
    T copy = value;
    const bool changed = control(copy);
    // IsItemDeactivatedAfterEdit refers to the last item submitted, so it must come right after
    // the control and before anything else is drawn.
    TrackEdit(edit, value, copy, changed, ImGui::IsItemDeactivatedAfterEdit());
}

// A number that cannot be changed: a button of the cell's width labelled with it.
template <typename Number>
void NumberButton(const char* format, Number number)
{
    // snprintf cuts a longer label at 127 characters.
    char label[128];
    std::snprintf(label, sizeof label, format, number);
    // A width of -FLT_MIN stretches the button to the cell's right edge. Clicking it does nothing.
    ImGui::Button(label, ImVec2(-FLT_MIN, 0.0f));
}

// Precondition: the variant holds T. ShowValueWidget ensures this by matching the descriptor's
// kind to the variant index before any widget runs.
template <typename T>
const T& Typed(const PropertyValue& value)
{
    return *std::get_if<T>(&value);
}

template <typename Control>
void IntWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly,
               Control control)
{
    const int number = Typed<int>(value);
    if (readOnly)
        NumberButton(descriptor.intFormat, number);
    else
        EditCopy(edit, number, control);
}

template <typename Control>
void FloatWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly,
                 Control control)
{
    const float number = Typed<float>(value);
    if (readOnly)
        NumberButton(descriptor.floatFormat, static_cast<double>(number));
    else
        EditCopy(edit, number, control);
}

// Translucent red, green and blue tints, alpha 68 of 255, for the x, y and z fields.
constexpr std::array<ImU32, 3> kAxisTints = {IM_COL32(255, 0, 0, 68), IM_COL32(0, 255, 0, 68),
                                              IM_COL32(0, 0, 255, 68)};

std::array<float*, 2> Components(Vector2& vector)
{
    return {&vector.x, &vector.y};
}

std::array<float*, 3> Components(Vector3& vector)
{
    return {&vector.x, &vector.y, &vector.z};
}

template <typename Vector, std::size_t Count>
void VectorWidget(entry& edit, const PropertyValue& value, bool readOnly)
{
    static constexpr const char* kLabels[] = {"##value1", "##value2", "##value3"};
    const Vector& vector = Typed<Vector>(value);
    Vector copy = vector;
    const std::array<float*, Count> components = Components(copy);
    // Each field gets an equal share of the row. For example, with 300 available, an inner spacing
    // of 4 and three axes, each field is about 98.7 wide.
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemInnerSpacing.x) / Count;
    bool changed = false;
    bool deactivated = false;
    ImGui::PushItemWidth(width);
    for (std::size_t axis = 0; axis < Count; ++axis)
    {
        if (axis > 0)
            ImGui::SameLine(0.0f, 2.0f);
        // The position is taken before the field so that the tint rectangle drawn after it lies
        // over that field.
        const ImVec2 start = ImGui::GetCursorScreenPos();
        // Speed, range and format are fixed here; the descriptor plays no part for vectors.
        changed |= numberfield::Drag(kLabels[axis], *components[axis], 0.01f, -1000.0f, 1000.0f, "%.3f");
        // Releasing any one of the fields after editing ends the edit for the whole vector.
        deactivated |= ImGui::IsItemDeactivatedAfterEdit();
        ImGui::GetWindowDrawList()->AddRectFilled(
            start, ImVec2(start.x + width, start.y + ImGui::GetFrameHeight()), kAxisTints[axis]);
    }
    ImGui::PopItemWidth();
    // Read-only rows draw the same fields, but their changes stay on the discarded copy and never
    // reach the entry.
    if (!readOnly)
        TrackEdit(edit, vector, copy, changed, deactivated);
}

// The table is built once and indexed by the variant's alternative. Only the int and float entries
// carry bounds, formats and speeds; each of them spans its type's full range at speed 1.
const std::array<EditorDescriptor, 6>& Defaults()
{
    static const std::array<EditorDescriptor, 6> defaults = [] {
        std::array<EditorDescriptor, 6> made{};
        made[0] = {&IntDragWidget, INT_MIN, INT_MAX, "%d", 1.0f};
        made[1].widget = &BoolWidget;
        made[2] = {&FloatDragWidget, 0, 0, "%d", 1.0f, -FLT_MAX, FLT_MAX, "%.3f", 1.0f};
        made[3].widget = &StringWidget;
        made[4].widget = &Vector2Widget;
        made[5].widget = &Vector3Widget;
        // Each entry's kind equals its own index, so a fallback descriptor always passes the kind
        // check in ShowValueWidget.
        for (std::size_t kind = 0; kind < made.size(); ++kind)
            made[kind].kind = static_cast<std::uint8_t>(kind);
        return made;
    }();
    return defaults;
}

void ReportMismatchOnce(const PropertyInfo& info)
{
    // Keyed by the PropertyInfo's address, so a mismatched property is reported once per run even
    // though it is drawn every frame.
    static std::set<const PropertyInfo*> reported;
    if (reported.insert(&info).second)
        ReportAssertion(std::string("The editor of property '") + (info.name ? info.name : "") +
                            "' is for another kind of value; shown read-only",
                        __FILE__, __LINE__);
}
} // namespace

void IntSliderWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly)
{
    IntWidget(edit, value, descriptor, readOnly, [&](int& copy) {
        return numberfield::Slider("##value", copy, descriptor.intMinimum, descriptor.intMaximum, descriptor.intFormat);
    });
}

void IntDragWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly)
{
    IntWidget(edit, value, descriptor, readOnly, [&](int& copy) {
        return numberfield::Drag("##value", copy, descriptor.intSpeed, descriptor.intMinimum, descriptor.intMaximum,
                                 descriptor.intFormat);
    });
}

void FloatSliderWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly)
{
    FloatWidget(edit, value, descriptor, readOnly, [&](float& copy) {
        return numberfield::Slider("##value", copy, descriptor.floatMinimum, descriptor.floatMaximum,
                                   descriptor.floatFormat);
    });
}

void FloatDragWidget(entry& edit, const PropertyValue& value, const EditorDescriptor& descriptor, bool readOnly)
{
    FloatWidget(edit, value, descriptor, readOnly, [&](float& copy) {
        return numberfield::Drag("##value", copy, descriptor.floatSpeed, descriptor.floatMinimum,
                                 descriptor.floatMaximum, descriptor.floatFormat);
    });
}

// The label beside the checkbox follows `shown`, which is updated inside the control, so a click
// shows its new state in the same frame.
void BoolWidget(entry& edit, const PropertyValue& value, const EditorDescriptor&, bool readOnly)
{
    const bool stored = Typed<bool>(value);
    bool shown = stored;
    if (readOnly)
    {
        // A throwaway copy lets the read-only checkbox draw normally while any click on it is
        // lost.
        bool ignored = stored;
        ImGui::Checkbox("##value", &ignored);
    }
    else
        EditCopy(edit, stored, [&](bool& copy) {
            const bool clicked = ImGui::Checkbox("##value", &copy);
            shown = copy;
            return clicked;
        });
    ImGui::SameLine();
    ImGui::TextUnformatted(shown ? "True" : "False");
}

void StringWidget(entry& edit, const PropertyValue& value, const EditorDescriptor&, bool readOnly)
{
    const std::string& text = Typed<std::string>(value);
    if (readOnly)
    {
        // InputText needs a writable string, so read-only text is shown from a copy.
        std::string shown = text;
        ImGui::InputText("##value", &shown, ImGuiInputTextFlags_ReadOnly);
        return;
    }
    // Only Enter counts as a change. Text typed and then left without Enter starts no edit and is
    // dropped.
    EditCopy(edit, text, [](std::string& copy) {
        return ImGui::InputText("##value", &copy, ImGuiInputTextFlags_EnterReturnsTrue);
    });
}

void Vector2Widget(entry& edit, const PropertyValue& value, const EditorDescriptor&, bool readOnly)
{
    VectorWidget<Vector2, 2>(edit, value, readOnly);
}

void Vector3Widget(entry& edit, const PropertyValue& value, const EditorDescriptor&, bool readOnly)
{
    VectorWidget<Vector3, 3>(edit, value, readOnly);
}

void ShowValueWidget(entry& edit, const PropertyValue& value, const PropertyInfo& info, flags::type rowFlags)
{
    const EditorDescriptor& fallback = Defaults()[value.index()];
    const EditorDescriptor* descriptor = info.hasEditor && info.editor ? info.editor : &fallback;
    bool readOnly = (rowFlags & flags::kReadOnly) != 0;
    // For example, an int editor given to a float property has kind 0 against index 2. The
    // property is then drawn with the float drag, read-only.
    if (descriptor->kind != value.index())
    {
        ReportMismatchOnce(info);
        descriptor = &fallback;
        readOnly = true;
    }
    descriptor->widget(edit, value, *descriptor, readOnly);
}
} // namespace property
