/*
 * Holds a game object's scripts by name and steps them through their life cycle, forwarding events
 * to the running ones. A name may have an instance in scripts_, sit in pendingNames_ with no
 * instance yet, or keep a null entry while its state and properties wait in unbound_ across a
 * reload. The reload order is WriteScriptsForReload, then UnbindScripts, then RebindScripts. Walks
 * go through ForEachScript, and any instance replaced or removed during a walk waits in retired_
 * until the outermost walk ends. This lets a script remove itself or others from inside a
 * callback.
 */
#include "monobehavior.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <utility>

#include "assertion.h"
#include "core.h"
#include "gameobject.h"
#include "helpers.h"
#include "logic.h"
#include "message.h"
#include "messagingsystem.h"
#include "reloadsaves.h"

namespace
{
constexpr char kMonos[] = "Monos";

// A function-local static, so the registry exists before any holder's constructor adds to it,
// whatever the order of static initialization.
OrderedSet<MonoBehaviorDLL>& Holders()
{
    static OrderedSet<MonoBehaviorDLL> holders;
    return holders;
}

// Only scripts that got as far as Start receive OnDestroy. Disabled counts because DisableScripts
// only disables Running scripts.
bool ReachedRunning(const MonoBehaviorInterface& script)
{
    return script.state == ScriptState::Running || script.state == ScriptState::Disabled;
}

// Writes a saved element back as it was read.
void WriteNode(XMLWriter& writer, const XMLNode& node)
{
    if (node.children.empty())
    {
        writer.WriteElement(node.name, node.value);
        return;
    }
    writer.BeginElement(node.name);
    for (const XMLNode* child : node.children)
        WriteNode(writer, *child);
    writer.EndElement();
}

template <typename Unbound>
auto FindUnboundIn(Unbound& unbound, const std::string& name)
{
    return std::find_if(unbound.begin(), unbound.end(), [&](const auto& entry) { return entry.name == name; });
}

std::unique_ptr<MonoBehaviorInterface> FindScript(const std::string& name)
{
    // Instances come from the running Logic. With no core or no Logic, the name is reported and
    // nothing is made.
    Logic* logic = gCore ? gCore->GetLogic() : nullptr;
    if (!logic)
    {
        std::cout << "Can't find script '" << ReportText(name) << "'" << std::endl;
        return nullptr;
    }
    return logic->FindScript(name);
}
}

MonoBehaviorDLL::MonoBehaviorDLL() : ComponentBase(CompEnum::MonoBehavior)
{
    Holders().Add(this);
}

MonoBehaviorDLL::~MonoBehaviorDLL()
{
    Holders().Remove(this);
}

const OrderedSet<MonoBehaviorDLL>& MonoBehaviorDLL::AllHolders()
{
    return Holders();
}

template <typename Run>
void MonoBehaviorDLL::WhileScriptsRun(Run run)
{
    // The depth counts nested walks. retired_ is emptied only when the outermost walk ends,
    // because an outer walk may still hold pointers to retired instances.
    ++walkDepth_;
    run();
    if (--walkDepth_ == 0)
        retired_.clear();
}

template <typename Visit>
void MonoBehaviorDLL::ForEachScript(Visit visit)
{
    // The instances are listed first, on a stack kept between walks (so a frame's walks allocate nothing once
    // it has grown), and visited by position, as a nested walk may grow the stack meanwhile. One removed
    // during the walk lives on in retired_ until the walk ends and is passed over; one added is not visited.
    const std::size_t begin = walk_.size();
    // Entries without an instance, as after UnbindScripts, are not listed.
    for (const auto& entry : scripts_)
        if (entry.second)
            walk_.push_back(entry.second.get());
    const std::size_t end = walk_.size();
    WhileScriptsRun([&] {
        for (std::size_t at = begin; at < end; ++at)
            if (!IsRetired(*walk_[at]))
                visit(*walk_[at]);
    });
    walk_.resize(begin);
}

template <typename Visit>
void MonoBehaviorDLL::ForEachRunningScript(Visit visit)
{
    ForEachScript([&](MonoBehaviorInterface& script) {
        if (script.state == ScriptState::Running)
            visit(script);
    });
}

// Outside any walk, the instance is freed along with the argument. A null argument is ignored,
// which lets SetScript retire an empty slot.
void MonoBehaviorDLL::Retire(std::unique_ptr<MonoBehaviorInterface> script)
{
    if (script && walkDepth_ > 0)
        retired_.push_back(std::move(script));
}

bool MonoBehaviorDLL::IsRetired(const MonoBehaviorInterface& script) const
{
    return std::any_of(retired_.begin(), retired_.end(),
                       [&](const auto& retired) { return retired.get() == &script; });
}

bool MonoBehaviorDLL::EraseEntry(const std::string& name)
{
    const auto found = scripts_.find(name);
    // Saved reload data under the name is removed too, so removing a script also forgets the
    // properties kept for it.
    std::erase_if(unbound_, [&](const UnboundScript& entry) { return entry.name == name; });
    if (found == scripts_.end())
        return false;
    Retire(std::move(found->second));
    scripts_.erase(found);
    return true;
}

bool MonoBehaviorDLL::IsPending(const std::string& name) const
{
    return ContainsString(pendingNames_, name);
}

// Covers names with instances, unbound names (null entries in scripts_) and pending names. Clone
// and Compare depend on all three.
std::vector<std::string> MonoBehaviorDLL::GetAttachedScriptNames() const
{
    std::vector<std::string> names;
    names.reserve(scripts_.size() + pendingNames_.size());
    for (const auto& entry : scripts_)
        names.push_back(entry.first);
    names.insert(names.end(), pendingNames_.begin(), pendingNames_.end());
    return names;
}

MonoBehaviorInterface* MonoBehaviorDLL::FindExact(const std::string& name) const
{
    const auto found = scripts_.find(name);
    return found == scripts_.end() ? nullptr : found->second.get();
}

bool MonoBehaviorDLL::IsAttached(const std::string& name) const
{
    return scripts_.contains(name) || IsPending(name);
}

MonoBehaviorInterface* MonoBehaviorDLL::GetScript(const std::string& name) const
{
    // Unlike FindExact, this matches with StringContains, skips null entries, and returns the
    // first hit in scripts_ order.
    for (const auto& [scriptName, script] : scripts_)
        if (script && StringContains(scriptName, name))
            return script.get();
    return nullptr;
}

void MonoBehaviorDLL::SetScript(const std::string& name, std::unique_ptr<MonoBehaviorInterface> script)
{
    // The name stops being pending once it has an instance. operator[] makes the entry if it is
    // missing. The old instance is retired rather than freed, in case a walk is visiting it.
    std::erase(pendingNames_, name);
    auto& entry = scripts_[name];
    Retire(std::exchange(entry, std::move(script)));
}

void MonoBehaviorDLL::EraseScript(const std::string& name)
{
    EraseEntry(name);
}

void MonoBehaviorDLL::RemoveMono(const std::string& name)
{
    GameObject* owner = Component::GetGameObject(false);
    MonoBehaviorInterface* script = FindExact(name);
    // A name that is only pending counts as missing here and is only reported.
    if (!scripts_.contains(name))
    {
        std::cout << ReportText(owner ? owner->GetName() : std::string()) << " don't have script : " << ReportText(name)
                  << std::endl;
        return;
    }
    // OnDestroy runs while the entry still exists and before it is erased.
    if (script && ReachedRunning(*script))
    {
        script->state = ScriptState::Destroyed;
        script->OnDestroy();
    }
    if (!script)
        std::erase(pendingNames_, name);
    EraseEntry(name);
    // Other systems are told about the removal, with the owner and the name, after the entry is
    // gone.
    PostMessage(SystemId::None, SystemId::All, MessageNames::RemoveMono, std::make_pair(owner, name));
}

void MonoBehaviorDLL::RegisterScript(const std::string& name)
{
    DispatchMessage(SystemId::ScriptCalls, SystemId::Logic, MessageNames::Register,
                    std::make_pair(Component::GetGameObject(false), name));
}

bool MonoBehaviorDLL::AwakeNextScript()
{
    bool awoke = false;
    // Only the first Created script in walk order wakes, so each call performs at most one Awake.
    // The return value says whether one happened.
    ForEachScript([&](MonoBehaviorInterface& script) {
        if (!awoke && script.state == ScriptState::Created)
        {
            AwakeScript(script);
            awoke = true;
        }
    });
    return awoke;
}

void MonoBehaviorDLL::AwakeScript(MonoBehaviorInterface& script)
{
    WhileScriptsRun([&] {
        // The state is set before Awake, so a walk started from inside Awake won't wake the script
        // again. The wrapper keeps it alive if Awake removes it.
        script.state = ScriptState::Awoken;
        script.Awake();
    });
}

void MonoBehaviorDLL::AdvanceScript(MonoBehaviorInterface& script)
{
    if (script.state == ScriptState::Created)
        AwakeScript(script);
    else if (script.state == ScriptState::Awoken)
        WhileScriptsRun([&] { StartScript(script); });
}

void MonoBehaviorDLL::StartScript(MonoBehaviorInterface& script)
{
    script.state = ScriptState::Running;
    script.Start();
}

void MonoBehaviorDLL::StartAwokenScripts()
{
    ForEachScript([](MonoBehaviorInterface& script) {
        if (script.state == ScriptState::Awoken)
            StartScript(script);
    });
}

void MonoBehaviorDLL::UpdateScripts()
{
    ForEachRunningScript([](MonoBehaviorInterface& script) { script.Update(); });
}

void MonoBehaviorDLL::ReloadScripts()
{
    ForEachScript([](MonoBehaviorInterface& script) {
        // This relies on the enumerator order of ScriptState: every state at or after Running gets
        // Reload.
        if (script.state >= ScriptState::Running)
            script.Reload();
    });
}

void MonoBehaviorDLL::DestroyScripts()
{
    // Created and Awoken scripts are left as they are and get no OnDestroy.
    ForEachScript([](MonoBehaviorInterface& script) {
        if (ReachedRunning(script))
        {
            script.state = ScriptState::Destroyed;
            script.OnDestroy();
        }
    });
}

void MonoBehaviorDLL::DisableScripts()
{
    ForEachRunningScript([](MonoBehaviorInterface& script) {
        script.state = ScriptState::Disabled;
        script.OnDisable();
    });
}

void MonoBehaviorDLL::EnableScripts()
{
    // A script that is Awoken but was never started gets Start here, not OnEnable. Every other
    // state except Destroyed gets OnEnable and becomes Running.
    ForEachScript([](MonoBehaviorInterface& script) {
        if (script.state == ScriptState::Destroyed)
            return;
        const bool awoken = script.state == ScriptState::Awoken;
        script.state = ScriptState::Running;
        if (awoken)
            script.Start();
        else
            script.OnEnable();
    });
}

void MonoBehaviorDLL::SendContact(PlainEvent plain, ContactEvent withContact, GameObjectInterface* other,
                                  ContactData contact)
{
    ForEachRunningScript([&](MonoBehaviorInterface& script) {
        (script.*plain)(other);
        // A script the plain form stopped gets no second call.
        if (script.state == ScriptState::Running)
            (script.*withContact)(other, contact);
    });
}

void MonoBehaviorDLL::SendCollisionEnter(GameObjectInterface* other, ContactData contact)
{
    SendContact(&MonoBehaviorInterface::OnCollisionEnter, &MonoBehaviorInterface::OnCollisionEnter, other, contact);
}

void MonoBehaviorDLL::SendCollisionStay(GameObjectInterface* other, ContactData contact)
{
    SendContact(&MonoBehaviorInterface::OnCollisionStay, &MonoBehaviorInterface::OnCollisionStay, other, contact);
}

void MonoBehaviorDLL::SendCollisionExit(GameObjectInterface* other)
{
    ForEachRunningScript([&](MonoBehaviorInterface& script) { script.OnCollisionExit(other); });
}

void MonoBehaviorDLL::SendTriggerEnter(GameObjectInterface* other, ContactData contact)
{
    SendContact(&MonoBehaviorInterface::OnTriggerEnter, &MonoBehaviorInterface::OnTriggerEnter, other, contact);
}

void MonoBehaviorDLL::SendTriggerStay(GameObjectInterface* other, ContactData contact)
{
    SendContact(&MonoBehaviorInterface::OnTriggerStay, &MonoBehaviorInterface::OnTriggerStay, other, contact);
}

void MonoBehaviorDLL::SendTriggerExit(GameObjectInterface* other)
{
    ForEachRunningScript([&](MonoBehaviorInterface& script) { script.OnTriggerExit(other); });
}

// UnbindScripts takes back what is saved here, under the same name.
void MonoBehaviorDLL::WriteScriptsForReload(ReloadSaves& saves) const
{
    for (const auto& [name, script] : scripts_)
        if (script)
            saves.Save(*script, name);
}

// The entry stays in scripts_ with a null instance, so the name still counts as attached and is
// serialized from its saved properties. The state and owner are kept for RebindScript.
void MonoBehaviorDLL::UnbindScripts(ReloadSaves& saves)
{
    unbound_.reserve(unbound_.size() + scripts_.size());
    for (auto& [name, script] : scripts_)
    {
        if (!script)
            continue;
        unbound_.push_back({name, script->state, script->owner, saves.Take(name)});
        script.reset();
    }
}

bool MonoBehaviorDLL::RebindScript(const std::string& name, const ScriptFactory& create)
{
    const auto saved = FindUnboundIn(unbound_, name);
    if (saved == unbound_.end())
        return false;
    auto script = create(name);
    // If the library no longer has the script, this still returns true and leaves the saved entry
    // in place, so its properties survive to be written out or rebound later.
    if (!script)
        return true;
    script->owner = saved->owner;
    // The saved state is restored as it was, so a running script doesn't get Awake or Start again.
    script->state = saved->state;
    if (saved->properties)
        script->ReadXml(*saved->properties);
    unbound_.erase(saved);
    SetScript(name, std::move(script));
    return true;
}

void MonoBehaviorDLL::RebindScripts(const ScriptFactory& create)
{
    // The names are copied first because each successful rebind erases from unbound_, which would
    // invalidate a loop over it.
    std::vector<std::string> names;
    for (const UnboundScript& entry : unbound_)
        names.push_back(entry.name);
    for (const std::string& name : names)
        RebindScript(name, create);
}

const MonoBehaviorDLL::UnboundScript* MonoBehaviorDLL::FindUnbound(const std::string& name) const
{
    const auto found = FindUnboundIn(unbound_, name);
    return found == unbound_.end() ? nullptr : &*found;
}

std::unique_ptr<Component> MonoBehaviorDLL::Clone() const
{
    // The copy gets no instances: every name, including unbound ones, becomes pending on it.
    auto copy = std::make_unique<MonoBehaviorDLL>();
    copy->StoreEnabled(IsEnabled());
    copy->pendingNames_ = GetAttachedScriptNames();
    return copy;
}

bool MonoBehaviorDLL::Compare(const Component& other) const
{
    const auto* holder = dynamic_cast<const MonoBehaviorDLL*>(&other);
    if (!Check(holder != nullptr, "MonoBehaviorDLL compare function kena nullptr"))
        return false;
    const auto names = GetAttachedScriptNames();
    const auto otherNames = holder->GetAttachedScriptNames();
    // The names are compared as sets, so order and duplicates don't matter and script properties
    // aren't compared.
    return std::set<std::string>(names.begin(), names.end()) ==
           std::set<std::string>(otherNames.begin(), otherNames.end());
}

void MonoBehaviorDLL::Serialize(XMLWriter& writer, const Component* prefab) const
{
    const auto* reference = dynamic_cast<const MonoBehaviorDLL*>(prefab);
    writer.BeginElement(GetElementName());
    // Against a prefab, Enabled is written only when it differs, and Monos only when there are
    // entries.
    if (!reference || reference->IsEnabled() != IsEnabled())
        writer.WriteElement("Enabled", IsEnabled());

    // Entries without an instance (names waiting for one, scripts saved over a reload) go in name order too.
    std::map<std::string, const MonoBehaviorInterface*> entries;
    for (const auto& [name, script] : scripts_)
        entries.emplace(name, script.get());
    for (const std::string& name : pendingNames_)
        entries.emplace(name, nullptr);

    if (!reference || !entries.empty())
    {
        writer.BeginElement(kMonos);
        int counter = 0;
        for (const auto& [name, script] : entries)
        {
            // An unbound script's saved element is written back unchanged, so a reload that loses
            // the script keeps its properties.
            const UnboundScript* saved = script ? nullptr : FindUnbound(name);
            if (script)
                script->WriteXml(writer, counter, name);
            else if (saved && saved->properties)
                WriteNode(writer, *saved->properties);
            else
                WriteMonosLeaf(writer, counter, name);
        }
        writer.EndElement();
    }
    writer.EndElement();
}

void MonoBehaviorDLL::Deserialize(const XMLNode& element)
{
    if (element.name != GetElementName())
        return;
    for (const XMLNode* child : element.children)
    {
        if (child->name == "Enabled")
        {
            bool enabled = IsEnabled();
            XMLReader::ReadValue(child->value, &enabled);
            StoreEnabled(enabled);
        }
        else if (child->name == kMonos)
            ReadMonos(*child);
    }
}

void MonoBehaviorDLL::ReadMonos(const XMLNode& monos)
{
    for (const XMLNode* entry : monos.children)
    {
        // A leaf holds the script name as its value. An element with children is named after the
        // script, holds its properties, and is applied in place to an existing instance.
        if (entry->children.empty())
        {
            if (!IsAttached(entry->value))
                CreateFromFile(entry->value, nullptr);
        }
        else if (MonoBehaviorInterface* script = FindExact(entry->name))
            script->ReadXml(*entry);
        else if (!IsPending(entry->name))
            CreateFromFile(entry->name, entry);
    }
}

void MonoBehaviorDLL::CreateFromFile(const std::string& name, const XMLNode* properties)
{
    // Nothing is attached when the library has no such script. The owner is set before ReadXml,
    // and SetScript also removes the name from pending.
    auto script = FindScript(name);
    if (!script)
        return;
    script->owner = Component::GetGameObject(false);
    if (properties)
        script->ReadXml(*properties);
    SetScript(name, std::move(script));
}
