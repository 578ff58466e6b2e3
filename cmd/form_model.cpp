/*
 * Keeps a form's focus, ticks and scroll offset in step as keys and size changes come in, and
 * works out where its elements stand. Construction, focus moves and resizes all go through
 * FollowFocus, so the scroll offset is derived afresh from the focus and the height, not adjusted
 * step by step. The row and column queries only read the model. Closing is one way: once the state
 * has left Open, ApplyKey turns keys away, and ChosenNames reads the ticks only after Confirmed.
 */
#include "cmd/form_model.h"

#include <algorithm>

#include "cmd/label_cells.h"

namespace cmd {
namespace {

// Rows from the top of the layout: the elements with a blank row between.
int LayoutRow(std::size_t element) {
  return kFormMargin + 2 * static_cast<int>(element);
}

// Shift the layout up only as far as it takes to show the focused row last.
void FollowFocus(FormModel& model) {
  // With 30 labels on 24 rows the button has layout row 61 and the last usable row is 22, so
  // scroll becomes 39.
  int below = LayoutRow(model.focus) - LastFormRow(model);
  bool roomForRows = LastFormRow(model) >= FirstFormRow(model);
  model.scroll = roomForRows && below > 0 ? below : 0;
}

KeyEffect MoveFocus(FormModel& model, std::size_t to) {
  if (to == model.focus) return KeyEffect::None;
  model.focus = to;
  FollowFocus(model);
  return KeyEffect::Changed;
}

KeyEffect Close(FormModel& model, FormState how) {
  model.state = how;
  return how == FormState::Confirmed ? KeyEffect::Confirmed : KeyEffect::Quit;
}

}  // namespace

FormModel NewFormModel(utils::NameList labels, int height, int width) {
  FormModel model;
  for (std::string_view label : labels)
    model.widestLabel = std::max(model.widestLabel, LabelWidth(label));
  // The widths and the tick count have to be taken before the move below empties `labels` of any
  // dependable content.
  model.ticked.assign(labels.size(), 0);
  model.labels = std::move(labels);
  Resize(model, height, width);
  return model;
}

KeyEffect ApplyKey(FormModel& model, FormKey key) {
  if (model.state != FormState::Open) return KeyEffect::None;
  std::size_t button = ButtonIndex(model);
  bool onButton = model.focus == button;
  switch (key) {
    case FormKey::Quit:
      return Close(model, FormState::Quit);
    case FormKey::Enter:
      if (onButton) return Close(model, FormState::Confirmed);
      [[fallthrough]];
    case FormKey::Space:
      // Enter on the button has already returned, so this stops Space there; past it the focus is
      // a valid index into ticked.
      if (onButton) return KeyEffect::None;
      model.ticked[model.focus] = !model.ticked[model.focus];
      return KeyEffect::Changed;
    case FormKey::Tab:
      return MoveFocus(model, onButton ? 0 : model.focus + 1);
    case FormKey::BackTab:
      return MoveFocus(model, model.focus == 0 ? button : model.focus - 1);
    case FormKey::Escape:
      return MoveFocus(model, 0);
    case FormKey::Other:
      break;
  }
  return KeyEffect::None;
}

void Resize(FormModel& model, int height, int width) {
  model.height = height;
  model.width = width;
  FollowFocus(model);
}

std::vector<std::string> ChosenNames(const FormModel& model) {
  std::vector<std::string> chosen;
  if (model.state != FormState::Confirmed) return chosen;
  for (std::size_t i = 0; i < model.labels.size(); ++i)
    if (model.ticked[i]) chosen.emplace_back(model.labels[i]);
  return chosen;
}

std::size_t ButtonIndex(const FormModel& model) { return model.labels.size(); }

bool IsChecked(const FormModel& model, std::size_t element) {
  return element < model.ticked.size() && model.ticked[element];
}

int ScreenRow(const FormModel& model, std::size_t element) {
  return LayoutRow(element) - model.scroll;
}

int FirstFormRow(const FormModel&) { return kFormMargin; }

int LastFormRow(const FormModel& model) {
  return model.height - kFormMargin - 1;
}

ElementRange VisibleElements(const FormModel& model) {
  int height = LastFormRow(model) - FirstFormRow(model) + 1;
  if (height <= 0) return {};
  // Element i is visible when scroll <= 2i <= scroll + height - 1.
  auto first = static_cast<std::size_t>((model.scroll + 1) / 2);
  // The + 1 makes the bound exclusive, and the cap stops at the button: 3 labels on 24 rows give
  // 11, cut to 4.
  auto last = static_cast<std::size_t>((model.scroll + height - 1) / 2) + 1;
  return {first, std::min(last, ButtonIndex(model) + 1)};
}

int BoxColumn(const FormModel& model) {
  // At width 8 this is column 6, so a 9-cell label, which asks for column 11, is left 4 cells.
  int lastUsable = model.width - kFormMargin - 1;
  return std::min(kFormMargin + model.widestLabel + 1, lastUsable);
}

int LabelRoom(const FormModel& model) {
  return std::max(0, BoxColumn(model) - 1 - kFormMargin);
}

}  // namespace cmd
