#include "assertion.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
// The length of the well-formed UTF-8 sequence of a printable character at text[at], else 0.
std::size_t PrintableSequence(std::string_view text, std::size_t at)
{
    const auto byte = [text](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char lead = byte(at);
    if (lead >= 0x20 && lead < 0x7f)
        return 1;
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || text.size() - at < length)
        return 0;
    char32_t code = lead & (0x7fu >> length);
    for (std::size_t n = 1; n < length; ++n)
    {
        if ((byte(at + n) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + n) & 0x3fu);
    }
    // Overlong forms, surrogates and the C1 controls, which some terminals act on as ESC sequences; the
    // direction marks and overrides, which make a terminal show the rest of the line in another order.
    constexpr char32_t kLeast[] = {0, 0, 0xa0, 0x800, 0x10000};
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    const bool direction =
        code == 0x200e || code == 0x200f || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
    return code < kLeast[length] || surrogate || direction || code > 0x10ffff ? 0 : length;
}

// A byte as \xHH.
void AppendCode(std::string& shown, char byte)
{
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(byte));
    shown.append(code);
}

// The text with what a terminal could act on escaped; tabs and line ends kept when keepLayout is set.
std::string Escaped(std::string_view text, std::size_t limit, bool keepLayout)
{
    std::string shown;
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t length = PrintableSequence(text, at);
        const std::size_t step = std::max<std::size_t>(length, 1);
        if (at + step > limit)
            break;
        if (length > 0)
            shown.append(text.substr(at, length));
        else if (keepLayout && (text[at] == '\t' || text[at] == '\n'))
            shown.push_back(text[at]);
        else
            AppendCode(shown, text[at]);
        at += step;
    }
    if (at < text.size())
        shown.append("... (").append(std::to_string(text.size())).append(" bytes)");
    return shown;
}
} // namespace

std::string ReportText(std::string_view text, std::size_t limit)
{
    return Escaped(text, limit, false);
}

bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        constexpr std::string_view key = "TracerPid:";
        if (line.starts_with(key))
            return line.find_first_not_of(" \t0", key.size()) != std::string::npos;
    }
    return false;
}

void ReportAssertion(std::string_view message, std::string_view file, int line)
{
    std::cerr << "\n\tASSERT\n\t" << Escaped(message, std::string_view::npos, true) << "\n\t" << file << "::" << line
              << "\n";
    std::cerr.flush();
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

bool Check(bool condition, std::string_view message, std::source_location where)
{
    if (!condition)
        ReportAssertion(message, where.file_name(), static_cast<int>(where.line()));
    return condition;
}
