#include "numberfields.h"

#include "editorvalues.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

namespace numberfield
{
namespace
{
template <class T>
constexpr ImGuiDataType kType = ImGuiDataType_Float;
template <>
constexpr ImGuiDataType kType<int> = ImGuiDataType_S32;
template <>
constexpr ImGuiDataType kType<std::uint64_t> = ImGuiDataType_U64;

template <class T>
struct Limits
{
    bool clamped = false;
    T min{};
    T max{};
};

template <class T>
Limits<T> LimitsOf(T min, T max, ImGuiSliderFlags flags)
{
    return {(flags & ImGuiSliderFlags_AlwaysClamp) != 0 && min < max, min, max};
}

// The value as its field shows it for typing: the format without its decorations ("%.1f m" shows "2.0").
template <class T>
std::string Printed(T value, const char* format)
{
    std::array<char, 32> bare{};
    std::array<char, 64> text{};
    ImGui::DataTypeFormatString(text.data(), static_cast<int>(text.size()), kType<T>, &value,
                                ImParseFormatTrimDecorations(format, bare.data(), bare.size()));
    ImStrTrimBlanks(text.data());
    return text.data();
}

// Enter with the shown text unchanged keeps the value as it is, not as rounded by the format.
template <class T>
bool TypedText(const char* label, T& value, const char* format, const Limits<T>& limits)
{
    const std::string shown = Printed(value, format);
    std::array<char, 64> text{};
    shown.copy(text.data(), text.size() - 1);
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    if (!ImGui::InputText(label, text.data(), text.size(), flags) || shown == text.data())
        return false;
    std::optional<T> typed = editorvalues::ReadTyped<T>(text.data());
    if (!typed)
    {
        std::cout << "\"" << text.data() << "\" is no number this field can hold; it keeps " << shown << std::endl;
        return false;
    }
    if (limits.clamped)
        typed = std::clamp(*typed, limits.min, limits.max);
    if (*typed == value)
        return false;
    value = *typed;
    return true;
}

// control draws the drag or slider on a copy. Its text mode starts inside it; from the next frame the text
// is this file's, so nothing the control would read of it counts.
template <class T, class Control>
bool MovedOrTyped(const char* label, T& value, const char* format, const Limits<T>& limits, Control control)
{
    const ImGuiID id = ImGui::GetID(label);
    if (ImGui::TempInputIsActive(id))
        return TypedText(label, value, format, limits);
    T moved = value;
    if (!control(moved) || ImGui::TempInputIsActive(id))
        return false;
    value = moved;
    return true;
}

// The shown part of a label after a group of fields, as ImGui places it after one field.
void LabelAfter(const char* label)
{
    if (const char* end = ImGui::FindRenderedTextEnd(label); end != label)
    {
        ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
        ImGui::TextEx(label, end);
    }
}

// field(i) draws component i, unlabelled, under an id of its own.
template <class Field>
bool Components(const char* label, int count, Field field)
{
    const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::BeginGroup();
    ImGui::PushID(label);
    ImGui::PushMultiItemsWidths(count, ImGui::CalcItemWidth());
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        ImGui::PushID(i);
        if (i > 0)
            ImGui::SameLine(0.0f, spacing);
        changed |= field(i);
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
    return Components("##channels", count, [&](int i) {
        int byte = static_cast<int>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
        if (!Drag<int>("", byte, 1.0f, 0, 255, kFormats[i], ImGuiSliderFlags_AlwaysClamp))
            return false;
        channels[i] = static_cast<float>(byte) / 255.0f;
        return true;
    });
}
} // namespace

bool Input(const char* label, float& value, const char* format)
{
    return TypedText(label, value, format, Limits<float>{});
}

bool Input(const char* label, int& value, int step)
{
    if (step <= 0)
        return TypedText(label, value, "%d", Limits<int>{});
    const ImGuiStyle& style = ImGui::GetStyle();
    const float button = ImGui::GetFrameHeight();
    ImGui::BeginGroup();
    ImGui::PushID(label);
    ImGui::SetNextItemWidth(std::max(1.0f, ImGui::CalcItemWidth() - (button + style.ItemInnerSpacing.x) * 2.0f));
    bool changed = TypedText("", value, "%d", Limits<int>{});
    ImGui::PushButtonRepeat(true);
    for (const auto& [sign, by] : {std::pair{"-", -step}, std::pair{"+", step}})
    {
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        if (ImGui::Button(sign, ImVec2(button, button)))
        {
            const long long stepped = static_cast<long long>(value) + by;
            value = static_cast<int>(std::clamp<long long>(stepped, INT_MIN, INT_MAX));
            changed = true;
        }
    }
    ImGui::PopButtonRepeat();
    ImGui::PopID();
    LabelAfter(label);
    ImGui::EndGroup();
    return changed;
}

bool Input(const char* label, std::uint64_t& value)
{
    return TypedText(label, value, "%llu", Limits<std::uint64_t>{});
}

bool InputN(const char* label, float* values, int count, const char* format)
{
    return Components(label, count, [&](int i) { return Input("", values[i], format); });
}

template <class T>
bool Drag(const char* label, T& value, float speed, T min, T max, const char* format, ImGuiSliderFlags flags)
{
    return MovedOrTyped(label, value, format, LimitsOf(min, max, flags), [&](T& moved) {
        return ImGui::DragScalar(label, kType<T>, &moved, speed, &min, &max, format, flags);
    });
}

template <class T>
bool Slider(const char* label, T& value, T min, T max, const char* format, ImGuiSliderFlags flags)
{
    return MovedOrTyped(label, value, format, LimitsOf(min, max, flags), [&](T& moved) {
        return ImGui::SliderScalar(label, kType<T>, &moved, &min, &max, format, flags);
    });
}

template bool Drag<float>(const char*, float&, float, float, float, const char*, ImGuiSliderFlags);
template bool Drag<int>(const char*, int&, float, int, int, const char*, ImGuiSliderFlags);
template bool Slider<float>(const char*, float&, float, float, const char*, ImGuiSliderFlags);
template bool Slider<int>(const char*, int&, int, int, const char*, ImGuiSliderFlags);

bool DragN(const char* label, float* values, int count, float speed, float min, float max, const char* format)
{
    return Components(label, count, [&](int i) { return Drag<float>("", values[i], speed, min, max, format); });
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
    const bool alpha = count == 4;
    const ImVec4 shown(channels[0], channels[1], channels[2], alpha ? channels[3] : 1.0f);
    if (ImGui::ColorButton("##swatch", shown,
                           alpha ? ImGuiColorEditFlags_AlphaPreviewHalf : ImGuiColorEditFlags_NoAlpha))
        ImGui::OpenPopup("picker");
    if (ImGui::BeginPopup("picker"))
    {
        // The picker's own number fields would read typed text as ImGui does; these stand in for them.
        constexpr ImGuiColorEditFlags kNoInputs = ImGuiColorEditFlags_NoInputs;
        changed |= alpha ? ImGui::ColorPicker4("##picker", channels, kNoInputs | ImGuiColorEditFlags_AlphaBar)
                         : ImGui::ColorPicker3("##picker", channels, kNoInputs);
        changed |= Channels(channels, count);
        ImGui::EndPopup();
    }
    ImGui::PopID();
    return changed;
}
} // namespace numberfield
