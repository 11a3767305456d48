/*
 * Collects the game's UI tree, with the player's Body object passed along, and saves it as JSON.
 */
#include "app/UiTreeFile.h"

#include <fstream>

#include "engine/scene/World.h"

namespace dj {

namespace {

// The character's drawing is the "Body" under the visual the player wears.
const SceneObject* bodyUnder(const SceneObject& object) {
    // Depth first: a Body nested under an earlier child wins over a later direct child.
    for (const SceneObject* child : object.children()) {
        if (child->name() == "Body") return child;
        if (const SceneObject* found = bodyUnder(*child)) return found;
    }
    return nullptr;
}

}  // namespace

const SceneObject* playerDrawing(const World& world) {
    const SceneObject* player = world.findWithTag("Player");
    return player ? bodyUnder(*player) : nullptr;
}

ui::UiTree gameUiTree(World& world, RenderBackend& measurer) {
    return ui::collectUiTree(world, measurer, playerDrawing(world));
}

bool writeGameUiTree(World& world, RenderBackend& measurer, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ui::toJson(gameUiTree(world, measurer));
    // A failed open turns the writes into no-ops and shows up here too, as do buffered write
    // errors.
    return static_cast<bool>(out.flush());
}

}  // namespace dj
