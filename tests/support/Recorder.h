/*
 * Turns engine callbacks into an ordered text journal that a test can compare line by line. Each
 * callback passes through one helper, which appends the label, a dot and the step to a vector
 * owned by the test, so recorders sharing that vector show their order relative to each other. A
 * separate filter copies the journal without its per-frame lines.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace dj::testing {

// Writes down every step it receives, prefixed with its label.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = "R")
        : journal_(journal), label_(std::move(label)) {}

  protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onCollisionEnter(SceneObject& other) override { note("collisionEnter:" + other.name()); }
    void onCollisionExit(SceneObject& other) override { note("collisionExit:" + other.name()); }
    void onTriggerEnter(BoxCollider& other) override { note("triggerEnter:" + other.sceneObject().name()); }
    void onTriggerExit(BoxCollider& other) override { note("triggerExit:" + other.sceneObject().name()); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

  private:
    void note(const std::string& step) { journal_.push_back(label_ + "." + step); }
    // Held by reference, so the journal must outlive the recorder, whose onDestroy still writes to
    // it.
    std::vector<std::string>& journal_;
    std::string label_;
};

// Only the steps that are not per-frame, for readable expectations.
inline std::vector<std::string> withoutFrames(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    // Matches anywhere in the line: "R.update" and "R.fixedUpdate" go, "R.start" stays.
    for (const auto& line : journal)
        if (line.find(".update") == std::string::npos && line.find(".fixedUpdate") == std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace dj::testing
