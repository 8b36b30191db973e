// The Inspector's widgets in the editor's GUI frames, reached as keyboard navigation reaches them.
#include "c_collider.h"
#include "c_light.h"
#include "c_particlesystem.h"
#include "c_transform.h"
#include "editoractions.h"
#include "editorworld.h"
#include "guidriver.h"
#include "resourcemanager.h"
#include "vectornear.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
// Fixture whose helpers select an object for the Inspector and draw one GUI frame, so the
// Inspector's widgets exist before a test types into them or presses them. Each widget path names
// the window first, then any open section headers, then the widget's label or id string.
class InspectorGui : public EditorWorld
{
protected:
    InspectorGui()
    {
        editor().RefreshPrefabList();
        // Clearing the history here and again in the destructor makes every ActionHistory count a
        // test checks start from zero, and leaves no recorded action behind for the next test.
        ClearActionHistory();
    }
    ~InspectorGui() override { ClearActionHistory(); }

    // Precondition: the loaded scene holds an object with this name, because the result of
    // FindObject is dereferenced without a check.
    GameObject& Live(const std::string& name) { return *factory.FindObject(name); }
    GameObject& Crate() { return *factory.FindPrefab("Crate"); }
    void Inspect(GameObject& object, InspectorKind kind = InspectorKind::SceneObject)
    {
        // The second argument is left empty for an object; the material test passes a material key
        // there instead, together with a null object.
        editor().SetInspected(&object, {}, kind, false);
        // One frame draws the Inspector with the new selection, so that Shows, Open and Type can
        // find its widgets afterwards.
        gui.Frame();
    }
    GameObject& Spawn(std::initializer_list<const char*> components)
    {
        // Every probe is named "Probe". Components are added by name, in the order given.
        GameObject& object = *factory.SpawnObject("Probe", 0);
        for (const char* name : components)
            object.AddComponent(name);
        return object;
    }

    GuiDriver gui{editor()};
};
}

TEST_F(InspectorGui, TheHeaderTellsAnInstanceFromAPrefab)
{
    // An instance from a prefab shows its own object id, its prefab's id and the button that saves
    // the prefab.
    Inspect(Live("Crate A"));
    EXPECT_TRUE(gui.Shows("Obj ID: 2001")) << gui.Text();
    EXPECT_TRUE(gui.Shows("Prefab ID: 1001")) << gui.Text();
    EXPECT_TRUE(gui.Shows("Save this prefab...")) << gui.Text();

    // The prefab itself has no object id of its own, so it shows 0 with a note and offers no save
    // button.
    Inspect(Crate(), InspectorKind::Prefab);
    EXPECT_TRUE(gui.Shows("Obj ID: 0 (Not an instantiated object)")) << gui.Text();
    EXPECT_TRUE(gui.Shows("Prefab ID: 1001")) << gui.Text();
    EXPECT_FALSE(gui.Shows("Save this prefab...")) << gui.Text();

    // An object that was not made from a prefab shows a prefab id of 0.
    Inspect(Live("Altar"));
    EXPECT_TRUE(gui.Shows("Prefab ID: 0 (Not a prefab)")) << gui.Text();
}

TEST_F(InspectorGui, NameAndPositionChangeOnlyWhenEnterIsPressed)
{
    GameObject& crate = Live("Crate A");
    Inspect(crate);
    // The last argument, false, types the text without pressing Enter, so the name stays as it
    // was.
    gui.Type({"Inspector", "##name"}, "Chest", false);
    EXPECT_EQ(crate.GetName(), "Crate A");
    // The default presses Enter. Only then does the edit reach the object.
    gui.Type({"Inspector", "##name"}, "Chest");
    EXPECT_EQ(crate.GetName(), "Chest");

    gui.Open({"Inspector", "Transform"});
    gui.Type({"Inspector", "Transform", "##posx:"}, "9", false);
    // Typing "9" without Enter changes nothing, and no action is recorded. The rename above
    // recorded nothing either.
    ExpectNear(crate.GetTransform()->GetPosition(), Vector3(0.0f, 1.0f, 0.0f), "abandoned");
    EXPECT_TRUE(ActionHistory().empty());
    // Only the x component takes the typed 5. The position goes from (0, 1, 0) to (5, 1, 0), and
    // exactly one action is recorded for it.
    gui.Type({"Inspector", "Transform", "##posx:"}, "5");
    ExpectNear(crate.GetTransform()->GetPosition(), Vector3(5.0f, 1.0f, 0.0f), "committed");
    EXPECT_EQ(ActionHistory().size(), 1u);
    // That single action restores the position it held before the commit, which was (0, 1, 0).
    UndoAction();
    ExpectNear(crate.GetTransform()->GetPosition(), Vector3(0.0f, 1.0f, 0.0f), "undone");
}

// "1e39" reads as infinity: the object would leave the view and the level be saved with "inf" in it.
TEST_F(InspectorGui, ANumberThatIsNotFiniteIsRefusedAndTheOldValueKept)
{
    GameObject& crate = Live("Crate A");
    GameObject& lamp = Spawn({"PointLight"});
    // Each row pairs an object with the path of one number field and a getter for the value that
    // field edits. One loop therefore covers two transform fields and two light fields.
    const struct
    {
        GameObject* object;
        std::initializer_list<const char*> field;
        std::function<float()> value;
    } fields[] = {
        {&crate, {"Inspector", "Transform", "##posz"}, [&] { return crate.GetTransform()->GetPosition().z; }},
        {&crate, {"Inspector", "Transform", "##scalx:"}, [&] { return crate.GetTransform()->GetScale().x; }},
        {&lamp, {"Inspector", "Point Light", "##radius:"}, [&] { return lamp.GetLight()->GetRange(); }},
        {&lamp, {"Inspector", "Point Light", "##intensity:"}, [&] { return lamp.GetLight()->GetIntensity(); }},
    };
    for (const auto& [object, field, value] : fields)
    {
        Inspect(*object);
        // The first two path elements name the window and the component's section header. That
        // header is opened, and a frame is drawn so the field exists before it is typed into.
        gui.Open({*field.begin(), *(field.begin() + 1)});
        gui.Frame();
        const float old = value();
        // 1e39 is above the largest float, about 3.4e38, so both signs overflow to an infinity
        // when parsed as a float.
        for (const char* typed : {"1e39", "-1e39"})
        {
            gui.Type(field, typed);
            EXPECT_EQ(value(), old) << *(field.begin() + 2) << " " << typed;
        }
        // The field still takes a number.
        gui.Type(field, "4");
        // Typing "4" afterwards shows the field still accepts a plain number after two refusals.
        EXPECT_EQ(value(), 4.0f) << *(field.begin() + 2);
    }
    // Each of the four rows commits "4" once, which makes 4 actions. The eight refused texts add
    // none.
    EXPECT_EQ(ActionHistory().size(), 4u) << "only the numbers taken are recorded";
}

// A direction component and the whole-number fields dropped the "e" of what was typed: "1e39" became 139.
TEST_F(InspectorGui, EveryKindOfNumberFieldTakesAnExponentAndKeepsItsValueOnATextItCannotRead)
{
    GameObject& sun = Spawn({"DirectionalLight"});
    GameObject& sparks = Spawn({"ParticleSystem"});
    ParticleSettings& settings = sparks.GetComponent<ParticleSystem>()->settings;
    // A single burst makes the inspector draw one burst row, so the "##Burst Count0" field exists.
    settings.burstCount = 1;
    settings.bursts = {{30, 1, 0.01f, 0.0f}};
    constexpr int kFirst = 0;
    // Dear ImGui gives each part of a multi-component field an id in a fixed way. The component
    // index 0 is pushed as an int under "##direction", and the part's empty label is hashed under
    // that. The result is the id of the x box.
    const ImGuiID directionX = ImHashStr(
        "", 0, ImHashData(&kFirst, sizeof kFirst, GuiDriver::Id({"Inspector", "Directional Light", "##direction"})));
    // The Emission section is drawn inside the Particle System section, so the outer header must
    // be opened first.
    const auto openEmission = [this] {
        gui.Open({"Inspector", "Particle System"});
        gui.Open({"Inspector", "Particle System", "Emission"});
    };
    const struct
    {
        GameObject* object;
        std::function<void()> open;
        ImGuiID field;
        std::function<float()> value;
    } fields[] = {
        {&sun,
         [this] {
             gui.Open({"Inspector", "Directional Light"});
         },
         directionX, [&] { return sun.GetLight()->GetDirection().x; }},
        {&sparks, openEmission, GuiDriver::Id({"Inspector", "Particle System", "##Rate"}),
         [&] { return static_cast<float>(settings.emissionRate); }},
        {&sparks, openEmission, GuiDriver::Id({"Inspector", "Particle System", "##Burst Count0"}),
         [&] { return static_cast<float>(settings.bursts[0].count); }},
    };
    // Each row names a field of a different kind: a direction component and two whole-number
    // fields. The fields are reached by ImGui id rather than by label path.
    for (const auto& [object, open, field, value] : fields)
    {
        Inspect(*object);
        open();
        gui.Frame();
        const float old = value();
        // Standard output is captured so the refusal message printed for an unreadable number can
        // be checked.
        testing::internal::CaptureStdout();
        gui.Type(field, "1e39");
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(value(), old);
        EXPECT_NE(said.find("\"1e39\" is no number this field can hold"), std::string::npos) << said;
        gui.Type(field, "1e2");
        // The result must be 100, which shows the exponent in "1e2" was read and not dropped.
        EXPECT_EQ(value(), 100.0f);
    }
}

// A scale of 2e38 passes as a float, but the object's matrix has an axis no float can measure.
TEST_F(InspectorGui, AScaleThatLeavesNoUsableMatrixIsRefusedWithOneReport)
{
    GameObject& crate = Live("Crate A");
    Inspect(crate);
    gui.Open({"Inspector", "Transform"});
    gui.Frame();
    const Vector3 old = crate.GetTransform()->GetScale();
    // The history size is taken before the edit, so the check below proves the refused scale
    // recorded no action.
    const std::size_t recorded = ActionHistory().size();
    testing::internal::CaptureStdout();
    gui.Type({"Inspector", "Transform", "##scalx:"}, "2e38");
    // Ten more frames give a report that repeats on every frame the chance to appear again, so the
    // single-report check below means something.
    gui.Frame(10);
    const std::string said = testing::internal::GetCapturedStdout();
    ExpectNear(crate.GetTransform()->GetScale(), old, "kept");
    EXPECT_EQ(ActionHistory().size(), recorded);
    // The message prints the scale in exponent form, so the typed "2e38" appears as "2e+38".
    const std::string report = "Scale 2e+38, ";
    ASSERT_NE(said.find(report), std::string::npos) << said;
    // A second search, starting just past the first match, must find nothing. This shows the
    // report was printed exactly once.
    EXPECT_EQ(said.find(report, said.find(report) + 1), std::string::npos) << said;
    EXPECT_NE(said.find("Crate A's matrix could not be used with it"), std::string::npos) << said;
}

TEST_F(InspectorGui, ACommittedRotationIsTheRotationLoadedWithThoseDegrees)
{
    // Altar was loaded turned 45 degrees about y; the crate comes from its prefab at 90.
    GameObject& crate = Live("Crate A");
    Inspect(crate);
    gui.Open({"Inspector", "Transform"});
    gui.Type({"Inspector", "Transform", "##roty:"}, "45");
    const TransformInterface& turned = *crate.GetTransform();
    const TransformInterface& loaded = *Live("Altar").GetTransform();
    // The typed 45 reads back as the y angle in degrees.
    ExpectNear(turned.GetRotation(), Vector3(0.0f, 45.0f, 0.0f), "degrees");
    // Comparing the forward, right and up axes with the Altar's checks that the committed angle
    // builds the same orientation as one loaded from a level, not just the same stored numbers.
    ExpectNear(turned.GetForward(), loaded.GetForward(), "forward");
    ExpectNear(turned.GetRight(), loaded.GetRight(), "right");
    ExpectNear(turned.GetUp(), loaded.GetUp(), "up");
}

TEST_F(InspectorGui, APrefabsBoxSizeReachesEveryInstanceThatHasABox)
{
    // The prefab and both instances get a box. Removing Crate B's box then leaves one instance
    // without a box.
    for (GameObject* object : {&Crate(), &Live("Crate A"), &Live("Crate B")})
        object->AddComponent("AABBCollider");
    Live("Crate B").RemoveComponentByName("AABBCollider");
    Inspect(Crate(), InspectorKind::Prefab);
    gui.Open({"Inspector", "Collider"});
    gui.Type({"Inspector", "Collider", "##sz y:"}, "3");
    // The prefab and Crate A end with the same size, (3, 1, 1). This shows the edit on the prefab
    // was applied to its instance as well.
    ExpectNear(Crate().GetComponent<BoxCollider>()->GetSize(), Vector3(3.0f, 1.0f, 1.0f), "prefab");
    ExpectNear(Live("Crate A").GetComponent<BoxCollider>()->GetSize(), Vector3(3.0f, 1.0f, 1.0f), "instance");
    EXPECT_EQ(Live("Crate B").GetComponent<BoxCollider>(), nullptr);

    // Two actions are recorded, one for the prefab and one for Crate A.
    EXPECT_EQ(ActionHistory().size(), 2u) << "the instance without a box records nothing";

    // A refused size leaves every box as it was, and is recorded all the same.
    gui.Type({"Inspector", "Collider", "##sz z:"}, "0");
    // The size 0 is refused. Crate A keeps (3, 1, 1), yet two more actions are recorded, which
    // brings the total to 4.
    ExpectNear(Live("Crate A").GetComponent<BoxCollider>()->GetSize(), Vector3(3.0f, 1.0f, 1.0f), "refused");
    EXPECT_EQ(ActionHistory().size(), 4u);

    // The trigger flag is set directly and cannot be undone.
    gui.Press({"Inspector", "Collider", "Trigger ##aabb"});
    EXPECT_TRUE(Crate().GetComponent<BoxCollider>()->IsTrigger());
    // The trigger press adds nothing to the history, so the total stays at 4.
    EXPECT_EQ(ActionHistory().size(), 4u);
}

TEST_F(InspectorGui, APointLightShowsItsRangeAndADirectionalLightItsDirection)
{
    GameObject& lamp = Spawn({"PointLight"});
    Inspect(lamp);
    gui.Open({"Inspector", "Point Light"});
    gui.Frame();
    // A point light's section shows a range field and no direction field.
    EXPECT_TRUE(gui.Shows("Range:")) << gui.Text();
    EXPECT_FALSE(gui.Shows("Direction:"));
    gui.Type({"Inspector", "Point Light", "##radius:"}, "12");
    EXPECT_FLOAT_EQ(lamp.GetLight()->GetRange(), 12.0f);

    GameObject& sun = Spawn({"DirectionalLight"});
    Inspect(sun);
    gui.Open({"Inspector", "Directional Light"});
    gui.Frame();
    // A directional light's section shows the reverse: a direction field and no range field.
    EXPECT_TRUE(gui.Shows("Direction:")) << gui.Text();
    EXPECT_FALSE(gui.Shows("Range:"));
}

TEST_F(InspectorGui, SaveThisPrefabWritesTheCratesFileUnderItsPrefabsName)
{
    GameObject& crate = Live("Crate B");
    // The instance's tag is changed, so the saved file can be told apart from the prefab as it was
    // before.
    crate.SetTag("Heavy");
    Inspect(crate);
    const std::string path = Root() + "Assets/Prefabs/Crate_1001_Prefab.xml";
    // The file is removed first, so reading it afterwards can only find what this save wrote.
    std::filesystem::remove(path);
    gui.Press({"Inspector", "Save this prefab...##savePrefabBtn"});
    // The confirmation names the file after the prefab's name and its id, 1001.
    EXPECT_TRUE(gui.Shows("Save as Crate_1001_Prefab.xml?")) << gui.Text();
    gui.Press({"Save Prefab?", "OK"});
    EXPECT_FALSE(gui.Shows("Save as")) << gui.Text();
    EXPECT_NE(ReadText(path).find("<Tag>Heavy</Tag>"), std::string::npos);
    // Saving from the instance also gives the prefab in memory the instance's tag.
    EXPECT_EQ(Crate().GetTag(), "Heavy");
}

TEST_F(InspectorGui, TheParticlePanelPausesPlaysRestartsAndStopsTheInspectedEffect)
{
    GameObject& sparks = Spawn({"ParticleSystem"});
    auto& particles = *sparks.GetComponent<ParticleSystem>();
    // The particle count is kept small for the emission steps below.
    particles.SetMaxParticles(10);
    Inspect(sparks);
    // Inspecting a scene object that has a particle system opens the effect panel, and the effect
    // is already playing.
    ASSERT_TRUE(GuiDriver::WindowShown("Particle Effect"));
    EXPECT_TRUE(particles.IsPlaying());

    gui.Press({"Particle Effect", "Pause##pauseParticle"});
    EXPECT_TRUE(particles.IsPaused());
    EXPECT_FALSE(particles.IsPlaying());
    gui.Press({"Particle Effect", "Play##playParticle"});
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_FALSE(particles.IsPaused());

    particles.settings.emissionRate = 600;
    // At a rate of 600, a single 0.1 second tick emits particles, so the Restart below has live
    // particles to clear.
    particles.EmissionTick(0.1f, nullptr);
    ASSERT_GT(particles.GetLiveCount(), 0);
    // Restart drops every live particle and leaves the effect playing.
    gui.Press({"Particle Effect", "Restart##restartParticle"});
    EXPECT_EQ(particles.GetLiveCount(), 0);
    EXPECT_TRUE(particles.IsPlaying());
    gui.Press({"Particle Effect", "Stop##stopParticle"});
    EXPECT_TRUE(particles.IsStopped());
    EXPECT_FALSE(particles.IsEmitting());
    // The panel's count line reads 0 once the effect has stopped. The spacing in the expected text
    // is part of the text the panel draws.
    EXPECT_TRUE(gui.Shows("Particles      0")) << gui.Text();

    // A prefab's effect does not play in the scene.
    Crate().AddComponent("ParticleSystem");
    Inspect(Crate(), InspectorKind::Prefab);
    EXPECT_FALSE(GuiDriver::WindowShown("Particle Effect"));
}

TEST_F(InspectorGui, TheShapeSectionShowsOnlyTheMeasuresOfTheChosenShape)
{
    GameObject& sparks = Spawn({"ParticleSystem"});
    ParticleSettings& settings = sparks.GetComponent<ParticleSystem>()->settings;
    Inspect(sparks);
    gui.Open({"Inspector", "Particle System"});
    gui.Open({"Inspector", "Particle System", "Shape"});
    const struct
    {
        EmitterShape shape;
        bool angle, radius, faceNormal;
    } cases[] = {{EmitterShape::Box, false, false, false},
                 {EmitterShape::BoxShell, false, false, true},
                 {EmitterShape::Cone, true, true, false},
                 {EmitterShape::Sphere, false, true, false}};
    for (const auto& c : cases)
    {
        // The shape is written straight into the settings. The next frame then draws the Shape
        // section for that shape.
        settings.shapeType = static_cast<int>(c.shape);
        gui.Frame();
        EXPECT_EQ(gui.Shows("Angle:"), c.angle) << static_cast<int>(c.shape);
        EXPECT_EQ(gui.Shows("Radius:"), c.radius) << static_cast<int>(c.shape);
        // The Arc field follows the same column as Radius, so it appears exactly where Radius
        // does: for Cone and Sphere.
        EXPECT_EQ(gui.Shows("Arc:"), c.radius) << static_cast<int>(c.shape);
        EXPECT_EQ(gui.Shows("Use Face Normal?"), c.faceNormal) << static_cast<int>(c.shape);
    }

    gui.Open({"Inspector", "Particle System", "Color over Lifetime"});
    gui.Type({"Inspector", "Particle System", "##ColourMaxr:"}, "300");
    // Colour channels are clamped to 255, so a typed 300 is stored as 255.
    EXPECT_FLOAT_EQ(settings.colourMax.x, 255.0f);
}

TEST_F(InspectorGui, AMaterialIsRenamedClearedFilledFromThePickerAndSavedUnderItsNewName)
{
    // The resource manager is built over the test's root, and the material is filled in by hand
    // under the key "Stone".
    ResourceManager resources(Root());
    Material& stone = resources.materials["Stone"];
    stone.name = "Stone";
    stone.diffuseMap = "stone.dds";
    stone.specularMap = "shine.dds";
    stone.hasDiffuseMap = stone.hasSpecularMap = true;
    // Textures that could not be read share GL name 0.
    for (const char* name : {"moss.dds", "sand.dds"})
        resources.textures[name].name = name;
    // A material is inspected by its key with a null object, unlike scene objects, which are
    // inspected by pointer.
    editor().SetInspected(nullptr, "Stone", InspectorKind::Material, false);
    gui.Frame();

    gui.Type({"Inspector", "##matName"}, "Marble");
    // The rename changes the material's name field, not its key in the map.
    EXPECT_EQ(stone.name, "Marble");
    // Clearing the specular map empties that path and its flag, and leaves the diffuse map alone.
    gui.Press({"Inspector", "None##clearSpecMap"});
    EXPECT_EQ(stone.specularMap, "");
    EXPECT_FALSE(stone.hasSpecularMap);
    EXPECT_EQ(stone.diffuseMap, "stone.dds");

    gui.Press({"Inspector", "Change##changeDiffBtn"});
    // "Change" opens the texture picker, which lists every texture in the manager, unreadable ones
    // included.
    ASSERT_TRUE(GuiDriver::WindowShown("Select 2D Texture"));
    EXPECT_TRUE(gui.Shows("moss.dds")) << gui.Text();
    // sand.dds is picked through its image button in the picker.
    gui.Press(GuiDriver::ImageButtonId({"Select 2D Texture", "sand.dds"}, 0));
    EXPECT_EQ(stone.diffuseMap, "sand.dds");
    // The map still holds one entry, under the old key, even though the material now carries the
    // name "Marble".
    EXPECT_EQ(resources.materials.size(), 1u) << "the renamed material is still found by its key";

    // The Materials folder is created so the save has somewhere to write.
    std::filesystem::create_directories(Root() + "Assets/Materials");
    gui.Press({"Inspector", "Save Material..."});
    // The save is made under the material's new name, Marble.xml, not under its key.
    EXPECT_TRUE(gui.Shows("You're about to overwrite Marble.xml.")) << gui.Text();
    gui.Press({"Save Material?", "OK"});
    EXPECT_NE(ReadText(Root() + "Assets/Materials/Marble.xml").find("<DiffuseMap>sand.dds</DiffuseMap>"),
              std::string::npos);
}

TEST_F(InspectorGui, SpawnSettingsRestartTheEffectAndTheOthersLetItRun)
{
    GameObject& sparks = Spawn({"ParticleSystem"});
    auto& particles = *sparks.GetComponent<ParticleSystem>();
    particles.SetMaxParticles(50);
    particles.settings.emissionRate = 600;
    const auto emit = [&particles] {
        particles.EmissionTick(0.1f, nullptr);
        return particles.GetLiveCount();
    };
    Inspect(sparks);
    gui.Open({"Inspector", "Particle System"});
    gui.Open({"Inspector", "Particle System", "Probe"});
    gui.Open({"Inspector", "Particle System", "Emission"});

    ASSERT_GT(emit(), 0);
    // Turning looping off changes the flag but does not restart the effect, so the particles
    // already emitted stay alive.
    gui.Press({"Inspector", "Particle System", "##Looping"});
    EXPECT_FALSE(particles.settings.loop);
    EXPECT_GT(particles.GetLiveCount(), 0) << "looping does not restart";
    gui.Type({"Inspector", "Particle System", "##Rate"}, "300");
    EXPECT_EQ(particles.settings.emissionRate, 300);
    EXPECT_GT(particles.GetLiveCount(), 0) << "the rate does not restart";

    // Changing the duration restarts the effect, which drops every live particle.
    gui.Type({"Inspector", "Particle System", "##Duration "}, "2");
    EXPECT_FLOAT_EQ(particles.settings.duration, 2.0f);
    EXPECT_EQ(particles.GetLiveCount(), 0);

    ASSERT_GT(emit(), 0);
    gui.Type({"Inspector", "Particle System", "##Max Particles"}, "2000");
    // The maximum is clamped to 1000. The particle buffer is resized to the clamped count, and the
    // effect restarts.
    EXPECT_EQ(particles.settings.maxParticles, 1000);
    EXPECT_EQ(particles.GetParticles().size(), 1000u);
    EXPECT_EQ(particles.GetLiveCount(), 0);

    gui.Type({"Inspector", "Particle System", "Burst Count"}, "5");
    // Typing 5 at this path leaves the burst count at 1 and the burst list at one entry.
    EXPECT_EQ(particles.settings.burstCount, 1);
    ASSERT_EQ(particles.settings.bursts.size(), 1u);
    gui.Type({"Inspector", "Particle System", "##Burst Count0"}, "12");
    // The count of burst 0 is edited through its own indexed field.
    EXPECT_EQ(particles.settings.bursts[0].count, 12);
}
