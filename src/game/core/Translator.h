#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dj {

// Sets the text label of its scene object, once at start, to the translation
// of TextId, or to the language's code when TextId is "ISOCode". The label is
// a UI text or a world-space text mesh; an object with neither is left alone.
class Translator : public Component {
  public:
    Translator() = default;
    explicit Translator(std::string textId) : TextId(std::move(textId)) {}

    std::string TextId;

  protected:
    void start() override;
};

}  // namespace dj
