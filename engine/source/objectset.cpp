/*
 * Keeps pointers in the order they were added, in a slot vector where a removed object leaves a
 * null, with a hash map from each object to its order number and slot. Add appends. Remove nulls
 * the object's slot, and MoveToEnd nulls it and appends the object again. CloseHoles then trims
 * trailing nulls and compacts once nulls outnumber half the slots. Each iterator from begin counts
 * as a walk, and compaction waits until the last walk ends, so slot indices stay valid mid-walk.
 */
#include "objectset.h"

#include <algorithm>
#include <utility>

class MonoBehaviorDLL;

template <typename T>
OrderedSet<T>::Iterator::Iterator(const OrderedSet& set, std::size_t index, bool walking)
    : set_(&set), index_(index), walking_(walking)
{
    // Each copy counts its own walk, so every destructor can end exactly one.
    if (walking_)
        ++set_->walks_;
    SkipHoles();
}

template <typename T>
OrderedSet<T>::Iterator::Iterator(const Iterator& other)
    : set_(other.set_), index_(other.index_), walking_(other.walking_)
{
    if (walking_)
        ++set_->walks_;
}

template <typename T>
typename OrderedSet<T>::Iterator& OrderedSet<T>::Iterator::operator=(Iterator other)
{
    // The old state of this iterator moves into the by-value parameter, whose destructor ends its
    // walk.
    std::swap(set_, other.set_);
    std::swap(index_, other.index_);
    std::swap(walking_, other.walking_);
    return *this;
}

template <typename T>
OrderedSet<T>::Iterator::~Iterator()
{
    if (walking_)
        set_->EndWalk();
}

template <typename T>
typename OrderedSet<T>::Iterator OrderedSet<T>::Iterator::operator++(int)
{
    Iterator before = *this;
    ++*this;
    return before;
}

template <typename T>
bool OrderedSet<T>::Add(T* object)
{
    // try_emplace leaves an object already here untouched, so a duplicate keeps its slot and
    // order.
    const auto [entry, added] = filed_.try_emplace(object);
    if (added)
        PutAtEnd(object, entry->second);
    return added;
}

template <typename T>
bool OrderedSet<T>::Remove(const T* object)
{
    const auto entry = filed_.find(object);
    if (entry == filed_.end())
        return false;
    LeaveHole(entry->second);
    filed_.erase(entry);
    CloseHoles();
    return true;
}

template <typename T>
void OrderedSet<T>::MoveToEnd(T* object)
{
    const auto entry = filed_.find(object);
    if (entry == filed_.end())
        return;
    LeaveHole(entry->second);
    PutAtEnd(object, entry->second);
    CloseHoles();
}

template <typename T>
void OrderedSet<T>::RemoveIf(const std::function<bool(T*)>& picked)
{
    // The loop holds a walk, so each Remove only nulls a slot; compaction runs once, when the
    // loop's iterator is destroyed.
    for (T* object : *this)
        if (picked(object))
            Remove(object);
}

template <typename T>
void OrderedSet<T>::Clear()
{
    // As holes: a walk on goes on to the objects added after.
    std::ranges::fill(slots_, nullptr);
    // With no walk on, CloseHoles pops every slot and counts holes_ back to 0, e.g. 4 slots, 4
    // pops.
    holes_ = slots_.size();
    filed_.clear();
    CloseHoles();
}

template <typename T>
std::uint64_t OrderedSet<T>::OrderOf(const T* object) const
{
    const auto found = filed_.find(object);
    return found == filed_.end() ? 0 : found->second.order;
}

template <typename T>
T* OrderedSet<T>::front() const
{
    const auto found = std::ranges::find_if(slots_, [](const T* object) { return object != nullptr; });
    return found == slots_.end() ? nullptr : *found;
}

template <typename T>
T* OrderedSet<T>::back() const
{
    const auto found = std::find_if(slots_.rbegin(), slots_.rend(), [](const T* object) { return object != nullptr; });
    return found == slots_.rend() ? nullptr : *found;
}

template <typename T>
std::vector<T*> OrderedSet<T>::Objects() const
{
    std::vector<T*> objects;
    objects.reserve(size());
    std::ranges::copy_if(slots_, std::back_inserter(objects), [](const T* object) { return object != nullptr; });
    return objects;
}

template <typename T>
void OrderedSet<T>::PutAtEnd(T* object, Filing& filing)
{
    // Pre-increment makes the first order 1, leaving 0 for objects not here.
    filing = {++filings_, slots_.size()};
    slots_.push_back(object);
}

template <typename T>
void OrderedSet<T>::LeaveHole(const Filing& filing)
{
    slots_[filing.slot] = nullptr;
    ++holes_;
}

template <typename T>
void OrderedSet<T>::EndWalk() const
{
    if (--walks_ == 0)
        CloseHoles();
}

template <typename T>
void OrderedSet<T>::CloseHoles() const
{
    if (walks_ > 0)
        return;
    // Holes at the end go at once, so back() finds the last object straight away.
    for (; !slots_.empty() && !slots_.back(); --holes_)
        slots_.pop_back();
    // After at least as many removals as objects left: the pass costs each removal a constant.
    if (holes_ <= slots_.size() / 2)
        return;
    // For example, 10 slots with 6 holes: 6 > 5, so 4 objects remain and their slots are
    // renumbered 0 to 3.
    std::erase(slots_, nullptr);
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
        filed_.at(slots_[slot]).slot = slot;
    holes_ = 0;
}

// Every element type the engine keeps in order.
template class OrderedSet<GameObject>;
template class OrderedSet<MonoBehaviorDLL>;
