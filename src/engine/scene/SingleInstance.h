#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace dj {

// For the managers that live as long as the app: the first one created takes
// the role (`instance`) and its object survives scene loads; a copy that a later
// load brings removes itself and returns false. A copy that shares the live
// manager's object removes only itself, so the manager in charge stays.
template <class Manager>
bool takeSingleInstance(Ref<Manager>& instance, Manager& self) {
    if (instance && instance.get() != &self) {
        if (&instance->sceneObject() == &self.sceneObject())
            self.world().destroy(self);
        else
            self.world().destroy(self.sceneObject());
        return false;
    }
    instance = &self;
    self.world().keepAcrossLoads(self.sceneObject());
    return true;
}

}  // namespace dj
