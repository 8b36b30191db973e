/*
 * Checks ResourceManager against a fixture tree written into a TempFolder, with a GL context from
 * GLContextTest. LoadAllResources fills the shader, texture, material and animation-controller
 * maps and the UI list, and reports bad or missing files on standard output or error. The tests
 * read those maps directly, through Keys, which turns a map into a sorted list of names. They also
 * check that gResourceManager points at the live manager and is null again once it is destroyed.
 */
#include "resourcemanager.h"
#include "ddsfile.h"
#include "glcontext.h"
#include "tempfolder.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Sorting makes the check independent of the map's own order. The comparison is by byte, so
// capitals come first: "Stone.dds", "lost.dds", "notdds.dds", "stone.dds".
template <class Map>
std::vector<std::string> Keys(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A tree with one of each kind of file, files in sub-folders (never loaded) and a few bad files.
void WriteFixtureTree(const TempFolder& root)
{
    // The shaders are copied from the source tree; the test expects ten of them by name.
    std::filesystem::create_directories(root.Path() / "Assets/Shaders");
    std::filesystem::copy(NEKTARU_SOURCE_DIR "/Bin/Assets/Shaders", root.Path() / "Assets/Shaders");
    root.Write("Assets/Textures/stone.dds", SolidDDS("DXT1", 8, 8, 4, 4 + 1 + 1 + 1, 0x07e0));
    // Differs from stone.dds only in case, and both must be kept as separate textures.
    root.Write("Assets/Textures/Stone.dds", SolidDDS("DXT5", 4, 4, 1, 1, 0x001f));
    // Not a DDS file: it still gets a texture record, with id 0, and a message on standard output.
    root.Write("Assets/Textures/notdds.dds", "hello");
    // Lies in a sub-folder, so it must not appear among the texture keys.
    root.Write("Assets/Textures/Skyboxes/MainSky/right.dds", SolidDDS("DXT1", 4, 4, 1, 1, 0));
    root.Write("Assets/Materials/Wall.xml", "<Material>\n\t<MatName>Wall</MatName>\n"
                                            "\t<DiffuseMap>stone.dds</DiffuseMap>\n"
                                            "\t<NormalMap>lost.dds</NormalMap>\n</Material>\n");
    // Another stem, the same material name: a second entry.
    root.Write("Assets/Materials/Wall2.xml", "<Material>\n\t<MatName>Wall</MatName>\n"
                                             "\t<SpecularMap>Stone.dds</SpecularMap>\n</Material>\n");
    // Has no MatName, and it is not among the expected material keys.
    root.Write("Assets/Materials/Empty.xml", "<Material>\n</Material>\n");
    // In a sub-folder, so its "Old" material must not appear.
    root.Write("Assets/Materials/Old/Wall.xml", "<Material>\n\t<MatName>Old</MatName>\n</Material>\n");
    root.Write("Assets/AnimationControllers/Mummy.xml",
               "<AnimationController>\n\t<TotalFrames>10</TotalFrames>\n</AnimationController>\n");
    // Cut short, as a write killed half way leaves them: refused whole, by name.
    root.Write("Assets/Materials/Cut.xml", "<Material>\n\t<MatName>Cut</MatName>\n\t<Diffuse>0.5, 0.");
    root.Write("Assets/AnimationControllers/Cut.xml",
               "<AnimationController>\n\t<TotalFrames>10</TotalFrames>\n\t<AnimationState>\n"
               "\t\t<StateName>Walk</StateName>\n");
    // Text with no XML at all, refused on standard error with the parser's message quoted.
    root.Write("Assets/AnimationControllers/Prose.xml", "Not a controller,\njust words.\n");
    root.Write("Assets/UI/Pause.xml", "<UI>\n</UI>\n");
    root.Write("Assets/UI/Hud.xml", "<UI>\n</UI>\n");
    // In a sub-folder, so the UI list holds only Hud and Pause.
    root.Write("Assets/UI/Menus/Main.xml", "<UI>\n</UI>\n");
}
}

using ResourceManagerTest = GLContextTest;

TEST_F(ResourceManagerTest, LoadAllResourcesFillsEveryCacheUnderItsKeys)
{
    TempFolder root;
    WriteFixtureTree(root);
    ResourceManager resources(root.Folder());
    // The constructor registers the manager globally.
    EXPECT_EQ(gResourceManager, &resources);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    resources.LoadAllResources();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_THAT(Keys(resources.shaders), ElementsAre("DepthPass", "Forward", "Line", "NoCamShader", "ObjPicking",
                                                     "PBR", "ParticleShader", "SkyboxShader", "SpriteShader",
                                                     "TestObj"));
    // Case counts; the material's missing texture gets a record of its own.
    EXPECT_THAT(Keys(resources.textures), ElementsAre("Stone.dds", "lost.dds", "notdds.dds", "stone.dds"));
    EXPECT_THAT(Keys(resources.materials), ElementsAre("Wall", "Wall2"));
    EXPECT_THAT(Keys(resources.animationControllers), ElementsAre("Mummy"));
    // The UI list is compared as it is, without Keys, so it must already be in this order.
    EXPECT_THAT(resources.uiFiles, ElementsAre("Hud", "Pause"));

    const Texture& stone = resources.textures.at("stone.dds");
    EXPECT_EQ(stone.name, "stone.dds");
    EXPECT_NE(stone.id, 0u);
    // Each texture's kind comes from the material slot that named it: DiffuseMap gives diffuseTex,
    // SpecularMap gives specularTex and NormalMap gives normalTex.
    EXPECT_EQ(stone.kind, "diffuseTex");
    EXPECT_EQ(resources.textures.at("Stone.dds").kind, "specularTex");
    EXPECT_EQ(resources.textures.at("lost.dds").kind, "normalTex");
    // A named texture whose file does not exist still gets a record, with id 0.
    EXPECT_EQ(resources.textures.at("lost.dds").id, 0u);
    EXPECT_EQ(resources.textures.at("notdds.dds").id, 0u);
    // Cached under its file stem, while keeping the name from its MatName element.
    EXPECT_EQ(resources.materials.at("Wall2").name, "Wall");
    EXPECT_NE(resources.shaders.at("Forward").program, 0u);

    EXPECT_THAT(out, HasSubstr("\tResourceManager: Loading shaders ... "));
    EXPECT_THAT(out, HasSubstr("notdds.dds is not a DDS file."));
    EXPECT_THAT(out, HasSubstr("names the texture lost.dds"));
    // Lower case "error" must be absent from standard output; the cut and prose files are reported
    // on standard error instead.
    EXPECT_THAT(out, Not(HasSubstr("error")));
    EXPECT_THAT(out, HasSubstr("\tResourceManager: Loading UI ... done\n"));
    // Each cut file is named with its full path under the root folder.
    for (const char* cut : {"Materials/Cut.xml", "AnimationControllers/Cut.xml"})
        EXPECT_THAT(errors,
                    HasSubstr(root.Folder() + "Assets/" + cut + " - ends before its closing element, nothing loaded"));
    EXPECT_THAT(errors,
                HasSubstr(root.Folder() +
                          "Assets/AnimationControllers/Prose.xml - has no root element, nothing "
                          "loaded (Something is wrong with seperating elem data in \"Not a controller,\" (2 lines))"));

    // Only the four maps are checked as empty afterwards; the UI list is not.
    resources.ClearResources();
    EXPECT_TRUE(resources.shaders.empty() && resources.textures.empty() && resources.materials.empty() &&
                resources.animationControllers.empty());
    // A look-up of an unknown name makes a default record.
    EXPECT_EQ(resources.materials["Nothing"].name, "defaultMaterial");
}

TEST_F(ResourceManagerTest, MissingFoldersAreReportedAndSkipped)
{
    // An empty root: there are no shader, texture or UI folders, and each problem is reported
    // without stopping the load.
    TempFolder root;
    {
        ResourceManager resources(root.Folder());
        testing::internal::CaptureStdout();
        resources.LoadAllResources();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_THAT(out, HasSubstr("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ"));
        EXPECT_THAT(out, HasSubstr("no folder " + root.Folder() + "Assets/Textures"));
        EXPECT_THAT(out, HasSubstr("no folder " + root.Folder() + "Assets/UI"));
        // The ten shader entries exist even though none of the shader files could be read.
        EXPECT_EQ(resources.shaders.size(), 10u);
        EXPECT_TRUE(resources.textures.empty() && resources.materials.empty() && resources.uiFiles.empty());
    }
    // The manager's scope has ended, so the global pointer must have been cleared.
    EXPECT_EQ(gResourceManager, nullptr);
}
