/*
 * Exercises the tab-indented XML dialect of serializer.h: XMLWriter puts one element on each line,
 * XMLReader rebuilds an XMLNode tree from each line's indentation, ReadValue turns leaf text into
 * numbers, booleans and vectors, and XMLTree holds trees that own their text. Tests write files
 * into a TempFolder or use string streams, parse them, and compare trees flattened by Dump,
 * together with stdout and stderr captured around the calls. Reports are counted by their
 * "\tASSERT\n" header, so a test can require exactly one report for a whole file.
 */
#include "serializer.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class XMLFiles : public testing::Test
{
protected:
    // The name is appended straight to Folder(), with no separator added here.
    std::string PathOf(const std::string& name) const { return folder_.Folder() + name; }

    std::string Write(const std::string& name, const std::string& text) const
    {
        folder_.Write(name, text);
        // Returns the path, so a test can hand the file straight to a reader.
        return PathOf(name);
    }

    TempFolder folder_;
};

// "Name=value(child,child)": enough to tell every tree of the dialect apart.
std::string Dump(const XMLNode& node)
{
    // Dump also checks that each child points back at its parent, so a wrong parent link fails any
    // test that dumps the tree. An empty value shows the bare name: A with leaves B="1" and C=""
    // gives "A(B=1,C)".
    std::string text = node.name;
    if (!node.value.empty())
        text += "=" + node.value;
    if (node.children.empty())
        return text;
    text += "(";
    for (const XMLNode* child : node.children)
    {
        EXPECT_EQ(child->parent, &node);
        // The last child closes the parentheses and every other child is followed by a comma.
        text += Dump(*child) + (child == node.children.back() ? ")" : ",");
    }
    return text;
}

// One parse's flattened tree, its stderr text and whether the root's closing line was met.
struct Parsed
{
    std::string tree;
    std::string errors;
    bool closed;
};

// A file by its path, or text from a stream.
template <typename Input>
Parsed ParseWith(Input&& input)
{
    // Capture starts before the reader is built, so reports from opening land in errors as well as
    // those from parsing; stdout is not captured.
    testing::internal::CaptureStderr();
    XMLReader reader(input);
    reader.Parse();
    const std::string tree = Dump(*reader.GetRoot());
    return {tree, testing::internal::GetCapturedStderr(), reader.RootClosed()};
}

Parsed ParseFile(const std::string& path)
{
    // A string argument selects the reader's path constructor.
    return ParseWith(path);
}

Parsed ParseText(const std::string& text)
{
    std::istringstream in(text);
    // A stream argument selects the stream constructor.
    return ParseWith(in);
}

// The first line every writer emits, before any element.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
} // namespace

TEST_F(XMLFiles, WriterLaysOutOneItemPerLineIndentedByTabsInAFileOrAStream)
{
    // One lambda drives both a file writer and a stream writer, so both outputs are compared
    // against a single expected text; ASSERT_TRUE here leaves only the lambda.
    const auto write = [](XMLWriter& writer) {
        ASSERT_TRUE(writer.IsOpen());
        writer.BeginElement("Objects");
        writer.BeginElement("Object");
        writer.WriteElement("Name", std::string("Player One"));
        writer.WriteElement("Label", "");
        char buffer[] = "Torch";
        // A plain char pointer goes through its own overload, apart from std::string and string
        // literals.
        writer.WriteElement("Prefab", static_cast<char*>(buffer));
        writer.WriteElement("Enabled", true);
        writer.WriteElement("Count", -12);
        writer.WriteElement("Id", std::numeric_limits<std::uint64_t>::max());
        // Floats keep six significant digits: 123456.7 becomes 123457, 60 shows no decimal point,
        // and 1e-7 and 1e10 take exponents.
        writer.WriteElement("Tiny", 0.0000001f);
        writer.WriteElement("Big", 123456.7f);
        writer.WriteElement("FPS", 60.0f);
        writer.WriteElement("Gamma", 1.25f);
        writer.WriteElement("Size", Vector2(0.1f, 2.0f));
        writer.WriteElement("Position", Vector3(1.0f, -2.5f, 1e10f));
        writer.WriteElement("Colour", Vector4(1.0f, 0.5f, 0.0f, 1.0f));
        writer.EndElement();
        // After "Object" has ended, only "Objects" stays open.
        EXPECT_EQ(writer.Depth(), 1u);
        // The destructor closes "Objects".
    };
    {
        XMLWriter writer(PathOf("out.xml"));
        write(writer);
    }
    std::ostringstream stream;
    // The writer appends after text already in the stream instead of starting it anew.
    stream << "kept ";
    {
        XMLWriter writer(stream);
        write(writer);
    }
    const std::string expected = kDeclaration +
                                 "<Objects>\n"
                                 "\t<Object>\n"
                                 "\t\t<Name>Player One</Name>\n"
                                 "\t\t<Label></Label>\n"
                                 "\t\t<Prefab>Torch</Prefab>\n"
                                 "\t\t<Enabled>true</Enabled>\n"
                                 "\t\t<Count>-12</Count>\n"
                                 "\t\t<Id>18446744073709551615</Id>\n"
                                 "\t\t<Tiny>1e-07</Tiny>\n"
                                 "\t\t<Big>123457</Big>\n"
                                 "\t\t<FPS>60</FPS>\n"
                                 "\t\t<Gamma>1.25</Gamma>\n"
                                 "\t\t<Size>0.1, 2</Size>\n"
                                 "\t\t<Position>1, -2.5, 1e+10</Position>\n"
                                 "\t\t<Colour>1, 0.5, 0, 1</Colour>\n"
                                 "\t</Object>\n"
                                 "</Objects>\n";
    EXPECT_EQ(folder_.Read("out.xml"), expected);
    EXPECT_EQ(stream.str(), "kept " + expected) << "a stream is written from where it stands";
}

TEST_F(XMLFiles, WriterTruncatesAndAnUnopenableFileWritesNothing)
{
    const std::string path = Write("old.xml", "old content that is longer than the new file\n");
    {
        // Opening and closing with nothing written leaves only the declaration, so the longer old
        // content must have been dropped.
        XMLWriter writer(path);
    }
    EXPECT_EQ(folder_.Read("old.xml"), kDeclaration);

    {
        // One end too many is reported and writes nothing.
        XMLWriter writer(path);
        writer.BeginElement("A");
        writer.EndElement();
        testing::internal::CaptureStderr();
        // The third EndElement has no open element left; it is reported and adds nothing to the
        // file.
        writer.EndElement();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("XMLWriter - No element left to end."),
                  std::string::npos);
    }
    EXPECT_EQ(folder_.Read("old.xml"), kDeclaration + "<A>\n</A>\n");

    // The folder does not exist, so opening fails, later writes are dropped, and the writer does
    // not create the folder.
    XMLWriter writer(PathOf("missing-folder/out.xml"));
    EXPECT_FALSE(writer.IsOpen());
    writer.BeginElement("Config");
    writer.WriteElement("Width", 1280);
    EXPECT_FALSE(fs::exists(PathOf("missing-folder")));

    std::ostringstream failed;
    // A stream already in a bad state counts as not open.
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(XMLWriter(failed).IsOpen());
}

TEST_F(XMLFiles, ALineBreakInAValueCannotShiftTheLinesAfterIt)
{
    testing::internal::CaptureStderr();
    {
        XMLWriter writer(PathOf("breaks.xml"));
        writer.BeginElement("A");
        writer.BeginElement("B");
        // Each of the three line-break characters becomes a blank, giving "two lines  ", so later
        // lines keep their indentation and the reader still puts C beside B.
        writer.WriteElement("Text", std::string("two\nlines\r\n"));
        writer.EndElement();
        writer.WriteElement("C", 1);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("XMLWriter - Line break in a value, written as a blank."),
              std::string::npos);
    EXPECT_EQ(ParseFile(PathOf("breaks.xml")).tree, "A(B(Text=two lines  ),C=1)");
}

TEST_F(XMLFiles, EveryValueTypeReadsBackWhatWasWritten)
{
    {
        XMLWriter writer(PathOf("values.xml"));
        writer.BeginElement("Values");
        writer.WriteElement("Bool", false);
        writer.WriteElement("Int", std::numeric_limits<int>::min());
        // The top bit is set, so the full unsigned 64-bit range must survive the round trip.
        writer.WriteElement("Id", std::uint64_t{0x8000'1234'5678'9abcULL});
        writer.WriteElement("Float", -3.14159274f);
        // Angle brackets, quotes and ampersands are written as they are and still read back whole.
        writer.WriteElement("Text", std::string("a <b> </c> \"d\" & e"));
        writer.WriteElement("V2", Vector2(-0.001f, 1e-8f));
        writer.WriteElement("V3", Vector3(100000.0f, 0.333333f, -7.0f));
        writer.WriteElement("V4", Vector4(1.0f, 2.0f, 3.0f, 4.5f));
    }
    XMLReader reader(PathOf("values.xml"));
    reader.Parse();
    const XMLNode* root = reader.GetRoot();
    ASSERT_EQ(root->name, "Values");
    ASSERT_EQ(root->children.size(), 8u);
    const auto value = [&](size_t n) { return root->children[n]->value; };

    bool flag = true;
    int number = 0;
    std::uint64_t id = 0;
    float real = 0.0f;
    std::string text;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    EXPECT_TRUE(XMLReader::ReadValue(value(0), &flag));
    EXPECT_TRUE(XMLReader::ReadValue(value(1), &number));
    EXPECT_TRUE(XMLReader::ReadValue(value(2), &id));
    EXPECT_TRUE(XMLReader::ReadValue(value(3), &real));
    EXPECT_TRUE(XMLReader::ReadValue(value(4), &text));
    EXPECT_TRUE(XMLReader::ReadValue(value(5), &v2));
    EXPECT_TRUE(XMLReader::ReadValue(value(6), &v3));
    EXPECT_TRUE(XMLReader::ReadValue(value(7), &v4));
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, std::numeric_limits<int>::min());
    EXPECT_EQ(id, 0x8000'1234'5678'9abcULL);
    // Six significant digits are written, so only -3.14159 comes back.
    EXPECT_FLOAT_EQ(real, -3.14159f); // six significant digits survive
    EXPECT_EQ(text, "a <b> </c> \"d\" & e");
    EXPECT_FLOAT_EQ(v2.x, -0.001f);
    EXPECT_FLOAT_EQ(v2.y, 1e-8f);
    EXPECT_TRUE(v3 == Vector3(100000.0f, 0.333333f, -7.0f));
    EXPECT_TRUE(v4 == Vector4(1.0f, 2.0f, 3.0f, 4.5f));
}

TEST_F(XMLFiles, ReaderBuildsTheTreeTheLinesDescribe)
{
    // closed: the root's closing line was met, which a file cut short lacks.
    struct Case
    {
        const char* what;
        std::string text;
        std::string tree;
        bool closed;
    };
    // Each tree is built from indentation by tabs, not from tag matching: a jump of two tabs goes
    // one level down, a closing line goes up one level only, and lines of blanks are skipped;
    // "closed" is false when the root's closing line never arrives.
    const Case cases[] = {
        {"nested leaves", "<A>\n\t<B>1</B>\n\t<C>\n\t\t<D>x y</D>\n\t</C>\n\t<E>2</E>\n</A>\n", "A(B=1,C(D=x y),E=2)",
         true},
        {"declaration skipped", kDeclaration + "<A>\n\t<B>1</B>\n</A>\n", "A(B=1)", true},
        {"empty element becomes two siblings", "<A>\n\t<B>\n\t</B>\n</A>\n", "A(B,B)", true},
        {"empty leaf", "<A>\n\t<Name></Name>\n</A>\n", "A(Name)", true},
        {"root without children", "<Objects>\n</Objects>\n", "Objects", true},
        {"root without children, closing line indented", "<Objects>\n  </Objects>\n", "Objects", true},
        {"two-tab jump goes one level down", "<A>\n\t\t<B>1</B>\n</A>\n", "A(B=1)", true},
        {"closing line goes up one level only", "<A>\n\t<B>\n\t\t<C>1</C>\n</A>\n\t<D>2</D>\n", "A(B(C=1),D=2)", true},
        {"blank lines skipped", "\n<A>\n\n\t<B>1</B>\n\n</A>\n", "A(B=1)", true},
        {"lines of blanks skipped", "<A>\n\t<B>\n  \n\t\t<C>1</C>\n\t \n\t</B>\n</A>\n \t\n", "A(B(C=1))", true},
        {"the root's closing line indented", "<A>\n\t<B>1</B>\n\t </A> \n", "A(B=1)", true},
        {"no final line end", "<A>\n\t<B>1</B>\n</A>", "A(B=1)", true},
        {"truncated file", "<A>\n\t<B>\n\t\t<C>1</C>\n", "A(B(C=1))", false},
        {"truncated in the root's closing tag", "<A>\n\t<B>1</B>\n</A", "A(B=1)", false},
        {"empty file", "", "", false},
    };
    // Each case is parsed from a file, from a stream, and from a file whose line ends are CR LF;
    // all three must give the same tree, and the LF file must also give no report.
    for (const Case& c : cases)
    {
        const Parsed lf = ParseFile(Write("lf.xml", c.text));
        EXPECT_EQ(lf.tree, c.tree) << c.what;
        EXPECT_EQ(lf.errors, "") << c.what;
        EXPECT_EQ(lf.closed, c.closed) << c.what;
        // Only the tree is compared for the stream.
        EXPECT_EQ(ParseText(c.text).tree, c.tree) << c.what << " (stream)";

        std::string crlf;
        for (char ch : c.text)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        const Parsed crlfParsed = ParseFile(Write("crlf.xml", crlf));
        EXPECT_EQ(crlfParsed.tree, c.tree) << c.what << " (CR LF)";
        EXPECT_EQ(crlfParsed.closed, c.closed) << c.what << " (CR LF)";
    }
}

TEST_F(XMLFiles, NamesAndValuesEndWithANulForCFunctions)
{
    // The texts are views into the file's own buffer; each must end where its view does, whatever follows.
    const std::string text = "<A>\r\n\t<B>1</B>\r\n\t<C></C>\n\t<D>x</E>y\n\t<F>a</b>c</F>\n\t<G>\n\t</G>\n</A>";
    // The text mixes CR LF and LF line ends, and holds mismatched and nested closing tags.
    XMLReader reader(Write("ends.xml", text));
    reader.Parse();
    // An explicit stack visits every node, so the count checks that nothing extra or missing was
    // built.
    std::vector<const XMLNode*> pending = {reader.GetRoot()};
    size_t seen = 0;
    while (!pending.empty())
    {
        const XMLNode* node = pending.back();
        pending.pop_back();
        // c_str() read as a C string stops at the first NUL; it equals the whole text only if a
        // NUL sits right where the text ends.
        EXPECT_EQ(std::string(node->name.c_str()), std::string(node->name));
        EXPECT_EQ(std::string(node->value.c_str()), std::string(node->value));
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        ++seen;
    }
    // A, B, C, D, F and the two G nodes make seven.
    EXPECT_EQ(seen, 7u);
    // D's value stops before the mismatched "</E>", and the trailing y is dropped, while F keeps
    // its inner "</b>"; in both cases the value runs to the line's last "</".
    EXPECT_EQ(Dump(*reader.GetRoot()), "A(B=1,C,D=x,F=a</b>c,G,G)");
}

std::size_t Reports(const std::string& errors)
{
    std::size_t count = 0;
    // Each match resumes one byte after the last, so every report header is counted once.
    for (std::size_t at = errors.find("\tASSERT\n"); at != std::string::npos; at = errors.find("\tASSERT\n", at + 1))
        ++count;
    return count;
}

TEST_F(XMLFiles, LinesOutsideTheDialectAreReportedOnceAFileAndParsingGoesOn)
{
    const std::string odd = Write("odd.xml", "<A>\n\tplain text\n\t<B>1</B>\n\tmore text\n</A>\n");
    const Parsed parsed = ParseFile(odd);
    // Each plain-text line becomes an unnamed node without a value, yet only the first is
    // reported: the line is escaped (its tab as \x09), and the report gives the count, 2 lines.
    EXPECT_EQ(parsed.tree, "A(,B=1,)");
    EXPECT_EQ(Reports(parsed.errors), 1u) << parsed.errors;
    EXPECT_NE(
        parsed.errors.find(odd + " - Something is wrong with seperating elem data in \"\\x09plain text\" (2 lines)"),
        std::string::npos)
        << parsed.errors;

    // Blanks count as depth 0: a file indented with spaces is an empty root, and says so once.
    const Parsed spaces = ParseFile(Write("spaces.xml", "<A>\n  <B>1</B>\n  <C>2</C>\n</A>\n"));
    EXPECT_EQ(spaces.tree, "A");
    EXPECT_EQ(Reports(spaces.errors), 1u) << spaces.errors;
    EXPECT_NE(spaces.errors.find("\"  <B>1</B>\" stands beside the root element (2 lines)"), std::string::npos);

    // General XML spread over lines gives some tree and no crash.
    const Parsed general = ParseFile(Write("general.xml", "<a x=\"1\">\n<b\n  y=\"2\">text</b>\n<!-- c --></a>"));
    EXPECT_EQ(Reports(general.errors), 1u) << general.errors;
    EXPECT_NE(general.errors.find("Something is wrong with seperating elem data"), std::string::npos);
}

// Plain text or random bytes loaded by mistake: one report, and nothing of the file reaches the terminal as
// a control character.
TEST_F(XMLFiles, AFileThatIsNotTheDialectGivesOneEscapedReport)
{
    std::string prose;
    for (int line = 0; line < 36; ++line)
        prose += "Line " + std::to_string(line) + " of a letter, not a level.\n";
    // The text opens with terminal escape sequences; 151 is odd, so each run of 256 values of n
    // yields every byte value once, sixteen runs in all.
    std::string bytes = "\x1b]0;owned\x07\x1b[2J\n";
    for (int n = 0; n < 4096; ++n)
        bytes.push_back(static_cast<char>((n * 151 + 7) % 256));
    for (const auto& [name, text] : {std::pair{"prose.xml", prose}, std::pair{"bytes.xml", bytes}})
    {
        const std::string path = Write(name, text);
        testing::internal::CaptureStderr();
        XMLReader reader(path);
        // A wrong file is refused as a whole rather than loaded in part.
        EXPECT_FALSE(reader.ParseWhole("Objects")) << name;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Reports(errors), 1u) << name << errors;
        EXPECT_NE(errors.find(path + " - "), std::string::npos) << name;
        EXPECT_NE(errors.find(", nothing loaded"), std::string::npos) << name;
        // Only printable characters, tabs and line ends may reach stderr; DEL counts as a control
        // character.
        for (const char c : errors)
            EXPECT_TRUE(c == '\n' || c == '\t' || (c >= ' ' && c != '\x7f')) << name << ": " << int(c);
        // However large the file, its report stays short.
        EXPECT_LT(errors.size(), 1000u) << name;
    }
}

// Whatever cut a file short (a write killed half way, a full disk), what is left is never taken for the whole.
TEST_F(XMLFiles, ParseWholeTakesOneClosedRootOfTheNameAndRefusesTheRestByName)
{
    // Both texts are whole files; the cases below cut them at chosen points.
    const std::string settings = kDeclaration + "<SceneSettings>\n\t<WorldAmbient>0.2, 0.2, 0.2</WorldAmbient>\n"
                                                "\t<SkyboxFolderName>MainSky</SkyboxFolderName>\n</SceneSettings>\n";
    const std::string prefab = kDeclaration +
                               "<Prefabs>\n\t<Object>\n\t\t<Name>Melee</Name>\n\t\t<Components>\n\t\t\t<Transform>\n"
                               "\t\t\t\t<Position>0, 1, 2</Position>\n\t\t\t</Transform>\n\t\t</Components>\n"
                               "\t</Object>\n</Prefabs>\n";
    // An empty root name accepts any root; an empty refusal means the file must be accepted with
    // nothing written to stderr.
    const struct
    {
        const char* what;
        std::string text;
        std::string root;
        std::string refusal;
    } cases[] = {
        {"whole", prefab, "Prefabs", ""},
        {"whole, any root", settings, "", ""},
        {"an empty root", "<Material>\n</Material>\n", "Material", ""},
        {"cut in a value", prefab.substr(0, prefab.find("1, 2")), "Prefabs", "ends before its closing element"},
        {"cut after the object", prefab.substr(0, prefab.rfind("</Prefabs>")), "Prefabs",
         "ends before its closing element"},
        {"cut after a leaf", settings.substr(0, settings.find("\t<Sky")), "SceneSettings",
         "ends before its closing element"},
        {"cut, any root", settings.substr(0, settings.find("\t<Sky")), "", "ends before its closing element"},
        {"the declaration alone", kDeclaration, "SceneSettings", "has no root element"},
        {"empty", "", "", "has no root element"},
        {"another root", settings, "Prefabs", "root \"SceneSettings\" is not \"Prefabs\""},
    };
    for (const auto& [what, text, root, refusal] : cases)
    {
        const std::string path = Write("whole.xml", text);
        testing::internal::CaptureStderr();
        XMLReader reader(path);
        // Every refusal is reported as the path, then " - ", then the reason, then ", nothing
        // loaded".
        const bool whole = reader.ParseWhole(root);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(whole, refusal.empty()) << what;
        if (refusal.empty())
            EXPECT_EQ(errors, "") << what;
        else
            EXPECT_NE(errors.find(path + " - " + refusal + ", nothing loaded"), std::string::npos) << what << errors;
    }

    // A stream is named by its caller; a file that cannot be opened was reported when it was opened.
    std::istringstream cut(prefab.substr(0, prefab.size() / 2));
    testing::internal::CaptureStderr();
    // A stream has no path, so the reports use the name passed with it.
    EXPECT_FALSE(XMLReader(cut, "Prefabs/Melee.xml").ParseWhole("Prefabs"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Prefabs/Melee.xml - ends before"), std::string::npos);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A missing file is announced on stdout when the reader opens it; ParseWhole then refuses
    // without writing to stderr.
    EXPECT_FALSE(XMLReader(PathOf("missing.xml")).ParseWhole("Prefabs"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Can't find file"), std::string::npos);
}

TEST_F(XMLFiles, MissingFileIsReportedAndLeavesAnEmptyRoot)
{
    const std::string path = PathOf("nowhere.xml");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    XMLReader reader(path);
    reader.Parse();
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // The path is named on stdout, while stderr gets an assertion report without it.
    EXPECT_EQ(output, "XMLReader : Can't find file '" + path + "'\n");
    EXPECT_NE(errors.find("\tError processing XML.\n"), std::string::npos);
    EXPECT_FALSE(reader.IsOpen());
    // The root stays empty, so callers can walk it without checking for null.
    EXPECT_EQ(reader.GetRoot()->name, "");
    EXPECT_TRUE(reader.GetRoot()->children.empty());
}

TEST(XMLStreams, AStreamIsReadFromWhereItStandsAndAFailedOneLoadsNothingQuietly)
{
    // The writer closes "A" as it goes out of scope; getline then takes the declaration, so the
    // reader starts at "<A>".
    std::stringstream stream;
    {
        XMLWriter writer(stream);
        writer.BeginElement("A");
        writer.WriteElement("B", 1);
    }
    std::string declaration;
    std::getline(stream, declaration);
    XMLReader reader(stream);
    reader.Parse();
    // A stream read to its end still counts as open.
    EXPECT_TRUE(reader.IsOpen()) << "still, after reading to the end";
    EXPECT_EQ(Dump(*reader.GetRoot()), "A(B=1)");

    std::istringstream failed("<A>\n</A>\n");
    // With failbit set nothing is read; there is no path to name, so stdout stays empty and only
    // the assertion report reaches stderr.
    failed.setstate(std::ios::failbit);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    XMLReader unread(failed);
    unread.Parse();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no file to name";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\tError processing XML.\n"), std::string::npos);
    EXPECT_FALSE(unread.IsOpen());
    EXPECT_EQ(Dump(*unread.GetRoot()), "");
}

namespace
{
template <typename T>
struct Reading
{
    bool converted;
    T value;
    std::string errors;
    std::string output;
};

// The target starts at the given value, so a failed conversion shows whether ReadValue left it
// untouched.
template <typename T>
Reading<T> ReadText(const std::string& text, T start)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool converted = XMLReader::ReadValue(text, &start);
    std::string errors = testing::internal::GetCapturedStderr();
    return {converted, start, errors, testing::internal::GetCapturedStdout()};
}
} // namespace

TEST(ReadValue, NumbersFollowTheStandardConversionsAndBadTextLeavesTheTarget)
{
    struct IntCase { const char* text; bool converted; int value; };
    // Ints are base ten: "12abc" stops at the letters, "0x1A" reads as 0, and 2147483648, one
    // above the int maximum, is refused with 99 kept.
    const IntCase ints[] = {
        {"42", true, 42}, {"  -7", true, -7}, {"+3", true, 3}, {"12abc", true, 12}, {"0x1A", true, 0},
        {"2147483647", true, 2147483647}, {"abc", false, 99}, {"", false, 99}, {"2147483648", false, 99},
        {"99999999999999999999", false, 99}, {"-", false, 99},
    };
    for (const IntCase& c : ints)
    {
        const Reading<int> r = ReadText(c.text, 99);
        EXPECT_EQ(r.converted, c.converted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        // A failure names the text that could not be read, through the assertion.
        EXPECT_EQ(r.errors.find(std::string("'") + c.text + "'") != std::string::npos, !c.converted) << c.text;
    }

    struct IdCase { const char* text; bool converted; std::uint64_t value; };
    // The 64-bit maximum is accepted, one above it is refused, and blanks before and after are
    // allowed.
    const IdCase ids[] = {
        {"18446744073709551615", true, 18446744073709551615ULL}, {"18446744073709551616", false, 5},
        {"99999999999999999999", false, 5}, {"x1", false, 5}, {" 123 ", true, 123},
    };
    for (const IdCase& c : ids)
    {
        const Reading<std::uint64_t> r = ReadText<std::uint64_t>(c.text, 5);
        EXPECT_EQ(r.converted, c.converted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }

    struct FloatCase { const char* text; bool converted; float value; };
    // Subnormal values are accepted, "1e-50" rounds down to 0 and is accepted, out-of-range values
    // are refused, and NaN and infinity are refused in any spelling.
    const FloatCase floats[] = {
        {"1.25", true, 1.25f}, {"1e-07", true, 1e-7f}, {" -60", true, -60.0f}, {"3.5cm", true, 3.5f},
        // Below full float precision, as the writer puts the smallest float, still reads.
        {"1.4013e-45", true, 1.4013e-45f}, {"-1e-40", true, -1e-40f}, {"1e-50", true, 0.0f},
        {"1e39", false, 2.0f}, {"-1e39", false, 2.0f}, {"abc", false, 2.0f}, {"", false, 2.0f}, {".", false, 2.0f},
        {"nan", false, 2.0f}, {"-NaN", false, 2.0f}, {"inf", false, 2.0f}, {"-infinity", false, 2.0f},
    };
    for (const FloatCase& c : floats)
    {
        const Reading<float> r = ReadText(c.text, 2.0f);
        EXPECT_EQ(r.converted, c.converted) << c.text;
        EXPECT_FLOAT_EQ(r.value, c.value) << c.text;
    }
}

TEST(ReadValue, NumbersEndWhereTheirTextEnds)
{
    // Texts are views: the digits after one must not be read as part of it.
    const std::string digits = "1234";
    int number = 0;
    // The view covers "12" only, so the 3 and 4 after it must not be read.
    EXPECT_TRUE(XMLReader::ReadValue(std::string_view(digits).substr(0, 2), &number));
    EXPECT_EQ(number, 12);
    float real = 0.0f;
    // "2.5" is read without the "e3" that follows it in memory.
    EXPECT_TRUE(XMLReader::ReadValue(std::string_view("2.5e3").substr(0, 3), &real));
    EXPECT_EQ(real, 2.5f);
    // Longer than any short copy: leading blanks still skipped, trailing text still ignored.
    std::uint64_t id = 0;
    // A hundred leading blanks make the text longer than any short copy could hold.
    EXPECT_TRUE(XMLReader::ReadValue(std::string(100, ' ') + "42 and more", &id));
    EXPECT_EQ(id, 42u);
    // Blanks alone are no number: the call fails and 5 is kept.
    const Reading<int> blank = ReadText(std::string(100, ' '), 5);
    EXPECT_FALSE(blank.converted);
    EXPECT_EQ(blank.value, 5);
}

TEST(ReadValue, BooleansAreExactlyTrueOrFalse)
{
    struct Case { const char* text; bool converted; bool value; };
    // Only lowercase "true" and "false" are accepted, without blanks; any other text prints a
    // message on stdout and leaves the value as it was.
    const Case cases[] = {
        {"true", true, true}, {"false", true, false}, {"True", false, true}, {"1", false, true},
        {" true", false, true}, {"", false, true},
    };
    for (const Case& c : cases)
    {
        const Reading<bool> r = ReadText(c.text, true);
        EXPECT_EQ(r.converted, c.converted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.output, c.converted ? "" : "Boolean field in xml file is neither True nor False\n") << c.text;
    }
}

TEST(ReadValue, VectorsMatchTheirPatternOrStayUnchanged)
{
    const Vector3 start(9, 9, 9);
    struct Case { const char* text; bool converted; Vector3 value; };
    // A vector is written all or nothing: a blank before a later comma, too few parts, a
    // non-number, a number out of range or NaN all leave the target at 9, 9, 9.
    const Case cases[] = {
        {"1, 2, 3", true, {1, 2, 3}},
        {"1,2,3", true, {1, 2, 3}},
        {"  -1.5 ,2,\t3e2 trailing", true, {-1.5f, 2, 300}},
        {"1, 2 ,3", false, start}, // the later commas must follow the number directly
        {"1, 2", false, start},
        {"", false, start},
        {"a, b, c", false, start}, // matches the pattern, but a is no number
        {"1, 2, 1e39", false, start},
        {"1, nan, 3", false, start},
    };
    for (const Case& c : cases)
    {
        const Reading<Vector3> r = ReadText(c.text, start);
        EXPECT_EQ(r.converted, c.converted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }

    const Reading<Vector2> v2 = ReadText("0.5, -4", Vector2(7, 7));
    EXPECT_TRUE(v2.converted);
    EXPECT_EQ(v2.value, Vector2(0.5f, -4));
    const Reading<Vector4> v4 = ReadText("1, 0.5, 0, 1", Vector4());
    EXPECT_TRUE(v4.converted);
    EXPECT_EQ(v4.value, Vector4(1, 0.5f, 0, 1));
    // Three parts are too few for a Vector4.
    const Reading<Vector4> short4 = ReadText("1, 0.5, 0", Vector4(3, 3, 3, 3));
    EXPECT_FALSE(short4.converted);
    EXPECT_EQ(short4.value, Vector4(3, 3, 3, 3));
}

TEST_F(XMLFiles, TreesCanBeReadOnSeveralThreadsAtOnce)
{
    // 300 objects are read 20 times on each of 4 threads; each thread writes only its own string,
    // and every string must match the tree from a single read.
    std::string text = "<Objects>\n";
    for (int n = 0; n < 300; ++n)
        text += "\t<Object>\n\t\t<Name>O" + std::to_string(n) + "</Name>\n\t\t<Position>1, 2, 3</Position>\n\t</Object>\n";
    text += "</Objects>\n";
    const std::string path = Write("shared.xml", text);
    const std::string expected = ParseFile(path).tree;

    std::vector<std::string> trees(4);
    std::vector<std::thread> threads;
    for (std::string& tree : trees)
        threads.emplace_back([&path, &tree] {
            for (int round = 0; round < 20; ++round)
            {
                XMLReader reader(path);
                reader.Parse();
                tree = Dump(*reader.GetRoot());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& tree : trees)
        EXPECT_EQ(tree, expected);
}

TEST_F(XMLFiles, LinesAcrossReadBlocksAndVeryLongLinesArriveWhole)
{
    // 8000 CR LF lines with one 300000-byte value at n = 4000 cross the reader's read blocks; the
    // file and the stream must both give every line whole.
    const std::string longValue(300000, 'v');
    std::string text = "<Objects>\n";
    std::string expected = "Objects(";
    for (int n = 0; n < 8000; ++n)
    {
        const std::string value = n == 4000 ? longValue : "value " + std::to_string(n);
        // The leaf names cycle through Leaf0 to Leaf9.
        text += "\t<Leaf" + std::to_string(n % 10) + ">" + value + "</Leaf" + std::to_string(n % 10) + ">\r\n";
        expected += "Leaf" + std::to_string(n % 10) + "=" + value + (n == 7999 ? ")" : ",");
    }
    // The root's closing line ends the text without a line end.
    text += "</Objects>";
    EXPECT_EQ(ParseFile(Write("blocks.xml", text)).tree, expected);
    EXPECT_EQ(ParseText(text).tree, expected);
}

TEST(XMLTrees, ACopyOfASubtreeOutlivesItsReaderAndHoldsItsOwnText)
{
    // The copy outlives the reader and its stream, so it must hold its own text; the copied
    // subtree's root has no parent.
    std::unique_ptr<XMLTree> copy;
    {
        std::istringstream in("<A>\n\t<B>\n\t\t<C>1</C>\n\t\t<D>\n\t\t\t<E>two</E>\n\t\t</D>\n\t</B>\n</A>\n");
        XMLReader reader(in);
        reader.Parse();
        copy = std::make_unique<XMLTree>(*reader.GetRoot()->children[0]);
    }
    EXPECT_EQ(copy->GetRoot()->parent, nullptr);
    EXPECT_EQ(Dump(*copy->GetRoot()), "B(C=1,D(E=two))");
    EXPECT_STREQ(copy->GetRoot()->children[0]->value.c_str(), "1");
}

TEST(XMLTrees, AddedChildrenKeepTheirOrderAndCopiesOfTheirText)
{
    // AddChild copies the name, so changing the string afterwards leaves all 100 children as
    // "Leaf", in the order they were added.
    XMLTree tree;
    std::string name = "Leaf";
    for (int n = 0; n < 100; ++n)
        tree.AddChild(tree.GetRoot(), name, std::to_string(n));
    name = "Changed";
    const XMLNodeList& children = tree.GetRoot()->children;
    ASSERT_EQ(children.size(), 100u);
    for (size_t n = 0; n < children.size(); ++n)
    {
        EXPECT_EQ(children[n]->name, "Leaf");
        EXPECT_EQ(children[n]->value, std::to_string(n));
        EXPECT_EQ(children[n]->parent, tree.GetRoot());
    }
}

TEST(XMLTrees, DeepTreesAreCopiedWithoutRecursion)
{
    // 200000 nodes nested one inside the next; a copy that recursed once per level would have to
    // go that deep.
    constexpr int kDepth = 200000;
    XMLTree tree;
    XMLNode* node = tree.GetRoot();
    for (int n = 0; n < kDepth; ++n)
        node = tree.AddChild(node, "A");
    const XMLTree copy(*tree.GetRoot());
    int depth = 0;
    // The depth is counted by following the first child down to a leaf.
    for (const XMLNode* at = copy.GetRoot(); !at->children.empty(); at = at->children[0])
        ++depth;
    EXPECT_EQ(depth, kDepth);
}
