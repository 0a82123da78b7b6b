#pragma once
// TextElement: what the localised-text look-up needs of a UI text component. The UI's
// text component implements it beside being a component, so look-ups can find it on an
// object.

#include <string>

namespace content {

class TextElement {
 public:
  virtual ~TextElement() = default;
  virtual void SetText(const std::string& text) = 0;
  // The font by name (a font role the drawing side resolves) and whether it is bold.
  virtual void SetFont(const std::string& fontName, bool bold) = 0;
};

}  // namespace content
