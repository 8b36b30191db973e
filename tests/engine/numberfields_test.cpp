// Numbers typed into the editor's fields (Enter, or Ctrl+click on a drag or slider): each field holds its
// range for typed text as the mouse does, and says so once.
#include "c_audiosource.h"
#include "c_canvas.h"
#include "c_meshrenderer.h"
#include "c_particlesystem.h"
#include "editorworld.h"
#include "guidriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Inspector tests: spawn an object with a component, open its tree nodes, and drive the GUI frame
// by frame.
class NumberFields : public EditorWorld
{
protected:
    // Spawns "Probe" without a prefab, adds the named component, and inspects it as a scene
    // object. The frame draws the inspector, so its nodes exist before OpenAll works on them.
    GameObject& Probe(const char* component)
    {
        GameObject& object = *factory.SpawnObject("Probe", 0);
        object.AddComponent(component);
        editor().SetInspected(&object, {}, InspectorKind::SceneObject, false);
        gui.Frame();
        return object;
    }
    // Opens the nodes of the path, one a frame, as a click on each would.
    void OpenAll(std::initializer_list<const char*> path)
    {
        // The first label names the window; each later label goes one level deeper.
        std::vector<const char*> opened;
        for (const char* label : path)
        {
            opened.push_back(label);
            if (opened.size() > 1)
            {
                ImGuiWindow* window = ImGui::FindWindowByName(opened.front());
                ASSERT_NE(window, nullptr) << opened.front();
                ImGuiID id = 0;
                // Chains the hashes from the window name down: {"Inspector", "Canvas"} hashes
                // "Inspector" with seed 0, then "Canvas" with that result as seed.
                for (const char* step : opened)
                    id = ImHashStr(step, 0, id);
                // A value of 1 in the window's storage under the node's id marks the tree node
                // open.
                window->StateStorage.SetInt(id, 1);
                // One frame per level, so the opened node draws its children before the next of
                // them is opened.
                gui.Frame();
            }
        }
    }

    GuiDriver gui{editor()};
};

// Counts matches of part in text. Searching again from at + 1 counts overlapping matches: "aa" in
// "aaa" gives 2.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
}

TEST_F(NumberFields, ATypedNumberOutsideAFieldsRangeIsHeldToItOrRefusedWithOneReport)
{
    MeshRenderer* renderer = nullptr;
    Canvas* canvas = nullptr;
    AudioSource* source = nullptr;
    ParticleSystem* particles = nullptr;
    // Each case calls its opener, so every case gets a fresh probe and the captured pointer is set
    // again.
    const auto meshRenderer = [&] {
        renderer = Probe("MeshRenderer").GetComponent<MeshRenderer>();
        OpenAll({"Inspector", "MeshRenderer", "Materials"});
    };
    const auto canvasProbe = [&] {
        canvas = Probe("Canvas").GetComponent<Canvas>();
        OpenAll({"Inspector", "Canvas"});
    };
    const auto audioSource = [&] {
        source = Probe("AudioSource").GetComponent<AudioSource>();
        OpenAll({"Inspector", "AudioSource"});
    };
    const auto burst = [&] {
        particles = Probe("ParticleSystem").GetComponent<ParticleSystem>();
        // One burst entry, with burstCount set to match it.
        particles->settings.bursts.push_back({30, 1, 0.01f, 0.0f});
        particles->settings.burstCount = 1;
        OpenAll({"Inspector", "Particle System", "Probe"});
        OpenAll({"Inspector", "Particle System", "Emission"});
    };
    const auto editConfig = [&] {
        // The window is opened through the main menu only when it is not already shown, so later
        // cases use the open window.
        if (GuiDriver::WindowShown("Edit Config"))
            return;
        gui.Press({"##MainMenuBar", "##menubar", "Window"});
        gui.Press({"##Menu_00", "Edit Config"});
    };
    // The Project window's column field is drawn without opening anything.
    const auto nothing = [] {};
    const struct
    {
        const char* field;
        std::function<void()> open;
        ImGuiID id;
        const char* typed;
        std::function<double()> value;
        double expected;
        const char* report;
        // A number inside the range, and the value it gives.
        const char* within;
        double withinValue;
    } cases[] = {
        // ImGui::Columns(0) failed the library's check and ended the program.
        {"columns 0", nothing, GuiDriver::Id({"Project", "No. of Columns##materialColumns"}), "0",
         [&] { return editor().MaterialColumns(); }, 1, "No. of Columns takes 1 to 20: 0 became 1", "5", 5},
        {"columns -3", nothing, GuiDriver::Id({"Project", "No. of Columns##materialColumns"}), "-3",
         [&] { return editor().MaterialColumns(); }, 1, "No. of Columns takes 1 to 20: -3 became 1", "5", 5},
        {"columns 25", nothing, GuiDriver::Id({"Project", "No. of Columns##materialColumns"}), "25",
         [&] { return editor().MaterialColumns(); }, 20, "No. of Columns takes 1 to 20: 25 became 20", "5", 5},
        // Two thousand million names ran memory out.
        {"materials", meshRenderer, GuiDriver::Id({"Inspector", "MeshRenderer", "Materials", "Size", ""}),
         "2000000000", [&] { return renderer->GetMaterialCount(); }, 256,
         "Size takes 0 to 256: 2000000000 became 256", "5", 5},
        {"materials -4", meshRenderer, GuiDriver::Id({"Inspector", "MeshRenderer", "Materials", "Size", ""}), "-4",
         [&] { return renderer->GetMaterialCount(); }, 0, "Size takes 0 to 256: -4 became 0", "5", 5},
        // -5 became 4294967291 pixels per unit.
        {"pixels per unit", canvasProbe, GuiDriver::Id({"Inspector", "Canvas", "##uiPPU"}), "-5",
         [&] { return canvas->GetPPU(); }, 0, "uiPPU takes 0 or more: -5 became 0", "5", 5},
        {"volume -5", audioSource, GuiDriver::Id({"Inspector", "AudioSource", "Volume: "}), "-5",
         [&] { return source->GetVolume(); }, 0.0, "Volume takes 0.000 to 1.000: -5.000 became 0.000", "0.5", 0.5},
        {"volume 100", audioSource, GuiDriver::Id({"Inspector", "AudioSource", "Volume: "}), "100",
         [&] { return source->GetVolume(); }, 1.0, "Volume takes 0.000 to 1.000: 100.000 became 1.000", "0.5", 0.5},
        {"burst cycles", burst, GuiDriver::Id({"Inspector", "Particle System", "##Burst Cycles0"}), "-2",
         [&] { return particles->settings.bursts[0].cycles; }, 0, "Burst Cycles0 takes 0 or more: -2 became 0", "5", 5},
        {"max particles", burst, GuiDriver::Id({"Inspector", "Particle System", "##Max Particles"}), "2",
         [&] { return particles->settings.maxParticles; }, 5, "Max Particles takes 5 to 1000: 2 became 5", "50", 50},
        // Settings for the next start are refused, not bent: the old value stays.
        {"width", editConfig, GuiDriver::Id({"Edit Config", "Width"}), "-5",
         [&] { return editor().Config().width; }, 1280, "Width takes 1 to 16384: -5 is refused, it keeps 1280", "1024", 1024},
        {"frame rate", editConfig, GuiDriver::Id({"Edit Config", "##FPS"}), "0",
         [&] { return editor().Config().fps; }, 60.0,
         "FPS takes 1.000 to 1000.000: 0.000 is refused, it keeps 60.000", "30", 30},
    };
    // Each case types a number out of range and then one inside it.
    for (const auto& [field, open, id, typed, value, expected, report, within, withinValue] : cases)
    {
        open();
        // A frame after opening, so the field is drawn before text is typed into it.
        gui.Frame();
        testing::internal::CaptureStdout();
        gui.Type(id, typed);
        // Three frames are captured, so a report repeated on later frames would be counted.
        gui.Frame(3);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_DOUBLE_EQ(value(), expected) << field;
        EXPECT_EQ(Count(said, report), 1u) << field << ": " << said;
        // A number inside the range is taken as typed, without a word.
        testing::internal::CaptureStdout();
        // Typing inside the range is read back at once, and nothing may be printed.
        gui.Type(id, within);
        EXPECT_DOUBLE_EQ(value(), withinValue) << field;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << field;
    }
}
