/*
 * Paints the form's model into a curses window, keeping no state of its own besides the colour
 * pair that InitFormColors sets up and FieldAttributes uses. DrawForm erases the window, then asks
 * the model for the visible elements and the row of each. Labels and the button's text go through
 * DrawText, which places them glyph by glyph, and a box is a single glyph.
 */
#include "cmd/form_view.h"

#include <string_view>

#include "cmd/label_cells.h"

namespace cmd {
namespace {

constexpr short kFieldPair = 1;
constexpr std::string_view kButtonLabel = "Confirm";

// Boxes and the button stand out from the labels: on a coloured background,
// or underlined where there are no colours. Focus swaps the colours.
attr_t FieldAttributes(bool focused) {
  // Pair 0 is the terminal's default, so pair 1 exists when there are at least two pairs.
  bool coloured = has_colors() && COLOR_PAIRS > kFieldPair;
  attr_t base = coloured ? COLOR_PAIR(kFieldPair) : A_UNDERLINE;
  return focused ? base | A_REVERSE : base;
}

void DrawGlyph(WINDOW* window, int row, int column, const std::wstring& chars,
               attr_t attributes) {
  cchar_t cell;
  // The colour pair is passed apart from the attributes, so it is taken back out of them. A glyph
  // setcchar rejects is left undrawn.
  if (setcchar(&cell, chars.c_str(), attributes, PAIR_NUMBER(attributes),
               nullptr) == OK)
    mvwadd_wch(window, row, column, &cell);
}

void DrawText(WINDOW* window, int row, std::string_view text, int room,
              attr_t attributes) {
  int column = kFormMargin;
  for (const LabelGlyph& glyph : LabelGlyphs(text, room)) {
    DrawGlyph(window, row, column, glyph.chars, attributes);
    // A glyph two cells wide moves the next one on by two columns.
    column += glyph.width;
  }
}

void DrawCheckbox(WINDOW* window, const FormModel& model, std::size_t element,
                  int row) {
  DrawText(window, row, model.labels[element], LabelRoom(model), A_NORMAL);
  int column = BoxColumn(model);
  if (column < kFormMargin) return;  // no room for anything
  // An unticked box is a blank that shows through its background or underline.
  DrawGlyph(window, row, column, IsChecked(model, element) ? L"X" : L" ",
            FieldAttributes(model.focus == element));
}

void DrawButton(WINDOW* window, const FormModel& model, int row) {
  int room = model.width - 2 * kFormMargin;
  DrawText(window, row, kButtonLabel, room,
           FieldAttributes(model.focus == ButtonIndex(model)));
}

}  // namespace

void InitFormColors() {
  if (!has_colors() || start_color() == ERR) return;
  use_default_colors();
  init_pair(kFieldPair, COLOR_WHITE, COLOR_BLUE);
}

void DrawForm(WINDOW* window, const FormModel& model) {
  werase(window);
  ElementRange visible = VisibleElements(model);
  for (std::size_t element = visible.first; element < visible.last; ++element) {
    int row = ScreenRow(model, element);
    if (element == ButtonIndex(model))
      DrawButton(window, model, row);
    else
      DrawCheckbox(window, model, element, row);
  }
}

}  // namespace cmd
