#pragma once
// The one reading of a number typed into the editor, and whether a transform's matrix stays usable.
#include "matrix4.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace editorvalues
{
// Decimal notation with an optional exponent ("1e2" is 100, "-1.5e-3" is -0.0015), blanks around it allowed and
// nothing else: no arithmetic, no "inf" or "nan", no hexadecimal. A number the type cannot hold ("1e39" for a
// float, a fraction or one out of range for a whole number) has no reading: taking part of the text instead,
// as 139 or 1 for "1e39", would change the number silently.
template <class T>
std::optional<T> ReadTyped(std::string_view text);

extern template std::optional<float> ReadTyped<float>(std::string_view);
extern template std::optional<int> ReadTyped<int>(std::string_view);
extern template std::optional<std::uint64_t> ReadTyped<std::uint64_t>(std::string_view);

// Whether the renderer and the gizmo can use an object's matrix: every entry, each axis and the position of a
// length a float holds, and a determinant too. A scale of 2e38 passes as a float but its axis has no length.
bool IsUsableMatrix(const Matrix4& matrix);
} // namespace editorvalues
