#pragma once
// Draws the selection form's model on an ncursesw window: the visible rows
// only, so a redraw costs the same for ten names as for a hundred thousand.

#include <curses.h>

#include "cmd/form_model.h"

namespace cmd {

/// Sets up the colour of boxes and the button where the terminal has
/// colours; call once after the screen is created.
void InitFormColors();

/// Erases `window` and draws the elements of `model` that are visible. The
/// focused box or button is drawn with its colours swapped (A_REVERSE).
/// Nothing reaches the terminal until the window is refreshed.
void DrawForm(WINDOW* window, const FormModel& model);

}  // namespace cmd
