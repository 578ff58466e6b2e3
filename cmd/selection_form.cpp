#include "cmd/selection_form.h"

#include "cmd/ending_signals.h"
#include "cmd/form_model.h"
#include "cmd/form_view.h"
#include "cmd/terminal_session.h"

namespace cmd {
namespace {

void Redraw(TerminalSession& session, const FormModel& model) {
  DrawForm(session.Window(), model);
  wrefresh(session.Window());
}

void FollowScreenSize(TerminalSession& session, FormModel& model) {
  int height = 0, width = 0;
  getmaxyx(session.Window(), height, width);
  Resize(model, height, width);
}

// Runs until the form closes; returns the ending signal caught, or 0 when a
// key closed it.
int RunForm(TerminalSession& session, FormModel& model) {
  FollowScreenSize(session, model);
  Redraw(session, model);
  for (;;) {
    TerminalInput input = session.Next();
    switch (input.kind) {
      case TerminalInput::Kind::Signal:
        return input.signal;
      case TerminalInput::Kind::Resize:
        FollowScreenSize(session, model);
        break;
      case TerminalInput::Kind::Key:
        switch (ApplyKey(model, input.key)) {
          case KeyEffect::Confirmed:
          case KeyEffect::Quit:
            return 0;
          case KeyEffect::None:
            continue;
          case KeyEffect::Changed:
            break;
        }
        break;
    }
    Redraw(session, model);
  }
}

}  // namespace

std::vector<std::string> ShowSelectionForm(
    std::vector<std::string> structNames) {
  std::vector<std::string> chosen;
  {
    TerminalSession session;  // labels are measured in its locale
    InitFormColors();
    // The form owns the listing: a long one is moved, not copied.
    FormModel model = NewFormModel(std::move(structNames), 0, 0);
    // Not through endwin, whose writes would wait for a terminal that
    // takes no output (Ctrl-S, a stalled reader) for as long as it takes.
    if (int signal = RunForm(session, model)) session.EndBy(signal);
    chosen = ChosenNames(model);
  }
  // One caught after the loop, while the terminal was given back, counts.
  if (int signal = CaughtSignal()) EndBySignal(signal);
  return chosen;
}

}  // namespace cmd
