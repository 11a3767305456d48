#pragma once

#include <functional>
#include <string>

namespace dj {

class SceneObject;

// A stored blueprint of a scene object, built in code. World::instantiate makes
// an object named `name` plus "(Clone)" and lets `build` give it its children
// and components; they all come alive together once the build is done.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace dj
