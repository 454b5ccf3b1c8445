#pragma once
// TransformWatch: lets a system learn which of the objects it follows may have moved or changed
// layer, so that its step visits only those instead of reading every object it knows.
//
// A system puts a watch on each object it follows, all filing onto one list of its own. When the
// object's world placement may have changed (its own transform, an ancestor's, its parent) or its
// layer changed, the watch puts itself on that list, once until the system takes it off again
// with clear(). clear() also lets the transform report its next change, so the system reads the
// placement after clearing:
//     TransformWatch::List moved;
//     Watch w(moved);          // a type of the system's own, derived from TransformWatch
//     w.attach(object);
//     // each step:
//     for (TransformWatch* m : moved) { m->clear(); ... m->object()->transform().position() ... }
//     moved.clear();
// Several watches may be on one object. A watch detaches itself (and leaves the list) when it is
// destroyed, and must be detached before its object goes away.
#include <vector>

namespace platform {

class Object;
class Transform;

class TransformWatch {
public:
    using List = std::vector<TransformWatch*>;

    explicit TransformWatch(List& filed_on) : list_(&filed_on) {}
    ~TransformWatch() { detach(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Starts watching `o` (leaving any object watched before). Attaching files nothing.
    void attach(Object& o);
    void detach();
    Object* object() const { return object_; }

    // On the list: a change came since the last clear().
    bool filed() const { return filed_; }
    // Marks the watch as seen: the next change files it again. The caller takes it off the list.
    void clear();

private:
    friend class Transform;
    void file();

    List* list_;
    Object* object_ = nullptr;
    TransformWatch* next_ = nullptr;  // the next watch on the same transform
    bool filed_ = false;
};

}  // namespace platform
