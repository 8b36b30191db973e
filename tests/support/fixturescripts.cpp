// A small script library the script host is tried on. It is built in several variants (FIXTURE_VERSION,
// FIXTURE_WITHOUT_PASSAUDIO, FIXTURE_WITHOUT_MONOLIST); every call it receives goes into a log the tests
// read through FixtureLog.
#include <limits>
#include <string>
#include <vector>

#include "gameexport.h"
#include "gameobjectinterface.h"
#include "monobehaviordllinterface.h"
#include "monobehaviorinterface.h"
#include "recttransforminterface.h"

// The Pass* functions below take these types only as pointers, so forward declarations are enough.
class InputInterface;
class ObjectFactoryInterface;
class PhysicsInterface;
class AudioInterface;
class CoreInterface;

#ifndef FIXTURE_VERSION
#define FIXTURE_VERSION 1
#endif

namespace
{
// Holds each line Log builds, in the order the calls came. It is static, so it starts empty on
// each fresh load of the library.
std::vector<std::string> callLog;
// Only the Pass* exports write here, one name per call, so the tests can check which ones the host
// called and in what order.
std::vector<std::string> stapleLog;
// Holds the last value given to PassDt. Record stamps it on each timed line, so it stays 0 until
// the host first calls PassDt.
float frameTime = 0.0f;
// "<object> <script> <call> <frame time>": the time the library held when each call came.
std::vector<std::string> timedLog;
// Starts again at every load: shows that a reload brought fresh code and fresh static state.
int counterUpdates = 0;

// Gives the name of the script's object, or "-" when there is none, so log lines keep the same
// number of fields.
std::string OwnerName(const GameObjectInterface* owner)
{
    return owner ? owner->GetName() : "-";
}

// The parts joined by blanks.
void Log(std::initializer_list<std::string> parts)
{
    // A blank goes before every part but the first: {"Counter", "v1", "3"} gives "Counter v1 3".
    // An empty first part leaves line empty, so the second part gets no blank either.
    std::string line;
    for (const std::string& part : parts)
        line.append(line.empty() ? "" : " ").append(part);
    callLog.push_back(line);
}

// Built from the variant's FIXTURE_VERSION, "v1" by default, so Counter's lines show which build
// ran.
const std::string kVersion = std::string("v").append(std::to_string(FIXTURE_VERSION));

// Records every call under its registered name.
class Recorder : public MonoBehaviorInterface
{
public:
    // The name comes from the Create function (Alpha, Beta or Gamma). Clone copies it, so a clone
    // records under the same name.
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<Recorder>(*this); }

    void Awake() override { Record("Awake"); }
    void Start() override { Record("Start"); }
    void Reload() override { Record("Reload"); }
    void Update() override { Record("Update"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnCollisionEnter(GameObjectInterface* other) override { Record("CollisionEnter", other); }
    // The contact overloads take ContactData by value and hand Record the address of that local
    // copy, which lives until Record returns.
    void OnCollisionEnter(GameObjectInterface* other, ContactData contact) override { Record("CollisionEnter", other, &contact); }
    void OnCollisionStay(GameObjectInterface* other) override { Record("CollisionStay", other); }
    void OnCollisionStay(GameObjectInterface* other, ContactData contact) override { Record("CollisionStay", other, &contact); }
    void OnCollisionExit(GameObjectInterface* other) override { Record("CollisionExit", other); }
    void OnTriggerEnter(GameObjectInterface* other) override { Record("TriggerEnter", other); }
    void OnTriggerEnter(GameObjectInterface* other, ContactData contact) override { Record("TriggerEnter", other, &contact); }
    void OnTriggerStay(GameObjectInterface* other) override { Record("TriggerStay", other); }
    void OnTriggerStay(GameObjectInterface* other, ContactData contact) override { Record("TriggerStay", other, &contact); }
    void OnTriggerExit(GameObjectInterface* other) override { Record("TriggerExit", other); }

private:
    // "<object> <script> <call>", with " <other>" for events and " <penetration>" when contact data came.
    void Record(const std::string& call, const GameObjectInterface* other = nullptr, const ContactData* contact = nullptr) const
    {
        // Every call lands in timedLog, events included, stamped with frameTime through
        // std::to_string, which prints six decimals: 1/60 s shows as 0.016667.
        timedLog.push_back(OwnerName(owner) + " " + name_ + " " + call + " " + std::to_string(frameTime));
        // Contact data wins over the plain event form, and the other object is then always
        // printed, as "-" when it is null: "Crate Alpha CollisionEnter Floor 0.250000".
        if (contact)
            Log({OwnerName(owner), name_, call, OwnerName(other), std::to_string(contact->penetration)});
        else if (other)
            Log({OwnerName(owner), name_, call, OwnerName(other)});
        else
            Log({OwnerName(owner), name_, call});
    }

    std::string name_;
};

// Counts updates in counterUpdates, which lives at file scope. Every Counter in the library adds
// to the same number, so two Counters updating in one frame log 1 and then 2.
class Counter : public MonoBehaviorInterface
{
public:
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<Counter>(*this); }
    void Update() override
    {
        ++counterUpdates;
        Log({"Counter", kVersion, std::to_string(counterUpdates)});
    }
};

// A script with properties; the second version starts with other values, so a reload that lost them shows.
class Props : public MonoBehaviorInterface
{
public:
    // Version 1 starts at 1, 2.5 and "first"; any other version starts at 100, 250 and "second".
    int hits = FIXTURE_VERSION == 1 ? 1 : 100;
    float speed = FIXTURE_VERSION == 1 ? 2.5f : 250.0f;
    std::string label = FIXTURE_VERSION == 1 ? "first" : "second";

    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<Props>(*this); }
    // In the library's own table, which the editor holds only until a reload.
    static const property::table& StaticPropertyTable();
    const property::table& GetPropertyTable() const override { return StaticPropertyTable(); }
    // Writes every field, speed included, under one Props element; counter and name are not used.
    void WriteXml(XMLWriter& writer, int& /*counter*/, const std::string& /*name*/) const override
    {
        writer.BeginElement("Props");
        writer.WriteElement("Hits", hits);
        writer.WriteElement("Speed", speed);
        writer.WriteElement("Label", label);
        writer.EndElement();
    }
    void ReadXml(const XMLNode& node) override
    {
        // Any other element is ignored, so a node saved by another script leaves these values as
        // they were.
        if (node.name != "Props")
            return;
        for (const XMLNode* child : node.children)
        {
            // Children may come in any order. Unknown ones are skipped, and a field with no child
            // keeps its current value.
            if (child->name == "Hits")
                XMLReader::ReadValue(child->value, &hits);
            else if (child->name == "Speed")
                XMLReader::ReadValue(child->value, &speed);
            else if (child->name == "Label")
                label = child->value;
        }
    }
    void Update() override
    {
        // Speed is not logged; only hits and label show whether the values survived a reload.
        Log({"Props", kVersion, std::to_string(hits), label});
    }
};

// The first entry chains to MonoBehaviorInterface's table. Of the fields, only hits and label are
// listed, so speed travels through WriteXml and ReadXml alone.
constexpr property::PropertyEntry kPropsEntries[] = {
    property::TableEntry("MonoBehaviorInterface", &property::BaseTableOf<Props, MonoBehaviorInterface>),
    property::ValueEntry<int>("hits", PROPERTY_POSITION(Props, hits)),
    property::ValueEntry<std::string>("label", PROPERTY_POSITION(Props, label))};
// The index and the table are both built at compile time from the entries, so the table needs no
// set-up at run time.
constexpr auto kPropsIndex = property::BuildIndex(kPropsEntries);
constexpr property::table kPropsTable = property::MakeTable("Props", kPropsEntries, kPropsIndex);

const property::table& Props::StaticPropertyTable()
{
    return kPropsTable;
}

// Takes itself off its object during its own update.
class Remover : public MonoBehaviorInterface
{
public:
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<Remover>(*this); }
    void Update() override
    {
        // Logged before the removal, so anything the removal triggers, such as an OnDestroy,
        // follows this line in the log.
        Log({OwnerName(owner), "Remover", "Update"});
        owner->GetMonoBehavior()->RemoveMono("Remover");
    }
    void OnDestroy() override { Log({OwnerName(owner), "Remover", "OnDestroy"}); }
};

// Sets its UI element's depth to NaN, as a script normalising a zero vector would.
class Sinker : public MonoBehaviorInterface
{
public:
    std::unique_ptr<MonoBehaviorInterface> Clone() const override { return std::make_unique<Sinker>(*this); }
    void Update() override
    {
        RectTransformInterface* rect = owner->GetRectTransform();
        const Vector3& position = rect->GetPosition();
        // The braced vector reads x and y from position before SetPosition runs, so only the depth
        // changes.
        rect->SetPosition({position.x, position.y, std::numeric_limits<float>::quiet_NaN()});
    }
};

// The host gets these names from GetMonoList. Each name but "Missing" has a Create<Name> export
// below; "Counter" appears twice, and "Nothing" creates no script.
const std::vector<std::string> scriptNames = {"Counter", "Props",   "Alpha",   "Beta",    "Gamma",
                                              "Remover", "Missing", "Nothing", "Counter", "Sinker"};
}

// Each Pass* export only records its own name in stapleLog; it does not keep the interface
// pointer.
GAME_EXPORT void PassInput(InputInterface*) { stapleLog.push_back("PassInput"); }
GAME_EXPORT void PassFactory(ObjectFactoryInterface*) { stapleLog.push_back("PassFactory"); }
GAME_EXPORT void PassPhysics(PhysicsInterface*) { stapleLog.push_back("PassPhysics"); }
#ifndef FIXTURE_WITHOUT_PASSAUDIO
// Left out of the FIXTURE_WITHOUT_PASSAUDIO variant, so the host meets a library without this
// export.
GAME_EXPORT void PassAudio(AudioInterface*) { stapleLog.push_back("PassAudio"); }
#endif
GAME_EXPORT void PassCore(CoreInterface*) { stapleLog.push_back("PassCore"); }
GAME_EXPORT void PassDt(float dt)
{
    stapleLog.push_back("PassDt");
    // Stored as frameTime too, so Record lines written after this call carry it.
    frameTime = dt;
}

#ifndef FIXTURE_WITHOUT_MONOLIST
// Returns a new heap vector on each call, and the library keeps no pointer to it. The export is
// absent in the FIXTURE_WITHOUT_MONOLIST variant.
GAME_EXPORT std::vector<std::string>* GetMonoList() { return new std::vector<std::string>(scriptNames); }
#endif

GAME_EXPORT MonoBehaviorInterface* CreateCounter(GameObjectInterface*) { return new Counter; }
GAME_EXPORT MonoBehaviorInterface* CreateProps(GameObjectInterface*) { return new Props; }
GAME_EXPORT MonoBehaviorInterface* CreateAlpha(GameObjectInterface*) { return new Recorder("Alpha"); }
GAME_EXPORT MonoBehaviorInterface* CreateBeta(GameObjectInterface*) { return new Recorder("Beta"); }
GAME_EXPORT MonoBehaviorInterface* CreateGamma(GameObjectInterface*) { return new Recorder("Gamma"); }
GAME_EXPORT MonoBehaviorInterface* CreateRemover(GameObjectInterface*) { return new Remover; }
// Returns nullptr, so the name "Nothing" yields no script object.
GAME_EXPORT MonoBehaviorInterface* CreateNothing(GameObjectInterface*) { return nullptr; }
GAME_EXPORT MonoBehaviorInterface* CreateSinker(GameObjectInterface*) { return new Sinker; }

// These are non-const pointers into this load's static logs, so the tests can read them and also
// clear them in place.
GAME_EXPORT std::vector<std::string>* FixtureLog() { return &callLog; }
GAME_EXPORT std::vector<std::string>* FixtureStapleLog() { return &stapleLog; }
GAME_EXPORT std::vector<std::string>* FixtureTimedLog() { return &timedLog; }
GAME_EXPORT float FixtureFrameTime() { return frameTime; }
