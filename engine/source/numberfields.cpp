/*
 * Builds the editor's number fields on Dear ImGui so that typed numbers are read by
 * editorvalues::ReadTyped rather than by ImGui. Every typed entry goes through TypedText: it is
 * read only on Enter and only when the text differs from what was shown, then HeldToRange clamps
 * or refuses it against the field's Range and prints one report to standard output. MovedOrTyped
 * wraps the drags and sliders: ImGui moves the value by mouse, and once the control's text mode is
 * active, TypedText draws the text instead. Components lines up several unlabelled fields under
 * one label, and Stepped and Colour are built on these. Each public function returns true only
 * when the value changed.
 */
#include "numberfields.h"

#include "editorvalues.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

namespace numberfield
{
namespace
{
// Types with no specialisation count as float, so only float, int and std::uint64_t get a matching
// ImGui type.
template <class T>
constexpr ImGuiDataType kType = ImGuiDataType_Float;
template <>
constexpr ImGuiDataType kType<int> = ImGuiDataType_S32;
template <>
constexpr ImGuiDataType kType<std::uint64_t> = ImGuiDataType_U64;

// Both ends are zero, so Holds() is false and every number passes unchanged.
template <class T>
constexpr Range<T> kAnyValue{};

// The value as its field shows it for typing: the format without its decorations ("%.1f m" shows "2.0").
template <class T>
std::string Printed(T value, const char* format)
{
    // bare receives the format with its decorations trimmed away; text is cut to 63 characters.
    std::array<char, 32> bare{};
    std::array<char, 64> text{};
    ImGui::DataTypeFormatString(text.data(), static_cast<int>(text.size()), kType<T>, &value,
                                ImParseFormatTrimDecorations(format, bare.data(), bare.size()));
    ImStrTrimBlanks(text.data());
    return text.data();
}

// The field as a report names it: its shown label, else its id ("##Max Particles" is "Max Particles").
std::string FieldName(const char* label)
{
    // FindRenderedTextEnd stops at "##". When the label starts with it, end equals label and the
    // whole id is used, with its leading '#' stripped below; a trailing ": " goes as well, so
    // "Speed: " becomes "Speed".
    const char* end = ImGui::FindRenderedTextEnd(label);
    std::string name = end != label ? std::string(label, end) : std::string(label);
    name.erase(0, name.find_first_not_of('#'));
    name.erase(name.find_last_not_of(": ") + 1);
    return name.empty() ? "The field" : name;
}

template <class T>
std::string RangeText(const Range<T>& range, const char* format)
{
    // Ends at the type's limits read as open: Range<int>{0, INT_MAX} prints "0 or more", not "0 to
    // 2147483647".
    if (range.most == std::numeric_limits<T>::max())
        return Printed(range.least, format) + " or more";
    if (range.least == std::numeric_limits<T>::lowest())
        return "up to " + Printed(range.most, format);
    return Printed(range.least, format) + " to " + Printed(range.most, format);
}

// The typed number as the range takes it; nothing when it is refused. Either way when it is not taken as
// typed, one report says so.
template <class T>
std::optional<T> HeldToRange(T typed, const std::string& name, const char* format, const Range<T>& range,
                             const std::string& kept)
{
    // With Range{1, 64}, a typed 0 prints "Columns takes 1 to 64: 0 became 1" and returns 1; with
    // Beyond::Refused it returns nothing and says the field keeps its shown text.
    if (!range.Holds() || (typed >= range.least && typed <= range.most))
        return typed;
    std::cout << name << " takes " << RangeText(range, format) << ": " << Printed(typed, format);
    if (range.beyond == Beyond::Refused)
    {
        std::cout << " is refused, it keeps " << kept << std::endl;
        return std::nullopt;
    }
    // std::clamp needs least not above most, which Holds() guarantees on this path.
    const T held = std::clamp(typed, range.least, range.most);
    std::cout << " became " << Printed(held, format) << std::endl;
    return held;
}

// Enter with the shown text unchanged keeps the value as it is, not as rounded by the format. name is what
// reports call the field.
template <class T>
bool TypedText(const char* label, const std::string& name, T& value, const char* format, const Range<T>& range)
{
    // With value 2.04 and "%.1f" the field shows "2.0"; Enter on that unchanged text returns
    // false, so the value stays 2.04 instead of becoming 2.0.
    const std::string shown = Printed(value, format);
    std::array<char, 64> text{};
    // copy writes at most 63 characters, so the zeroed last byte keeps the buffer terminated.
    shown.copy(text.data(), text.size() - 1);
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    if (!ImGui::InputText(label, text.data(), text.size(), flags) || shown == text.data())
        return false;
    std::optional<T> typed = editorvalues::ReadTyped<T>(text.data());
    if (!typed)
    {
        std::cout << name << ": \"" << text.data() << "\" is no number this field can hold; it keeps " << shown
                  << std::endl;
        return false;
    }
    typed = HeldToRange(*typed, name, format, range, shown);
    // A number that lands on the current value after clamping is no change.
    if (!typed || *typed == value)
        return false;
    value = *typed;
    return true;
}

template <class T>
bool TypedText(const char* label, T& value, const char* format, const Range<T>& range)
{
    return TypedText(label, FieldName(label), value, format, range);
}

// control draws the drag or slider on a copy. Its text mode starts inside it; from the next frame the text
// is this file's, so nothing the control would read of it counts.
template <class T, class Control>
bool MovedOrTyped(const char* label, const std::string& name, T& value, const char* format, const Range<T>& range,
                  Control control)
{
    // The id is taken from the same label under the same ID stack as the control's, so it names
    // the control's text mode.
    const ImGuiID id = ImGui::GetID(label);
    if (ImGui::TempInputIsActive(id))
        return TypedText(label, name, value, format, range);
    T moved = value;
    // On the frame that opens text mode the control's result is dropped, so nothing ImGui parsed
    // is written back.
    if (!control(moved) || ImGui::TempInputIsActive(id))
        return false;
    value = moved;
    return true;
}

// ImGui holds the mouse to the range only with this flag once a value lies outside it.
ImGuiSliderFlags HoldFlags(bool holds)
{
    return holds ? ImGuiSliderFlags_AlwaysClamp : ImGuiSliderFlags_None;
}

template <class T>
bool DragNamed(const char* label, const std::string& name, T& value, float speed, T min, T max, const char* format)
{
    // min not below max gives an empty range: any typed number passes, and the mouse is not held
    // either.
    const Range<T> range{min, max};
    return MovedOrTyped(label, name, value, format, range, [&](T& moved) {
        return ImGui::DragScalar(label, kType<T>, &moved, speed, &min, &max, format, HoldFlags(range.Holds()));
    });
}

// The shown part of a label after a group of fields, as ImGui places it after one field.
void LabelAfter(const char* label)
{
    // A label that is only an id ("##x") shows no text after the group.
    if (const char* end = ImGui::FindRenderedTextEnd(label); end != label)
    {
        ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
        ImGui::TextEx(label, end);
    }
}

// field(i, name) draws component i, unlabelled, under an id of its own; reports give it the group's name.
template <class Field>
bool Components(const char* label, int count, Field field, const std::string& name)
{
    const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::BeginGroup();
    ImGui::PushID(label);
    // PushMultiItemsWidths pushes count widths; the loop must pop exactly one per field, or the
    // width stack goes out of balance.
    ImGui::PushMultiItemsWidths(count, ImGui::CalcItemWidth());
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        // Every component is drawn with the empty label "", so the index is what tells their ids
        // apart.
        ImGui::PushID(i);
        if (i > 0)
            ImGui::SameLine(0.0f, spacing);
        changed |= field(i, name);
        ImGui::PopID();
        ImGui::PopItemWidth();
    }
    ImGui::PopID();
    LabelAfter(label);
    ImGui::EndGroup();
    return changed;
}

bool Channels(float* channels, int count)
{
    static constexpr const char* kFormats[] = {"R:%d", "G:%d", "B:%d", "A:%d"};
    const auto channel = [&](int i, const std::string& name) {
        // A channel of 0.5 shows as lround(127.5) = 128; it is written back as 128/255 only when
        // the drag changes the byte.
        int byte = static_cast<int>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
        if (!DragNamed<int>("", name, byte, 1.0f, 0, 255, kFormats[i]))
            return false;
        channels[i] = static_cast<float>(byte) / 255.0f;
        return true;
    };
    // The fixed id stays distinct per colour because Colour pushes its label's id first.
    return Components("##channels", count, channel, "Colour");
}

bool Stepped(const char* label, int& value, const Range<int>& range, int step)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float button = ImGui::GetFrameHeight();
    ImGui::BeginGroup();
    ImGui::PushID(label);
    // Leaves room for two square buttons and their spacing, but never goes below one pixel.
    ImGui::SetNextItemWidth(std::max(1.0f, ImGui::CalcItemWidth() - (button + style.ItemInnerSpacing.x) * 2.0f));
    bool changed = TypedText("", FieldName(label), value, "%d", range);
    // The sum is done in long long, so value INT_MAX plus step 1 clamps to INT_MAX instead of
    // overflowing. With Range{0, 10}, value 9 and step 5, "+" gives 14, clamped to 10.
    const long long least = range.Holds() ? range.least : INT_MIN;
    const long long most = range.Holds() ? range.most : INT_MAX;
    // While a button is held, each repeat steps again.
    ImGui::PushButtonRepeat(true);
    for (const auto& [sign, by] : {std::pair{"-", -step}, std::pair{"+", step}})
    {
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        if (ImGui::Button(sign, ImVec2(button, button)))
        {
            const int stepped = static_cast<int>(std::clamp(static_cast<long long>(value) + by, least, most));
            changed |= stepped != value;
            value = stepped;
        }
    }
    ImGui::PopButtonRepeat();
    ImGui::PopID();
    LabelAfter(label);
    ImGui::EndGroup();
    return changed;
}
} // namespace

bool Input(const char* label, float& value, const char* format)
{
    return Input(label, value, kAnyValue<float>, format);
}

bool Input(const char* label, float& value, const Range<float>& range, const char* format)
{
    return TypedText(label, value, format, range);
}

bool Input(const char* label, int& value, int step)
{
    return Input(label, value, kAnyValue<int>, step);
}

bool Input(const char* label, int& value, const Range<int>& range, int step)
{
    // A step of zero or less gives a plain text field with no buttons.
    return step > 0 ? Stepped(label, value, range, step) : TypedText(label, value, "%d", range);
}

bool Input(const char* label, std::uint64_t& value)
{
    // %llu is the format ImGui uses to print a 64-bit unsigned value.
    return TypedText(label, value, "%llu", kAnyValue<std::uint64_t>);
}

bool InputN(const char* label, float* values, int count, const char* format)
{
    const auto field = [&](int i, const std::string& name) {
        return TypedText("", name, values[i], format, kAnyValue<float>);
    };
    return Components(label, count, field, FieldName(label));
}

template <class T>
bool Drag(const char* label, T& value, float speed, T min, T max, const char* format)
{
    return DragNamed(label, FieldName(label), value, speed, min, max, format);
}

template <class T>
bool Slider(const char* label, T& value, T min, T max, const char* format)
{
    const Range<T> range{min, max};
    return MovedOrTyped(label, FieldName(label), value, format, range, [&](T& moved) {
        return ImGui::SliderScalar(label, kType<T>, &moved, &min, &max, format, HoldFlags(range.Holds()));
    });
}

// These explicit instantiations match the header's extern template declarations; Drag or Slider
// with any other type finds no definition.
template bool Drag<float>(const char*, float&, float, float, float, const char*);
template bool Drag<int>(const char*, int&, float, int, int, const char*);
template bool Slider<float>(const char*, float&, float, float, const char*);
template bool Slider<int>(const char*, int&, int, int, const char*);

bool DragN(const char* label, float* values, int count, float speed, float min, float max, const char* format)
{
    const auto field = [&](int i, const std::string& name) {
        // Every component shares one min, max and speed, and reports name the whole group.
        return DragNamed<float>("", name, values[i], speed, min, max, format);
    };
    return Components(label, count, field, FieldName(label));
}

bool Colour(const char* label, float* channels, int count, bool inlineChannels)
{
    ImGui::PushID(label);
    bool changed = false;
    if (inlineChannels)
    {
        changed = Channels(channels, count);
        ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    }
    // Only a count of 4 reads a fourth channel; with 3 the swatch shows full alpha.
    const bool alpha = count == 4;
    const ImVec4 shown(channels[0], channels[1], channels[2], alpha ? channels[3] : 1.0f);
    if (ImGui::ColorButton("##swatch", shown,
                           alpha ? ImGuiColorEditFlags_AlphaPreviewHalf : ImGuiColorEditFlags_NoAlpha))
        ImGui::OpenPopup("picker");
    // The popup id is scoped by the label pushed above, so each colour opens its own picker.
    if (ImGui::BeginPopup("picker"))
    {
        // The picker's own number fields would read typed text as ImGui does; these stand in for them.
        constexpr ImGuiColorEditFlags kNoInputs = ImGuiColorEditFlags_NoInputs;
        changed |= alpha ? ImGui::ColorPicker4("##picker", channels, kNoInputs | ImGuiColorEditFlags_AlphaBar)
                         : ImGui::ColorPicker3("##picker", channels, kNoInputs);
        // The byte fields appear under the picker in place of the inputs that kNoInputs hides.
        changed |= Channels(channels, count);
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return changed;
}
} // namespace numberfield
