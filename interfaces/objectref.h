#pragma once
#include "gameobjectinterface.h"
#include "objectfactoryinterface.h"

// The factory that references look their objects up in. The script library answers with the one it was last
// handed; null before that.
ObjectFactoryInterface* ReferencedFactory();

// An object held by its id: every use asks the factory for it, so an object destroyed meanwhile (by its own
// script, another holder or a level change) reads as null instead of as freed memory. For what a script keeps
// across frames but does not own the life of: effects, shields, doors, lights, projectiles, spawned enemies.
// The serial is checked too: the same level loaded again reuses its file's ids, and a script of the old level
// still running in that frame must not reach the new level's object.
class ObjectRef
{
public:
    ObjectRef() = default;
    // Implicit, so a lookup's answer is stored as it comes.
    ObjectRef(const GameObjectInterface* object)
        : id_(object ? object->GetID() : 0), serial_(object ? object->GetSerial() : 0)
    {
    }

    // The object while it is live; null once it is gone, or when none was held.
    GameObjectInterface* Get() const
    {
        const ObjectFactoryInterface* factory = id_ != 0 ? ReferencedFactory() : nullptr;
        GameObjectInterface* object = factory ? factory->FindObjectById(id_) : nullptr;
        return object && object->GetSerial() == serial_ ? object : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { *this = {}; }

    bool operator==(const ObjectRef&) const = default;

private:
    ObjectId id_ = 0;
    std::uint64_t serial_ = 0;
};
