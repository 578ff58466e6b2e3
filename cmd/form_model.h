#pragma once
// The selection form's state without a terminal: one checkbox per struct
// name followed by the "Confirm" button, the ticks, the focus and the scroll
// offset, with what each key does to them and where everything stands on a
// screen of a given size.
//
// Elements 0..n-1 are the checkboxes (in listing order), element n is the
// button. Every key costs O(1); drawing needs only the visible elements.

#include <cstddef>
#include <string>
#include <vector>

#include "utils/name_list.h"

namespace cmd {

// Blank cells kept on each side of the screen.
inline constexpr int kFormMargin = 1;

// Once closed, by Confirm or by the quit key, keys do nothing more.
enum class FormState { Open, Confirmed, Quit };

struct FormModel {
  utils::NameList labels;     // the struct names, as listed
  std::vector<char> ticked;   // one per label; vector<bool> is slower
  int widestLabel = 0;        // display width of the widest label
  std::size_t focus = 0;      // element index, 0..labels.size()
  int scroll = 0;             // screen rows the layout is shifted up
  int height = 0, width = 0;  // the screen's size, in cells
  FormState state = FormState::Open;
};

// The keys the form tells apart; everything else is Other.
enum class FormKey { Space, Enter, Tab, BackTab, Escape, Quit, Other };

enum class KeyEffect {
  None,       // nothing changed
  Changed,    // a tick or the focus changed: redraw
  Confirmed,  // the form closes; ChosenNames gives the result
  Quit,       // the form closes with no chosen names
};

/// A form over `labels`, nothing ticked, the focus on element 0, laid out on
/// a screen of `height` x `width` cells. Measures every label once (in the
/// current LC_CTYPE locale).
FormModel NewFormModel(utils::NameList labels, int height, int width);

/// Applies one key as the key table says; after the form has closed every
/// key is None.
KeyEffect ApplyKey(FormModel& model, FormKey key);

/// Follows a change of the screen's size.
void Resize(FormModel& model, int height, int width);

/// After Confirm, the ticked labels in listing order (a name listed twice
/// comes back twice); otherwise nothing.
std::vector<std::string> ChosenNames(const FormModel& model);

std::size_t ButtonIndex(const FormModel& model);
bool IsChecked(const FormModel& model, std::size_t element);

/// The screen row of `element` once the layout is shifted by the scroll
/// offset; rows outside [FirstFormRow, LastFormRow] are not drawn.
int ScreenRow(const FormModel& model, std::size_t element);
int FirstFormRow(const FormModel& model);
int LastFormRow(const FormModel& model);

/// The elements whose rows are visible: [first, last), empty when the
/// screen has no room.
struct ElementRange {
  std::size_t first = 0, last = 0;
};
ElementRange VisibleElements(const FormModel& model);

/// The column of every box: one blank cell after the widest label, pulled
/// left onto the last usable column when the screen is narrower (labels are
/// then cut short).
int BoxColumn(const FormModel& model);

/// Cells a label may use before its box.
int LabelRoom(const FormModel& model);

}  // namespace cmd
