/*
 * Checks how the editor loads and saves its per-user config file, and how it edits that file
 * through the Edit Config window. The fixture points XDG_DOCUMENTS_DIR at a scratch folder before
 * Core is built, so every read and write goes to that folder's config.xml. The first test
 * round-trips the file and the renderer's gamma; the second types values into the window and then
 * saves.
 */
#include "enginesystems.h"
#include "guidriver.h"
#include "helpers.h"
#include "scopedenvironment.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace
{
// The editor and the renderer with the per-user folder in a scratch folder.
class EditConfigTest : public ::testing::Test
{
protected:
    std::string UserFile() const { return documents.Folder() + "CalVorn/Nektaru/config.xml"; }

    // Members are built in declaration order: the folder must exist before place sets the
    // variable, and the variable must be set before core is built.
    TempFolder documents;
    ScopedEnvironment place{"XDG_DOCUMENTS_DIR", documents.Folder().c_str()};
    Core core{RendererAndEditorOnly()};
    // These references point into core, which is declared above them, so they stay valid for as
    // long as the fixture does.
    Editor& editor = *core.GetEditor();
    Graphics& graphics = *core.GetGraphics();
};
}

TEST_F(EditConfigTest, OpeningTakesTheFilesGammaAtOnceAndSavingWritesTheCopyWithTheRenderersGamma)
{
    EXPECT_EQ(editor.Config().windowName, "Torvane");
    ASSERT_FALSE(GetUserDataFolder().empty());
    EditorConfig stored;
    stored.width = 1024;
    ASSERT_TRUE(WriteConfigFile(UserFile(), stored, 2.0f));
    // Reading applies the file's gamma of 2.0 to the renderer at once.
    editor.ReadConfigForEditor();
    EXPECT_FLOAT_EQ(graphics.GetGamma(), 2.0f);
    EXPECT_EQ(editor.Config().width, 1024);

    // The editor mode is the switch's: the copy's flag is only written.
    editor.Config().editorMode = false;
    // Save takes the renderer's current gamma of 3.0, not the 2.0 read from the file.
    graphics.SetGamma(3.0f);
    ASSERT_TRUE(editor.SaveConfigForEditor());
    EditorConfig read;
    float gamma = 0.0f;
    ASSERT_TRUE(ReadConfigFile(UserFile(), read, gamma));
    EXPECT_FALSE(read.editorMode);
    EXPECT_EQ(read.width, 1024);
    EXPECT_FLOAT_EQ(gamma, 3.0f);
}

// "1e39" reads as infinity and was saved as "<FPS>inf</FPS>", and as a width it became 139; a width of -5 or a
// frame rate of 0 is no setting.
TEST_F(EditConfigTest, NumbersThatAreNotFiniteOrOutOfRangeAreRefusedAndTheSavePopupSaysWhatHappens)
{
    GuiDriver gui(editor);
    gui.Press({"##MainMenuBar", "##menubar", "Window"});
    gui.Press({"##Menu_00", "Edit Config"});
    ASSERT_TRUE(GuiDriver::WindowShown("Edit Config"));
    const struct
    {
        const char* field;
        const char* typed;
    } refused[] = {{"##FPS", "1e39"}, {"##FPS", "-1e39"}, {"##FPS", "0"},
                   {"Width", "-5"},   {"Height", "0"},    {"Width", "1e39"}};
    // Every pair is refused, so the defaults of 60, 1280 and 800 survive the loop.
    for (const auto& [field, typed] : refused)
        gui.Type({"Edit Config", field}, typed);
    EXPECT_EQ(editor.Config().fps, 60.0f);
    EXPECT_EQ(editor.Config().width, 1280);
    EXPECT_EQ(editor.Config().height, 800);
    gui.Type({"Edit Config", "##FPS"}, "30");
    gui.Type({"Edit Config", "Width"}, "1024");
    EXPECT_EQ(editor.Config().fps, 30.0f);
    EXPECT_EQ(editor.Config().width, 1024);

    gui.Press({"Edit Config", "Save"});
    EXPECT_TRUE(GuiDriver::Shows("The program starts with its own settings and does not read the file")) << gui.Text();
    EditorConfig read;
    float gamma = 0.0f;
    // The file holds the accepted 30 and 1024 and the untouched height of 800.
    ASSERT_TRUE(ReadConfigFile(UserFile(), read, gamma));
    EXPECT_EQ(read.fps, 30.0f);
    EXPECT_EQ(read.width, 1024);
    EXPECT_EQ(read.height, 800);
}
