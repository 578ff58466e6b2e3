#pragma once
// Draws the selection form's model on an ncursesw window: the visible rows
// only, so a redraw costs the same for ten names as for a hundred thousand,
// and after a key only the cells the key changed.

#include <curses.h>

#include <cstddef>
#include <vector>

#include "cmd/form_model.h"

namespace cmd {

/// Sets up the colour of boxes and the button where the terminal has
/// colours; call once after the screen is created.
void InitFormColors();

/// Erases `window` and draws the elements of `model` that are visible. The
/// focused box or button is drawn with its colours swapped (A_REVERSE).
/// Nothing reaches the terminal until the window is refreshed.
void DrawForm(WINDOW* window, const FormModel& model);

/// What a window shows of a form, as UpdateForm last left it.
struct DrawnForm {
  bool known = false;  // false until the first UpdateForm
  int height = 0, width = 0, scroll = 0;
  std::size_t focus = 0;
  std::vector<char> ticked;  // of the visible elements, the first one first
};

/// Brings `window` from what `drawn` says it shows to what DrawForm would
/// draw for `model`, and records that in `drawn`. When the size or the
/// scroll offset is the same, only the boxes (and the button) whose tick or
/// focus changed are drawn again, so a refresh compares and writes just
/// those cells; otherwise the whole form is drawn.
void UpdateForm(WINDOW* window, const FormModel& model, DrawnForm& drawn);

}  // namespace cmd
