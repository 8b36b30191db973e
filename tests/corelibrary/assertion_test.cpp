/*
 * Checks the assertion reporter: ASSERT writes a failed condition's message with its file and line
 * to stderr and lets execution go on, and ReportText escapes control bytes and malformed or
 * direction-changing UTF-8 while capping long text at kReportTextLimit bytes. Each test captures
 * stderr around the calls and compares the exact text written.
 */
#include "assertion.h"

#include <gtest/gtest.h>

TEST(Assertion, WritesMessageFileAndLineAndGoesOn)
{
    testing::internal::CaptureStderr();
    ASSERT(1 + 1 == 3, "Matrix3 - Index out of range.");
    // The ASSERT sits on the line just above, so __LINE__ - 1 is the line the report must name;
    // putting anything between the two lines breaks the expectation.
    const int line = __LINE__ - 1;
    // A holding condition writes nothing, so the captured text holds the first report alone.
    ASSERT(true, "never shown");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "\n\tASSERT\n\tMatrix3 - Index out of range.\n\t" + std::string(__FILE__) + "::" +
                           std::to_string(line) + "\n");
}

TEST(Assertion, NoDebuggerUnderTheTestRunner)
{
    // Holds only while the tests run without a debugger attached.
    EXPECT_FALSE(IsDebuggerAttached());
}

// Text from files reaches the terminal in reports: nothing in it may act on the terminal, and a huge name
// must not bury the report.
TEST(Assertion, ReportTextEscapesWhatATerminalActsOnAndCutsLongText)
{
    const struct
    {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "Melee Feedback", "Melee Feedback"},
        {"escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab, line end, delete", "a\tb\r\nc\x7f", "a\\x09b\\x0d\\x0ac\\x7f"},
        {"UTF-8 kept", "Pyramide \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x8d",
         "Pyramide \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x8d"},
        {"C1 control as UTF-8",
         "\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"bare C1 byte",
         "\x9b"
         "31m",
         "\\x9b31m"},
        {"overlong and cut sequences", "\xc0\xaf \xe2\x82", "\\xc0\\xaf \\xe2\\x82"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"direction override and isolate",
         "a\xe2\x80\xae"
         "b\xe2\x81\xa6",
         "a\\xe2\\x80\\xaeb\\xe2\\x81\\xa6"},
    };
    // Each failure is tagged with the case's label, so a broken case names itself.
    for (const auto& [what, text, shown] : cases)
        EXPECT_EQ(ReportText(text), shown) << what;

    const std::string name(5000, 'n');
    // 5000 bytes keep their first kReportTextLimit bytes, and the suffix gives the full original
    // size, 5000.
    EXPECT_EQ(ReportText(name), std::string(kReportTextLimit, 'n') + "... (5000 bytes)");
    // A character is never split by the cut.
    std::string wide;
    for (int n = 0; n < 200; ++n)
        wide += "\xc3\xa9";
    EXPECT_EQ(ReportText(wide), wide.substr(0, kReportTextLimit) + "... (400 bytes)");
    // One leading byte moves every two-byte character along by one, so the cut keeps one byte
    // less, kReportTextLimit - 1, rather than splitting a character; the suffix still counts all
    // 401 bytes.
    EXPECT_EQ(ReportText("x" + wide).size(), kReportTextLimit - 1 + std::string("... (401 bytes)").size());
}

TEST(Assertion, AReportKeepsItsLayoutAndEscapesEveryOtherControlCharacter)
{
    testing::internal::CaptureStderr();
    // The tab and line feed keep the report's layout and pass through, while the escape bytes and
    // the carriage return come out as hex escapes.
    ReportAssertion("level\t\"\x1b[31mred\x1b[0m\"\nnext line\r", "file.cpp", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\n\tASSERT\n\tlevel\t\"\\x1b[31mred\\x1b[0m\"\nnext line\\x0d\n\tfile.cpp::7\n");
}
