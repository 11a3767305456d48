/*
 * Looks up class members by name and graph objects by key; the typed finders go through find and
 * give null both for an unknown key and for an object of another kind.
 */
#include "nrbf/ObjectGraph.h"

namespace dj::nrbf {

int ClassObject::memberIndex(std::string_view name) const {
    // Counts down from size() so the unsigned index cannot wrap below zero, even for an empty
    // layout.
    for (std::size_t i = layout->members.size(); i > 0; --i)
        if (layout->members[i - 1].name == name) return static_cast<int>(i - 1);
    return -1;
}

const Object* ObjectGraph::find(ObjectKey id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const ClassObject* ObjectGraph::findClass(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<ClassObject>(o) : nullptr;
}

const StringObject* ObjectGraph::findString(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<StringObject>(o) : nullptr;
}

const StringArray* ObjectGraph::findStringArray(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<StringArray>(o) : nullptr;
}

}  // namespace dj::nrbf
