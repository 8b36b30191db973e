/*
 * Turns editor text into a float, int or 64-bit unsigned value, and checks that a transform matrix
 * is finite throughout. ReadTyped trims blanks and reads the whole text with from_chars; floats
 * must also be finite, and whole numbers that fail a direct read get a second try as an exactly
 * whole double. IsUsableMatrix tests the entries, then each column's length, then the determinant.
 */
#include "editorvalues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace editorvalues
{
namespace
{
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text as one number; from_chars takes no leading plus, and stops where the number does.
template <class T>
std::optional<T> ReadWhole(std::string_view text)
{
    // One plus is dropped unless a minus follows, so "+-5" keeps its plus and fails; a lone "+" is
    // kept and fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number written with a point or an exponent ("1e2", "5.0") is taken while a double holds it exactly.
template <class T>
std::optional<T> WholeFromDecimal(std::string_view text)
{
    const std::optional<double> read = ReadWhole<double>(text);
    constexpr double kExact = 9007199254740992.0; // 2^53
    // For an int, "1e2" first fails ReadWhole (it stops after "1") and is read here as 100; "5.5"
    // fails the trunc test.
    if (!read || !std::isfinite(*read) || std::trunc(*read) != *read || std::fabs(*read) > kExact)
        return std::nullopt;
    // This also rejects negatives for an unsigned type: "-1" lies below a lowest of 0.
    if (*read < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        *read > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(*read);
}
} // namespace

template <class T>
std::optional<T> ReadTyped(std::string_view text)
{
    text = Trimmed(text);
    if constexpr (std::is_floating_point_v<T>)
    {
        const std::optional<T> read = ReadWhole<T>(text);
        // from_chars accepts "inf" and "nan" for floats, so the isfinite test is what rejects
        // them.
        return read && std::isfinite(*read) ? read : std::nullopt;
    }
    else
    {
        if (const std::optional<T> read = ReadWhole<T>(text))
            return read;
        return WholeFromDecimal<T>(text);
    }
}

template std::optional<float> ReadTyped<float>(std::string_view);
template std::optional<int> ReadTyped<int>(std::string_view);
template std::optional<std::uint64_t> ReadTyped<std::uint64_t>(std::string_view);

bool IsUsableMatrix(const Matrix4& matrix)
{
    for (const float entry : matrix.m)
        if (!std::isfinite(entry))
            return false;
    for (int column = 0; column < 4; ++column)
        if (!std::isfinite(Vector3(matrix.m[4 * column], matrix.m[4 * column + 1], matrix.m[4 * column + 2]).Length()))
            return false;
    return std::isfinite(matrix.Determinant());
}
} // namespace editorvalues
