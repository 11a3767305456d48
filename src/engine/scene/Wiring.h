#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace dj {

// The references that a scene is to set on a component (other objects,
// templates, clips), as the component names them for the check at its start:
// each one left empty is an error line naming the component and the field,
// instead of a component that quietly does less. References a component finds
// for itself (by tag, by child index) are not named here.
class Wiring {
  public:
    template <class T>
    Wiring& need(const char* field, const Ref<T>& ref) {
        return note(field, static_cast<bool>(ref));
    }
    Wiring& need(const char* field, const Template& blueprint) {
        return note(field, static_cast<bool>(blueprint));
    }
    template <class T>
    Wiring& need(const char* field, const std::shared_ptr<T>& shared) {
        return note(field, static_cast<bool>(shared));
    }
    // A list the scene fills: not empty, and no entry empty.
    template <class T>
    Wiring& needAll(const char* field, const std::vector<T>& list) {
        bool filled = !list.empty();
        for (const T& entry : list) filled = filled && static_cast<bool>(entry);
        return note(field, filled);
    }

    const std::vector<std::string>& missing() const { return missing_; }

  private:
    Wiring& note(const char* field, bool set) {
        if (!set) missing_.emplace_back(field);
        return *this;
    }
    std::vector<std::string> missing_;
};

}  // namespace dj
