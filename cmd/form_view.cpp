/*
 * Paints the form model into a curses window, either whole or just the cells that differ from the
 * last painting. Text, boxes and the button all end in DrawGlyph, which writes one character cell
 * with its attributes. UpdateForm compares the model with its DrawnForm record, picks between a
 * full DrawForm and single boxes, and then renews the record for the next call. The record holds
 * no labels, so it must stay with one window and one form.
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
  bool coloured = has_colors() && COLOR_PAIRS > kFieldPair;
  attr_t base = coloured ? COLOR_PAIR(kFieldPair) : A_UNDERLINE;
  return focused ? base | A_REVERSE : base;
}

void DrawGlyph(WINDOW* window, int row, int column, const std::wstring& chars,
               attr_t attributes) {
  // setcchar takes the colour pair as a separate argument, so it is extracted from the attributes
  // again. If the call fails, nothing is written for this glyph.
  cchar_t cell;
  if (setcchar(&cell, chars.c_str(), attributes, PAIR_NUMBER(attributes),
               nullptr) == OK)
    mvwadd_wch(window, row, column, &cell);
}

void DrawText(WINDOW* window, int row, std::string_view text, int room,
              attr_t attributes) {
  int column = kFormMargin;
  for (const LabelGlyph& glyph : LabelGlyphs(text, room)) {
    DrawGlyph(window, row, column, glyph.chars, attributes);
    // Wide characters fill two cells, so the column advances by the glyph's width, not by one.
    column += glyph.width;
  }
}

void DrawBox(WINDOW* window, const FormModel& model, std::size_t element,
             int row) {
  int column = BoxColumn(model);
  // At width 2 or less BoxColumn falls to 0 or below, inside the margin.
  if (column < kFormMargin) return;  // no room for anything
  DrawGlyph(window, row, column, IsChecked(model, element) ? L"X" : L" ",
            FieldAttributes(model.focus == element));
}

void DrawCheckbox(WINDOW* window, const FormModel& model, std::size_t element,
                  int row) {
  DrawText(window, row, model.labels[element], LabelRoom(model), A_NORMAL);
  DrawBox(window, model, element, row);
}

void DrawButton(WINDOW* window, const FormModel& model, int row) {
  int room = model.width - 2 * kFormMargin;
  DrawText(window, row, kButtonLabel, room,
           FieldAttributes(model.focus == ButtonIndex(model)));
}

}  // namespace

void InitFormColors() {
  if (!has_colors() || start_color() == ERR) return;
  // Lets cells without a colour pair keep the terminal's own colours.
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

void UpdateForm(WINDOW* window, const FormModel& model, DrawnForm& drawn) {
  ElementRange visible = VisibleElements(model);
  bool sameLayout = drawn.known && drawn.height == model.height &&
                    drawn.width == model.width && drawn.scroll == model.scroll;
  if (!sameLayout) {
    DrawForm(window, model);
  } else {
    // The same elements on the same rows: their labels stand as they are.
    std::size_t button = ButtonIndex(model);
    for (std::size_t element = visible.first; element < visible.last;
         ++element) {
      // True for the element that lost the focus and the one that gained it: moving from 0 to 1
      // redraws both.
      bool focusMoved = (element == model.focus) != (element == drawn.focus);
      // The recorded ticks start at the first visible element, hence the offset; an equal height
      // and scroll keep that start the same.
      bool tickChanged =
          element != button && drawn.ticked[element - visible.first] !=
                                   static_cast<char>(IsChecked(model, element));
      if (!focusMoved && !tickChanged) continue;
      int row = ScreenRow(model, element);
      if (element == button)
        DrawButton(window, model, row);
      else
        DrawBox(window, model, element, row);
    }
  }
  // Recorded after the comparison above, which needs the old values.
  drawn.known = true;
  drawn.height = model.height;
  drawn.width = model.width;
  drawn.scroll = model.scroll;
  drawn.focus = model.focus;
  drawn.ticked.clear();
  for (std::size_t element = visible.first; element < visible.last; ++element)
    drawn.ticked.push_back(IsChecked(model, element));
}

}  // namespace cmd
