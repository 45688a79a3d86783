#include "search/line_editor.h"

namespace qx {

// Placeholders until the line editor lands.
void LineEditor::drawFormatToggle(int, int, int, int, int, int, int, int, int) {}

void LineEditor::editLine(int, int, int, int, int, std::string_view, int, int, int, int,
                          std::string_view, int, int, int) {
  editorResult_ = "EK27";
}

}  // namespace qx
