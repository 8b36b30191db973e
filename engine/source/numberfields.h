#pragma once
// Every number field of the editor. Drags and sliders move by mouse as Dear ImGui's do; a number typed into any
// field (a text field, or a drag or slider after Ctrl+click, double-click or the keyboard) is taken on Enter by
// editorvalues::ReadTyped. A text it cannot read is reported and the value kept; ImGui's own reading dropped
// the characters a field did not expect ("1e39" became 139) and took each partial text as it was typed. A
// number outside the field's range is held to it (or refused) with one report: ImGui's sliders hold only the
// mouse, and a typed 0 columns ended the program.
#include "imgui_compat.h"

#include <cstdint>

namespace numberfield
{
// What a typed number outside a field's range becomes: the nearer end, or nothing (the value is kept).
enum class Beyond
{
    Nearest,
    Refused,
};

// The values a field takes, typed or moved; a range with least not below most holds nothing.
template <class T>
struct Range
{
    T least{};
    T most{};
    Beyond beyond = Beyond::Nearest;
    bool Holds() const { return least < most; }
};

// A text field; true when Enter took a different number. Step buttons "-" and "+" follow when step > 0.
bool Input(const char* label, float& value, const char* format = "%.3f");
bool Input(const char* label, float& value, const Range<float>& range, const char* format = "%.3f");
bool Input(const char* label, int& value, int step = 0);
bool Input(const char* label, int& value, const Range<int>& range, int step = 0);
bool Input(const char* label, std::uint64_t& value);
// count text fields on one line, as ImGui lays out its vector fields.
bool InputN(const char* label, float* values, int count, const char* format = "%.3f");

// A typed number keeps to [min, max] as the mouse does, unless min is not below max.
template <class T>
bool Drag(const char* label, T& value, float speed, T min, T max, const char* format);
template <class T>
bool Slider(const char* label, T& value, T min, T max, const char* format);
bool DragN(const char* label, float* values, int count, float speed, float min, float max, const char* format);

// A colour swatch whose picker takes the count channels (3 or 4, each 0 to 1) as numbers from 0 to 255; with
// inlineChannels their fields stand before the swatch as well.
bool Colour(const char* label, float* channels, int count, bool inlineChannels = false);

extern template bool Drag<float>(const char*, float&, float, float, float, const char*);
extern template bool Drag<int>(const char*, int&, float, int, int, const char*);
extern template bool Slider<float>(const char*, float&, float, float, const char*);
extern template bool Slider<int>(const char*, int&, int, int, const char*);
} // namespace numberfield
