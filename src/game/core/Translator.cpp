/*
 * Looks up TextId only after finding a label, so an object without one causes no table load or
 * missing-key log.
 */
#include "game/core/Translator.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/TranslatorManager.h"

namespace dj {

void Translator::start() {
    auto* label = sceneObject().getComponent<ui::Text>();
    // A UI text takes precedence over a mesh.
    auto* mesh = label ? nullptr : sceneObject().getComponent<TextMesh>();
    if (!label && !mesh) return;
    std::string text =
        TextId == "ISOCode" ? TranslatorManager::GetLanguage() : TranslatorManager::Text(world(), TextId);
    (label ? label->text : mesh->text) = std::move(text);
}

}  // namespace dj
