// The Inspector's editors of the scene components: transform, colliders, rigid body, mesh filter and
// renderer, camera, lights, audio listener and source, waypoint and animator.
#include "editorshowinfo.h"

#include "audiosystem.h"
#include "c_animator.h"
#include "c_audiolistener.h"
#include "c_audiosource.h"
#include "c_collider.h"
#include "c_light.h"
#include "c_meshfilter.h"
#include "c_meshrenderer.h"
#include "c_rigidbody.h"
#include "c_transform.h"
#include "c_waypoint.h"
#include "core.h"
#include "editorvalues.h"
#include "numberfields.h"
#include "objectfactory.h"
#include "resourcemanager.h"

#include <iostream>
#include <optional>
#include <type_traits>
#include <utility>

namespace inspector
{
namespace
{
// More names than any model has parts; a typed count stays far below what memory holds.
constexpr int kMostMaterials = 256;
}

// This is a linear scan of the factory's live objects for the first one whose waypoint has this
// unique id. It returns null when there is no factory or no object matches.
GameObject* FindWaypointObject(std::uint64_t id)
{
    if (!gFactory)
        return nullptr;
    for (GameObject* live : gFactory->GetObjects())
        if (const WaypointInterface* waypoint = live->GetWaypoint(); waypoint && waypoint->GetUniqueID() == id)
            return live;
    return nullptr;
}

// A negative count is treated as 0. Growing appends "defaultMaterial" names and shrinking pops
// from the end; both loops re-read the size on each pass. For example, 2 names with count 4 gain
// two defaults, and count -3 removes them all.
void ResizeMaterials(MeshRenderer& renderer, int count)
{
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    while (renderer.GetMaterialNames().size() < wanted)
        renderer.AddMaterial("defaultMaterial");
    while (renderer.GetMaterialNames().size() > wanted)
        renderer.PopMaterialName();
}

// This turns one use of the picker into one recorded edit. While the colour is dragged, set
// applies each value live and Change keeps the colour from before the first change. Once no item
// is active, End hands back that first colour: set restores it, then record gets the final colour.
// The recorded edit therefore starts from the pre-drag state.
void ColourEditRecorder::Show(const char* id, const void* owner, Vector3 colour,
                              const std::function<void(Vector3)>& set, const std::function<void(Vector3)>& record)
{
    // This copy is taken before the picker writes into colour, so Change receives the value from
    // before this frame's change.
    const Vector3 shown = colour;
    if (numberfield::Colour(id, &colour.x, 3))
    {
        Change(owner, shown);
        set(colour);
    }
    if (const std::optional<Vector3> before = End(owner, ImGui::IsAnyItemActive()))
    {
        set(*before);
        record(colour);
    }
}

// For the same owner, only the first change of a drag is kept. A change on another owner replaces
// both the owner and its before value.
void ColourEditRecorder::Change(const void* owner, const Vector3& before)
{
    if (before_ && owner_ == owner)
        return;
    owner_ = owner;
    before_ = before;
}

// This returns nothing unless this owner holds the pending edit and no item is active. It then
// clears the owner and returns the before value once, because exchange leaves before_ empty. For
// example, a drag on light A that changes frames 1 to 5 yields the frame-0 colour on the first
// frame with nothing active.
std::optional<Vector3> ColourEditRecorder::End(const void* owner, bool anyItemActive)
{
    if (owner_ != owner || anyItemActive)
        return std::nullopt;
    owner_ = nullptr;
    return std::exchange(before_, std::nullopt);
}

namespace
{
// What the cache combos list when there is no resource manager or audio system.
const std::map<std::string, bool> kNoNames;

// The checkbox shows the current flag. A click applies the new value through Edit, by default with
// kRecorded, to this object (and whatever the rule reaches).
template <class T>
void EnableCheckbox(const char* id, GameObject& object, T& component, bool isPrefab, EditRule rule = kRecorded)
{
    bool enabled = component.IsEnabled();
    if (ImGui::Checkbox(id, &enabled))
        Edit<T>(object, isPrefab, rule, [enabled](T& edited) { edited.SetEnabled(enabled); });
}

// A checkbox over a flag of the component, each click recorded.
template <class T, class Getter, class Setter>
void RecordedCheckbox(const char* id, GameObject& object, T& component, Getter get, Setter set, bool isPrefab,
                      EditRule rule = kRecorded)
{
    // get and set are member-function pointers of T, so one template serves any flag pair such as
    // IsLooping and SetLooping.
    bool value = (component.*get)();
    if (ImGui::Checkbox(id, &value))
        Edit<T>(object, isPrefab, rule, [value, set](T& edited) { (edited.*set)(value); });
}

// A position or scale that passes as floats but leaves no usable matrix (a scale of 2e38 has an axis without a
// length) is refused where it is typed, with one report, instead of failing every frame it is drawn.
bool KeepsMatrixUsable(const GameObject& object, const char* what, const Vector3& typed, const Matrix4& matrix)
{
    if (editorvalues::IsUsableMatrix(matrix))
        return true;
    std::cout << what << " " << typed.x << ", " << typed.y << ", " << typed.z << " refused: " << object.GetName()
              << "'s matrix could not be used with it" << std::endl;
    return false;
}

// Position and scale are each checked by composing the matrix they would give with the transform's
// other current parts. Rotation is not checked; it is applied as loading applies it. All three use
// kRecordedPropagated.
void TransformEditor(GameObject& object, Transform& transform, bool isPrefab)
{
    EnableCheckbox("Enable ##transform", object, transform, isPrefab);
    ImGui::TextUnformatted("Position:");
    Vector3 position = transform.GetPosition();
    // The && means the matrix is only composed and checked on a frame where a position was
    // entered.
    if (EnterVector3({"##posx:", "##posy:", "##posz"}, position, 50.0f) &&
        KeepsMatrixUsable(object, "Position", position,
                          Matrix4::ComposeTRS(position, transform.GetRotationMatrix(), transform.GetScale())))
        Edit<Transform>(object, isPrefab, kRecordedPropagated,
                        [position](Transform& edited) { edited.SetPosition(position); });
    ImGui::TextUnformatted("Rotation:");
    Vector3 rotation = transform.GetRotation();
    if (EnterVector3({"##rotx:", "##roty:", "##rotz"}, rotation, 50.0f))
        Edit<Transform>(object, isPrefab, kRecordedPropagated, [rotation](Transform& edited) {
            // As loading does: the degrees as typed, the matrix and the axes rebuilt from them.
            edited.SetRotationRaw(rotation);
            edited.PostLoad();
        });
    ImGui::TextUnformatted("Scale:");
    Vector3 scale = transform.GetScale();
    if (EnterVector3({"##scalx:", "##scaly:", "##scalz"}, scale, 50.0f) &&
        KeepsMatrixUsable(object, "Scale", scale,
                          Matrix4::ComposeTRS(transform.GetPosition(), transform.GetRotationMatrix(), scale)))
        Edit<Transform>(object, isPrefab, kRecordedPropagated, [scale](Transform& edited) { edited.SetScale(scale); });
}

// This works for any collider with GetOffset and SetOffset; the ids keep each shape's three fields
// apart.
template <class T>
void OffsetRow(const std::array<const char*, 3>& ids, GameObject& object, T& collider, bool isPrefab)
{
    ImGui::TextUnformatted("Offset By:");
    Vector3 offset = collider.GetOffset();
    if (EnterVector3(ids, offset, 50.0f))
        Edit<T>(object, isPrefab, kRecordedPropagated, [offset](T& edited) { edited.SetOffset(offset); });
}

template <class T>
void RadiusRow(const char* id, GameObject& object, T& collider, bool isPrefab)
{
    ImGui::TextUnformatted("Radius: ");
    ImGui::SameLine();
    float radius = collider.GetRadius();
    if (EnterFloat(id, radius, 50.0f))
        Edit<T>(object, isPrefab, kRecordedPropagated, [radius](T& edited) { edited.SetRadius(radius); });
}

// The trigger flag is written straight onto this component rather than through Edit. Enable,
// offset and size go through Edit.
void BoxEditor(GameObject& object, BoxCollider& box, bool isPrefab)
{
    ImGui::TextUnformatted("AABB: ");
    ImGui::TextUnformatted("");
    EnableCheckbox("Enable ##aabb", object, box, isPrefab);
    bool trigger = box.IsTrigger();
    if (ImGui::Checkbox("Trigger ##aabb", &trigger))
        box.SetTrigger(trigger);
    OffsetRow({"##offAABB y:", "##offAABB z:", "##offAABB"}, object, box, isPrefab);
    ImGui::TextUnformatted("");
    ImGui::TextUnformatted("Size: ");
    Vector3 size = box.GetSize();
    if (EnterVector3({"##sz y:", "##sz z:", "##sz"}, size, 50.0f))
        Edit<BoxCollider>(object, isPrefab, kRecordedPropagated, [size](BoxCollider& edited) { edited.SetSize(size); });
}

void SphereEditor(GameObject& object, SphereCollider& sphere, bool isPrefab)
{
    ImGui::TextUnformatted("Sphere: ");
    EnableCheckbox("Enable ##sphere", object, sphere, isPrefab);
    OffsetRow({"##offsphere y:", "##offsphere z:", "##offsphere"}, object, sphere, isPrefab);
    ImGui::TextUnformatted("");
    RadiusRow("##Radius:", object, sphere, isPrefab);
}

void CapsuleEditor(GameObject& object, CapsuleCollider& capsule, bool isPrefab)
{
    ImGui::TextUnformatted("Capsule: ");
    EnableCheckbox("Enable ##cap", object, capsule, isPrefab);
    OffsetRow({"##offcap y:", "##offcap z:", "##offcap"}, object, capsule, isPrefab);
    ImGui::TextUnformatted("");
    RadiusRow("##Radius", object, capsule, isPrefab);
    ImGui::TextUnformatted("Height: ");
    ImGui::SameLine();
    float height = capsule.GetHeight();
    if (EnterFloat("##Height", height, 50.0f))
        Edit<CapsuleCollider>(object, isPrefab, kRecordedPropagated,
                              [height](CapsuleCollider& edited) { edited.SetHeight(height); });
}

// The concrete shape is found with dynamic_cast. A collider of any other class shows no fields at
// all.
void ColliderEditor(GameObject& object, Collider& collider, bool isPrefab)
{
    if (auto* box = dynamic_cast<BoxCollider*>(&collider))
        BoxEditor(object, *box, isPrefab);
    else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider))
        SphereEditor(object, *sphere, isPrefab);
    else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider))
        CapsuleEditor(object, *capsule, isPrefab);
}

// Unlike most enable checkboxes here, the rigid body's enable and static flags use
// kRecordedPropagated.
void RigidBodyEditor(GameObject& object, RigidBody& body, bool isPrefab)
{
    EnableCheckbox("Enable ##rb", object, body, isPrefab, kRecordedPropagated);
    RecordedCheckbox("Static: ", object, body, &RigidBody::IsStatic, &RigidBody::SetStatic, isPrefab,
                     kRecordedPropagated);
    ImGui::TextUnformatted("Mass:");
    ImGui::SameLine();
    float mass = body.GetMass();
    if (EnterFloat("##massy:", mass, 50.0f))
        Edit<RigidBody>(object, isPrefab, kRecordedPropagated, [mass](RigidBody& edited) { edited.SetMass(mass); });
}

// The result is null when there is no resource manager. Callers then list kNoNames, so the combos
// still draw, empty.
const ResourceManager* Resources()
{
    return gResourceManager;
}

// Picking a model name records the change with kRecordedObjectFirst.
void MeshFilterEditor(GameObject& object, MeshFilter& filter, bool isPrefab)
{
    EnableCheckbox("Enable ##MeshFilter", object, filter, isPrefab);
    ImGui::TextUnformatted("Model mesh:");
    std::string chosen;
    const bool picked = Resources() ? NameCombo("###modelmesh", filter.GetMeshName(), Resources()->models, chosen)
                                    : NameCombo("###modelmesh", filter.GetMeshName(), kNoNames, chosen);
    if (picked)
        Edit<MeshFilter>(object, isPrefab, kRecordedObjectFirst,
                         [chosen](MeshFilter& edited) { edited.SetMeshName(chosen); });
}

bool MaterialCombo(const char* id, const std::string& current, std::string& chosen)
{
    return Resources() ? NameCombo(id, current, Resources()->materials, chosen)
                       : NameCombo(id, current, kNoNames, chosen);
}

// Everything below the enable box lives in the "Materials" tree node. The early return skips
// TreePop, because a closed node pushes nothing.
void MeshRendererEditor(GameObject& object, MeshRenderer& renderer, bool isPrefab)
{
    EnableCheckbox("Enable MeshRender", object, renderer, isPrefab);
    if (!ImGui::TreeNode("Materials"))
        return;
    int size = renderer.GetMaterialCount();
    // The size is limited to 0 through kMostMaterials. Resizing is applied directly to this
    // renderer, outside Edit.
    if (numberfield::Input("Size", size, {0, kMostMaterials}, 1))
        ResizeMaterials(renderer, size);
    // The count is re-read on each pass, so a resize made this frame is already reflected in the
    // rows.
    for (int index = 0; index < renderer.GetMaterialCount(); ++index)
    {
        std::string chosen;
        const std::string label = "Element " + std::to_string(index);
        if (MaterialCombo(label.c_str(), renderer.GetMaterialName(index), chosen))
            Edit<MeshRenderer>(object, isPrefab, kRecordedObjectFirst, [chosen, index](MeshRenderer& edited) {
                edited.SetMaterialName(chosen, static_cast<unsigned>(index));
            });
    }
    ImGui::TreePop();
}

// One colour edit per use of the picker, whichever light it is on.
ColourEditRecorder gLightColour;

// T is the light's class; a plain light (Light itself) shows its values and takes no change.
template <class T>
void LightEditor(GameObject& object, Light& light, bool isPrefab)
{
    // For a plain Light, editable is false: edit does nothing and the colour's live setter writes
    // nothing. if constexpr keeps Edit<Light> and SetDiffuse from being compiled for it.
    constexpr bool editable = !std::is_same_v<T, Light>;
    const auto edit = [&](auto change) {
        if constexpr (editable)
            Edit<T>(object, isPrefab, kRecorded, change);
    };
    bool enabled = light.IsEnabled();
    if (ImGui::Checkbox("Enable ##transform", &enabled))
        edit([enabled](T& edited) { edited.SetEnabled(enabled); });
    ImGui::TextUnformatted("Light Colour:");
    // The colour goes through gLightColour, so one drag of the picker becomes one edit. The live
    // setter writes to this light only; the final value goes through edit.
    gLightColour.Show(
        "lightColor##3", &light, light.GetDiffuse(),
        [&light](Vector3 colour) {
            if constexpr (editable)
                light.SetDiffuse(colour);
        },
        [&](Vector3 colour) { edit([colour](T& edited) { edited.SetDiffuse(colour); }); });
    ImGui::TextUnformatted("Intensity:");
    float intensity = light.GetIntensity();
    if (EnterFloat("##intensity:", intensity))
        edit([intensity](T& edited) { edited.SetIntensity(intensity); });
    // Direction is shown only for directional lights and range only for point lights. Other types
    // show only enable, colour and intensity.
    if (light.GetType() == Light::Directional)
    {
        ImGui::TextUnformatted("Direction:");
        Vector3 direction = light.GetDirection();
        if (numberfield::InputN("##direction", &direction.x, 3))
            edit([direction](T& edited) { edited.SetDirection(direction); });
    }
    if (light.GetType() == Light::Point)
    {
        ImGui::TextUnformatted("Range:");
        ImGui::SameLine();
        float range = light.GetRange();
        if (EnterFloat("##radius:", range, 50.0f))
            edit([range](T& edited) { edited.SetRange(range); });
    }
}

// The radius is set directly on this listener, outside Edit.
void AudioListenerEditor(GameObject& object, AudioListener& listener, bool isPrefab)
{
    EnableCheckbox("Enable ##AudioLEnable", object, listener, isPrefab);
    float radius = listener.GetRadius();
    if (EnterFloat("##intensity:", radius))
        listener.SetRadius(radius);
}

// The result is null when there is no core or no audio system.
const std::map<std::string, std::unique_ptr<Sound>>* Sounds()
{
    AudioSystem* audio = gCore ? gCore->GetAudio() : nullptr;
    return audio ? &audio->GetSounds() : nullptr;
}

// A new clip stops this source before being set. For a prefab, each instance also gets the clip,
// without a stop. The source then plays the clip unless it is muted in the editor.
void AudioSourceEditor(GameObject& object, AudioSource& source, bool isPrefab)
{
    EnableCheckbox("Enable ##AudioSEnable", object, source, isPrefab);
    ImGui::TextUnformatted("Audio Clip:");
    std::string chosen;
    const bool picked = Sounds() ? NameCombo("###audioclip", source.GetClipName(), *Sounds(), chosen)
                                 : NameCombo("###audioclip", source.GetClipName(), kNoNames, chosen);
    if (picked)
    {
        ApplyTo<AudioSource>(object, true, [chosen](AudioSource& edited) {
            edited.Stop();
            edited.SetClip(chosen);
        });
        if (isPrefab)
            for (GameObject* instance : InstancesOf(object))
                ApplyTo<AudioSource>(*instance, true, [chosen](AudioSource& edited) { edited.SetClip(chosen); });
        if (!source.IsMutedInEditor())
            source.Play();
    }
    ImGui::SameLine();
    RecordedCheckbox("Mute ##AudioMute", object, source, &AudioSource::IsMutedInEditor, &AudioSource::SetMuteInEditor,
                     isPrefab);
    // Play stops the source before playing it.
    if (ImGui::Button("Play"))
    {
        source.Stop();
        source.Play();
    }
    ImGui::SameLine();
    if (ImGui::Button("Stop"))
        source.Stop();
    RecordedCheckbox("PlayOnAwake", object, source, &AudioSource::PlaysOnAwake, &AudioSource::SetPlayOnAwake, isPrefab);
    RecordedCheckbox("Is Looping", object, source, &AudioSource::IsLooping, &AudioSource::SetLooping, isPrefab);
    RecordedCheckbox("Is3D", object, source, &AudioSource::Is3D, &AudioSource::Set3D, isPrefab);
    float volume = source.GetVolume();
    // Volume is dragged within 0 to 1 in steps of 0.005 and set directly, outside Edit.
    if (numberfield::Drag("Volume: ", volume, 0.005f, 0.0f, 1.0f, "%.3f"))
        source.SetVolume(volume);
}

void WaypointEditor(GameObject& object, Waypoint& waypoint, bool isPrefab)
{
    EnableCheckbox("Enable ##transform", object, waypoint, isPrefab);
    ImGui::TextUnformatted("");
    ImGui::Text("Waypoint Unique ID: %llu", static_cast<unsigned long long>(waypoint.GetUniqueID()));
    ImGui::TextUnformatted("");
    // A full 64-bit id: ids are drawn from a random part, the time and a counter.
    std::uint64_t id = 0;
    // id starts at 0 on every frame. Only an id entered this frame is looked up, and when a live
    // object's waypoint has it, an edge to that waypoint is added to this one. Nothing happens
    // when no object matches.
    if (numberfield::Input("Unique ID:", id))
        if (GameObject* found = FindWaypointObject(id))
        {
            std::cout << "Waypoint with ID: " << id << " Added to comp" << std::endl;
            WaypointInterface* target = found->GetWaypoint();
            ApplyTo<Waypoint>(object, true, [target](Waypoint& edited) { edited.AddEdge(target); });
        }
    ImGui::TextUnformatted("");
}

void AnimatorEditor(GameObject& object, Animator& animator, bool isPrefab)
{
    EnableCheckbox("Enable ##Animator", object, animator, isPrefab);
    ImGui::TextUnformatted("Animation Controllers:");
    std::string chosen;
    const std::string current = animator.GetControllerName();
    const bool picked = Resources()
                            ? NameCombo("###animControllers", current, Resources()->animationControllers, chosen)
                            : NameCombo("###animControllers", current, kNoNames, chosen);
    // This uses a rule spelled out field by field rather than one of the named rules.
    if (picked)
        Edit<Animator>(object, isPrefab, EditRule{false, true, true},
                       [chosen](Animator& edited) { edited.SetController(chosen); });
}

// The light's type picks T for LightEditor. Any type other than directional or point gets the
// plain Light editor, which takes no changes.
void LightKindEditor(GameObject& object, Light& light, bool isPrefab)
{
    if (light.GetType() == Light::Directional)
        LightEditor<DirectionalLight>(object, light, isPrefab);
    else if (light.GetType() == Light::Point)
        LightEditor<PointLight>(object, light, isPrefab);
    else
        LightEditor<Light>(object, light, isPrefab);
}
}

// Each static_cast relies on GetKind matching the component's class. Kinds not listed, such as
// scripts and UI, draw nothing here.
void ShowSceneComponentEditor(GameObject& object, Component& component, bool isPrefab)
{
    switch (component.GetKind())
    {
    case CompEnum::Transform:
        return TransformEditor(object, static_cast<Transform&>(component), isPrefab);
    case CompEnum::Collider:
        return ColliderEditor(object, static_cast<Collider&>(component), isPrefab);
    case CompEnum::RigidBody:
        return RigidBodyEditor(object, static_cast<RigidBody&>(component), isPrefab);
    case CompEnum::MeshFilter:
        return MeshFilterEditor(object, static_cast<MeshFilter&>(component), isPrefab);
    case CompEnum::MeshRenderer:
        return MeshRendererEditor(object, static_cast<MeshRenderer&>(component), isPrefab);
    case CompEnum::Light:
        return LightKindEditor(object, static_cast<Light&>(component), isPrefab);
    case CompEnum::AudioListener:
        return AudioListenerEditor(object, static_cast<AudioListener&>(component), isPrefab);
    case CompEnum::AudioSource:
        return AudioSourceEditor(object, static_cast<AudioSource&>(component), isPrefab);
    case CompEnum::Waypoint:
        return WaypointEditor(object, static_cast<Waypoint&>(component), isPrefab);
    case CompEnum::Animator:
        return AnimatorEditor(object, static_cast<Animator&>(component), isPrefab);
    default:
        return;
    }
}
}
