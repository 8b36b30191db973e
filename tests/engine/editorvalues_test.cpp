#include "editorvalues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

using editorvalues::ReadTyped;

TEST(ReadTyped, AFloatIsTheWholeTextInDecimalNotationOrNothing)
{
    const struct
    {
        const char* typed;
        std::optional<float> read;
    } cases[] = {
        {"1e2", 100.0f},
        {"1e-3", 0.001f},
        {"-1.5E+1", -15.0f},
        {"  2.5 ", 2.5f},
        {"+4", 4.0f},
        {".5", 0.5f},
        {"7.", 7.0f},
        {"3.4028235e38", FLT_MAX},
        {"2e38", 2e38f},
        // Past a float: infinity if taken, and saved as "inf".
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        // Part of the text is not the number typed.
        {"1e", std::nullopt},
        {"1-2", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        // Arithmetic and words are no numbers.
        {"*2", std::nullopt},
        {"+-3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& [typed, read] : cases)
        EXPECT_EQ(ReadTyped<float>(typed), read) << '"' << typed << '"';
}

TEST(ReadTyped, AWholeNumberMayBeWrittenWithAnExponentButNotAsAFraction)
{
    const struct
    {
        const char* typed;
        std::optional<int> read;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"1e2", 100},
        {"5.0", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // "1e39" was read as 139 when the field dropped the "e".
        {"1e39", std::nullopt},
        {"2147483648", std::nullopt},
        {"2.5", std::nullopt},
        {"1e-3", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [typed, read] : cases)
        EXPECT_EQ(ReadTyped<int>(typed), read) << '"' << typed << '"';

    // A 64-bit id keeps every digit.
    EXPECT_EQ(ReadTyped<std::uint64_t>("18446744073709551615"), 18446744073709551615u);
    EXPECT_EQ(ReadTyped<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ReadTyped<std::uint64_t>("1e2"), 100u);
}

TEST(IsUsableMatrix, AnAxisOrPositionWithoutAFloatLengthMakesAMatrixUnusable)
{
    const Matrix3 turn;
    const struct
    {
        Vector3 position;
        Vector3 scale;
        bool usable;
    } cases[] = {
        {{1.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, true},
        // A flat object is drawn, and the gizmo leaves it alone.
        {{}, {0.0f, 1.0f, 1.0f}, true},
        {{}, {1e18f, 1.0f, 1.0f}, true},
        // Each passes as a float; the length of its axis, or of the position, does not.
        {{}, {2e38f, 1.0f, 1.0f}, false},
        {{}, {1.0f, -2e19f, 1.0f}, false},
        {{3e38f, 3e38f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},
        // The axes fit and their product does not.
        {{}, {1e15f, 1e15f, 1e15f}, false},
    };
    for (const auto& [position, scale, usable] : cases)
        EXPECT_EQ(editorvalues::IsUsableMatrix(Matrix4::ComposeTRS(position, turn, scale)), usable)
            << scale.x << " " << scale.y << " " << position.x;
}
