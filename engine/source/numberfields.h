#pragma once
// Every number field of the editor. Drags and sliders move by mouse as Dear ImGui's do; a number typed into any
// field (a text field, or a drag or slider after Ctrl+click, double-click or the keyboard) is taken on Enter by
// editorvalues::ReadTyped. A text it cannot read is reported and the value kept; ImGui's own reading dropped
// the characters a field did not expect ("1e39" became 139) and took each partial text as it was typed.
#include "imgui_compat.h"

#include <cstdint>

namespace numberfield
{
// A text field; true when Enter took a different number. Step buttons "-" and "+" follow when step > 0.
bool Input(const char* label, float& value, const char* format = "%.3f");
bool Input(const char* label, int& value, int step = 0);
bool Input(const char* label, std::uint64_t& value);
// count text fields on one line, as ImGui lays out its vector fields.
bool InputN(const char* label, float* values, int count, const char* format = "%.3f");

// A typed number keeps to [min, max] only with ImGuiSliderFlags_AlwaysClamp, as the mouse always does.
template <class T>
bool Drag(const char* label, T& value, float speed, T min, T max, const char* format, ImGuiSliderFlags flags = 0);
template <class T>
bool Slider(const char* label, T& value, T min, T max, const char* format, ImGuiSliderFlags flags = 0);
bool DragN(const char* label, float* values, int count, float speed, float min, float max, const char* format);

// A colour swatch whose picker takes the count channels (3 or 4, each 0 to 1) as numbers from 0 to 255; with
// inlineChannels their fields stand before the swatch as well.
bool Colour(const char* label, float* channels, int count, bool inlineChannels = false);

extern template bool Drag<float>(const char*, float&, float, float, float, const char*, ImGuiSliderFlags);
extern template bool Drag<int>(const char*, int&, float, int, int, const char*, ImGuiSliderFlags);
extern template bool Slider<float>(const char*, float&, float, float, const char*, ImGuiSliderFlags);
extern template bool Slider<int>(const char*, int&, int, int, const char*, ImGuiSliderFlags);
} // namespace numberfield
