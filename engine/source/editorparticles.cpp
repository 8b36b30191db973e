// The Inspector's particle system editor, in sections like a particle tool, and the "Particle Effect" panel
// over the scene view that plays, pauses, restarts and stops the inspected effect.
#include "editorshowinfo.h"

#include "c_particlesystem.h"
#include "editor.h"
#include "numberfields.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <string>

namespace inspector
{
// Holds the count at 0 or 1 and keeps the burst list one entry in step with it. Example: typing 5
// when the count is 0 stores 1; that is before + 1, so with no bursts yet one default burst is
// added. Going from 1 to 0 removes the last burst.
void SetBurstCount(ParticleSettings& settings, int entered)
{
    const int before = settings.burstCount;
    settings.burstCount = std::clamp(entered, 0, 1);
    if (settings.burstCount == before + 1 && settings.bursts.empty())
        settings.bursts.push_back({30, 1, 0.01f, 0.0f});
    else if (settings.burstCount == before - 1 && !settings.bursts.empty())
        settings.bursts.pop_back();
}

// Colour channels are stored as whole numbers from 0 to 255. Typing 300 stores 255.0, and typing
// -4 stores 0.0.
void StoreColourComponent(float& component, int entered)
{
    component = static_cast<float>(std::clamp(entered, 0, 255));
}

// Playing and not paused shows "Pause"; every other case shows "Play". When not playing and not
// paused, the Play label keeps the pause button's ID. The caller decides the action from IsPlaying
// alone.
const char* ParticleToggleLabel(bool playing, bool paused)
{
    if (playing)
        return paused ? "Play##pauseParticle" : "Pause##pauseParticle";
    return paused ? "Play##playParticle" : "Play##pauseParticle";
}

namespace
{
// Shared by the Rate Over Time row and the Burst row.
constexpr const char* kEmissionTip = "Number of Particles emitted per second.";
// A burst's particles and cycles multiply into the particles it spawns.
constexpr numberfield::Range<int> kCounts{0, INT_MAX};
// The label, then the value widget at the section's value column, 60 wide.
void ValueRow(const char* label, float column)
{
    ImGui::TextUnformatted(label);
    ImGui::SameLine(column);
    ImGui::SetNextItemWidth(60.0f);
}

// A drag over a length or time of the settings that restarts the simulation when it moves.
void RestartingDrag(const char* label, const char* id, float& value, float column, ParticleSystem& particles)
{
    // The value can go from 0 up, in steps of 0.01, shown with three decimals. ResetParticles runs
    // only when the drag reports a change.
    ValueRow(label, column);
    if (numberfield::Drag(id, value, 0.01f, 0.0f, FLT_MAX, "%.3f"))
        particles.ResetParticles();
}

void MainSection(const GameObject& object, ParticleSystem& particles, float column)
{
    // The header is labelled with the object's name; when it is collapsed, none of the main fields
    // are drawn.
    if (!ImGui::CollapsingHeader(object.GetName().c_str()))
        return;
    ParticleSettings& settings = particles.settings;
    RestartingDrag("Duration ", "##Duration ", settings.duration, column, particles);
    ImGui::TextUnformatted("Looping ");
    ImGui::SameLine(column + 40.0f);
    // Edited through a local copy and written back only when the checkbox reports a click. Unlike
    // the drags, this does not reset the particles.
    bool loop = settings.loop;
    if (ImGui::Checkbox("##Looping", &loop))
        settings.loop = loop;
    RestartingDrag("Start Lifetime ", "##Start Lifetime ", settings.startLifetime, column, particles);
    RestartingDrag("Start Speed ", "##Start Speed", settings.startSpeed, column, particles);
    RestartingDrag("Start Size ", "##Start Size", settings.startSize, column, particles);
    RestartingDrag("Start Rotation ", "##Start Rotation", settings.startRotation, column, particles);
    ImGui::TextUnformatted("Simulation Space ");
    Tooltip("Makes particles simulate in World or Local Space");
    ImGui::SameLine(column);
    ImGui::SetNextItemWidth(60.0f);
    // The combo edits a copy, and a change is stored and then restarts the simulation.
    int space = particles.simulationSpace;
    if (ImGui::Combo("##Simulation Space", &space, "World\0"))
    {
        particles.simulationSpace = space;
        particles.ResetParticles();
    }
    ValueRow("Max Particles ", column);
    int maxParticles = settings.maxParticles;
    // Kept between 5 and 1000 and applied through SetMaxParticles rather than written to the
    // settings directly.
    if (numberfield::Drag("##Max Particles", maxParticles, 1.0f, 5, 1000, "%d"))
        particles.SetMaxParticles(maxParticles);
}

// Draws one row per burst under four headed columns. Columns(1) at the end returns the layout to a
// single column for the sections after it.
void BurstTable(ParticleSettings& settings)
{
    ImGui::Separator();
    ImGui::Columns(4, "mycolumns", true);
    for (const char* heading : {"Time(unused)", "Count", "Cycles", "Interval(unused)"})
    {
        ImGui::TextUnformatted(heading);
        ImGui::NextColumn();
    }
    ImGui::Separator();
    for (std::size_t row = 0; row < settings.bursts.size(); ++row)
    {
        ParticleBurst& burst = settings.bursts[row];
        // The row index keeps widget IDs apart between rows. For example, row 0's count field is
        // "##Burst Count0".
        const std::string index = std::to_string(row);
        EnterFloat(("##Burst Time" + index).c_str(), burst.time, 50.0f);
        ImGui::NextColumn();
        EnterInt(("##Burst Count" + index).c_str(), burst.count, 50.0f, kCounts);
        ImGui::NextColumn();
        EnterInt(("##Burst Cycles" + index).c_str(), burst.cycles, 50.0f, kCounts);
        ImGui::NextColumn();
        EnterFloat(("##Burst Interval" + index).c_str(), burst.interval, 50.0f);
        ImGui::NextColumn();
    }
    ImGui::Columns(1);
    ImGui::Separator();
}

void EmissionSection(ParticleSettings& settings, float column)
{
    if (!ImGui::CollapsingHeader("Emission"))
        return;
    ImGui::TextUnformatted("Rate Over Time");
    Tooltip(kEmissionTip);
    ImGui::SameLine(column);
    ImGui::SetNextItemWidth(60.0f);
    // The rate is kept between 0 and 1000 and written straight into the settings, with no reset.
    numberfield::Drag("##Rate", settings.emissionRate, 1.0f, 0, 1000, "%d");
    ImGui::TextUnformatted("Burst");
    Tooltip(kEmissionTip);
    // The table is drawn before the count field, so a burst added or removed by the field shows in
    // the table on the next frame.
    BurstTable(settings);
    ImGui::SetNextItemWidth(25.0f);
    int count = settings.burstCount;
    // The input is limited to 0 or 1, and SetBurstCount keeps the burst list in step with the
    // value.
    if (numberfield::Input("Burst Count", count, {0, 1}, 1))
        SetBurstCount(settings, count);
}

bool IsCone(int shape)
{
    // shapeType holds the combo index, so it is compared with EmitterShape values cast to int.
    return shape == static_cast<int>(EmitterShape::Cone) || shape == static_cast<int>(EmitterShape::ConeVolume);
}

bool IsRound(int shape)
{
    // Cones count as round, so they get a radius and an arc as well as an angle; the box shapes
    // get none of these.
    return IsCone(shape) || shape == static_cast<int>(EmitterShape::Sphere) ||
           shape == static_cast<int>(EmitterShape::Hemisphere) || shape == static_cast<int>(EmitterShape::Circle);
}

void ShapeVector(const char* label, const char* tip, const std::array<const char*, 3>& ids, Vector3& value)
{
    ColouredText(kLabelBlue, label);
    if (tip)
        Tooltip(tip);
    // The edit goes to a copy, which replaces the value only when a field reports a change.
    Vector3 shown = value;
    if (EnterVector3(ids, shown, 40.0f))
        value = shown;
}

void ShapeMeasures(ParticleSettings& settings)
{
    // Example: a Cone shows angle, radius and arc; a Sphere shows radius and arc; a Box shows
    // none. The angle ranges from 0 to 90 and the arc from 0 to 360.
    if (IsCone(settings.shapeType))
    {
        ImGui::TextUnformatted("Angle:");
        Tooltip("Angle of emission");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(60.0f);
        numberfield::Drag("##Angle:", settings.shapeAngle, 0.01f, 0.0f, 90.0f, "%.3f");
    }
    if (!IsRound(settings.shapeType))
        return;
    ImGui::TextUnformatted("Radius:");
    Tooltip("Radius of sphere");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(60.0f);
    numberfield::Drag("##Radius:", settings.shapeRadius, 0.01f, 0.0f, FLT_MAX, "%.3f");
    ImGui::SameLine();
    ImGui::TextUnformatted("Arc:");
    Tooltip("Arc of sphere. Both Azimuth and Inclination.");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(60.0f);
    numberfield::Drag("##Arc:", settings.shapeArc, 0.01f, 0.0f, 360.0f, "%.3f");
}

void ShapeSection(Editor& editor, ParticleSystem& particles, float column)
{
    if (!ImGui::CollapsingHeader("Shape"))
        return;
    // The combo index is stored as shapeType and compared with EmitterShape values, so this order
    // is what links each label to its shape.
    static constexpr const char* kShapes[] = {"Sphere", "Hemisphere", "Cone",    "Cone Volume",
                                              "Box",    "BoxShell",   "BoxEdge", "Circle"};
    ParticleSettings& settings = particles.settings;
    ImGui::TextUnformatted("Shape ");
    Tooltip("Shape of the emitter volume, which controls where the particles are emitted.");
    ImGui::SameLine(column - 60.0f);
    ImGui::SetNextItemWidth(120.0f);
    int shape = settings.shapeType;
    if (ImGui::Combo("##Shape", &shape, kShapes, IM_ARRAYSIZE(kShapes)))
    {
        settings.shapeType = shape;
        particles.ResetParticles();
    }
    ShapeMeasures(settings);

    ColouredText(kLabelGreen, "Texture Path");
    Tooltip("Texture for particles.");
    // The texture name is shown read-only from a copy; it changes only through the texture picker
    // opened under "particleTexture".
    std::string texture = settings.textureName;
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    ImGui::BeginDisabled();
    ImGui::InputText("##particleTexture", &texture, ImGuiInputTextFlags_ReadOnly);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::SameLine();
    if (ImGui::Button("Change Texture"))
        editor.OpenTexturePicker("particleTexture");

    ShapeVector("Position:", "Translate the Emission Shape. AKA Offset", {"##posx:", "##posy:", "##posz:"},
                settings.shapePosition);
    ShapeVector("Rotation:", nullptr, {"##rotx:", "##roty:", "##rotz:"}, settings.shapeRotation);
    ShapeVector("Scale:", "Scale the Emission Shape. How far it is away from the center",
                {"##scalex:", "##scaley:", "##scalez:"}, settings.shapeScale);
    // The face-normal option is shown only for BoxShell.
    if (settings.shapeType != static_cast<int>(EmitterShape::BoxShell))
        return;
    Tooltip("Emit from the faces of the boxes");
    ColouredText(kLabelGreen, "Use Face Normal?");
    ImGui::SameLine();
    ImGui::Checkbox("##faceNormal", &settings.shapeFaceNormal);
}

void ColourRow(const char* prefix, Vector4& colour)
{
    static constexpr const char* kChannels[] = {"r:", "g:", "b:", "a:"};
    // The pointers let a single loop edit all four members in x, y, z, w order.
    float* components[] = {&colour.x, &colour.y, &colour.z, &colour.w};
    for (int channel = 0; channel < 4; ++channel)
    {
        ImGui::TextUnformatted(kChannels[channel]);
        ImGui::SameLine();
        // The field shows the stored value truncated, so a stored 127.6 shows as 127 and is
        // rewritten only when the field is edited.
        int shown = static_cast<int>(*components[channel]);
        // The prefix keeps the Start and End rows' IDs apart, for example "##ColourMaxr:" and
        // "##ColourMinr:".
        const std::string id = std::string(prefix) + kChannels[channel];
        if (EnterInt(id.c_str(), shown, 25.0f, {0, 255}))
            StoreColourComponent(*components[channel], shown);
        // All four channels share one line; only the last is not followed by SameLine.
        if (channel < 3)
            ImGui::SameLine();
    }
}

void ColourSection(ParticleSettings& settings)
{
    if (!ImGui::CollapsingHeader("Color over Lifetime"))
        return;
    ImGui::Checkbox("Enable ##ColourOverLifetime", &settings.colourOverLifetime);
    ImGui::TextUnformatted("Colour");
    Tooltip("Controls colour of particle over its lifetime");
    ColouredText(kLabelBlue, "Start Colour:");
    Tooltip("Max colour(Initial)");
    ColourRow("##ColourMax", settings.colourMax);
    ColouredText(kLabelBlue, "End Colour:");
    Tooltip("Min colour(Final)");
    ColourRow("##ColourMin", settings.colourMin);
}

void SizeSection(ParticleSettings& settings)
{
    if (!ImGui::CollapsingHeader("Size over Lifetime"))
        return;
    ImGui::Checkbox("Enable ##SizeOverLifetime", &settings.sizeOverLifetime);
    Tooltip("Controls size of particle over its lifetime");
    ImGui::TextUnformatted("Size:");
    ColouredText(kLabelBlue, "Start Size:");
    Tooltip("Max size(Start)");
    ImGui::SameLine();
    EnterFloat("##MaxSize:", settings.sizeMax, 60.0f);
    ColouredText(kLabelBlue, "End Size:");
    Tooltip("Min size(Final)");
    ImGui::SameLine();
    EnterFloat("##MinSize:", settings.sizeMin, 60.0f);
}

void RendererSection(ParticleSettings& settings, float column)
{
    if (!ImGui::CollapsingHeader("Renderer"))
        return;
    static constexpr const char* kModes[] = {"Billboard", "Horizontal BillBoard", "Custom Direction BB"};
    ImGui::TextUnformatted("Render Mode ");
    Tooltip("Defines the render mode of the particle renderer.");
    ImGui::SameLine(column);
    ImGui::SetNextItemWidth(60.0f);
    int mode = settings.renderMode;
    // The combo index is stored directly as renderMode, in kModes order.
    if (ImGui::Combo("##Render Mode", &mode, kModes, IM_ARRAYSIZE(kModes)))
        settings.renderMode = mode;
}
}
}

// Draws an enable checkbox, then six sections in a fixed order. Each section collapses on its own,
// and most changes write straight into particles.settings.
void Editor::ShowParticleSystemEditor(GameObject& object, ParticleSystem& particles)
{
    using namespace inspector;
    bool enabled = particles.IsEnabled();
    if (ImGui::Checkbox("Enable?##particleCompEnable", &enabled))
        particles.SetEnabled(enabled);
    // The value column starts 60 pixels before the content's right edge, so the 60-wide value
    // widgets end at that edge. With a region maximum of 400, the column is 340.
    const float column = ImGui::GetWindowContentRegionMax().x - 60.0f;
    MainSection(object, particles, column);
    EmissionSection(particles.settings, column);
    ShapeSection(*this, particles, column);
    ColourSection(particles.settings);
    SizeSection(particles.settings);
    RendererSection(particles.settings, column);
}

void Editor::ShowParticleEffectWindow()
{
    GameObject* object = InspectedObject();
    // The panel appears only for an inspected object that is not a prefab and has a
    // ParticleSystem.
    auto* particles = object && !inspectedIsPrefab_ ? object->GetComponent<ParticleSystem>() : nullptr;
    if (!particles)
        return;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowTitleAlign, ImVec2(0.5f, 0.5f));
    // The panel is anchored to the scene image's bottom-right corner with a 10 pixel margin: 230
    // minus the 220 width, and 140 minus the 130 height. With the image at x = 100 and 800 wide,
    // the panel spans 670 to 890.
    ImGui::SetNextWindowPos(
        ImVec2(sceneImage_.x + sceneImage_.width - 230.0f, sceneImage_.y + sceneImage_.height - 140.0f));
    ImGui::SetNextWindowSize(ImVec2(220.0f, 130.0f));
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoDocking;
    if (ImGui::Begin("Particle Effect", nullptr, kFlags))
    {
        ImGui::Dummy(ImVec2(20.0f, 0.0f));
        ImGui::SameLine();
        if (ImGui::Button(inspector::ParticleToggleLabel(particles->IsPlaying(), particles->IsPaused())))
        {
            // The action depends only on IsPlaying: playing pauses, and anything else plays,
            // including resuming from a pause.
            if (particles->IsPlaying())
                particles->Pause();
            else
                particles->Play();
        }
        ImGui::SameLine();
        if (ImGui::Button("Restart##restartParticle"))
        {
            // Reset comes before Play, so Restart starts the effect from no particles.
            particles->ResetParticles();
            particles->Play();
        }
        ImGui::SameLine();
        if (ImGui::Button("Stop##stopParticle"))
            particles->Stop();
        ImGui::TextUnformatted("Playback Time");
        ImGui::SameLine();
        // Shown in a disabled field from a copy, so the alive time can't be edited here.
        float playback = particles->GetAliveTime();
        ImGui::SetNextItemWidth(95.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
        ImGui::BeginDisabled();
        numberfield::Input("##playbackTime", playback);
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        ImGui::Text("Particles      %d", particles->GetLiveCount());
    }
    ImGui::End();
    // This pop follows End, so the centred title alignment covers the panel's own title.
    ImGui::PopStyleVar();
}
