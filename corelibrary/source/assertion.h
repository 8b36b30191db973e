#pragma once
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

// How much of one text from a file or a script a report shows.
inline constexpr std::size_t kReportTextLimit = 256;

// Text from a file or a script as a report shows it: every control character and every byte that is not
// UTF-8 written as \xHH, so nothing a file holds reaches the terminal as an escape sequence, and a text
// longer than limit cut there with its length noted.
std::string ReportText(std::string_view text, std::size_t limit = kReportTextLimit);

// Reports a failed check on standard error and goes on; breaks into a debugger when one is attached. Control
// characters other than tabs and line ends are written escaped, as ReportText writes them.
void ReportAssertion(std::string_view message, std::string_view file, int line);

// Reports a failed condition as ASSERT does and returns it, for code that goes on only when it holds:
// if (!Check(object, "...")) return;
bool Check(bool condition, std::string_view message, std::source_location where = std::source_location::current());

// True when a debugger traces this process.
bool IsDebuggerAttached();

#define ASSERT(condition, message)                                 \
    do                                                             \
    {                                                              \
        if (!(condition))                                          \
            ReportAssertion((message), __FILE__, __LINE__);        \
    } while (false)
