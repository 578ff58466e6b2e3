#include "cmd/selection_form.h"

#include "cmd/form_model.h"
#include "cmd/form_view.h"
#include "cmd/terminal/ending_signals.h"
#include "cmd/terminal/terminal_session.h"

namespace cmd {
namespace {

void FollowScreenSize(TerminalSession& session, FormModel& model) {
  int height = 0, width = 0;
  getmaxyx(session.Window(), height, width);
  Resize(model, height, width);
}

void Draw(TerminalSession& session, const FormModel& model, DrawnForm& drawn) {
  UpdateForm(session.Window(), model, drawn);
  wrefresh(session.Window());
}

// Runs until the form closes; returns the ending signal caught, or 0 when a
// key closed it. Keys already waiting are handled before the form is drawn
// again, so keys that come together are drawn once.
int RunForm(TerminalSession& session, FormModel& model) {
  DrawnForm drawn;
  FollowScreenSize(session, model);
  if (int signal = CaughtSignal()) return signal;
  // Before the first read: reading refreshes a window never refreshed,
  // which would clear the screen a first time on its own.
  Draw(session, model, drawn);
  bool stale = false;  // the window is behind the model
  for (;;) {
    TerminalInput input = session.Next(!stale);
    switch (input.kind) {
      case TerminalInput::Kind::Signal:
        return input.signal;
      case TerminalInput::Kind::Idle:
        Draw(session, model, drawn);
        stale = false;
        break;
      case TerminalInput::Kind::Resize:
        FollowScreenSize(session, model);
        stale = true;
        break;
      case TerminalInput::Kind::Key:
        switch (ApplyKey(model, input.key)) {
          case KeyEffect::Confirmed:
          case KeyEffect::Quit:
            return 0;
          case KeyEffect::None:
            break;
          case KeyEffect::Changed:
            stale = true;
            break;
        }
        break;
    }
  }
}

}  // namespace

std::vector<std::string> ShowSelectionForm(utils::NameList& structNames,
                                           SavedSignals& signals) {
  std::vector<std::string> chosen;
  {
    TerminalSession session(signals);  // labels are measured in its locale
    InitFormColors();
    // Keys waiting are looked for before each redraw, so ncurses need not
    // look again in the middle of one; and the cursor is hidden, so it need
    // not be put back where the window's cursor is after a redraw.
    typeahead(-1);
    leaveok(session.Window(), TRUE);
    // The form holds the listing while it is shown: a long one is moved in
    // and back out, never copied.
    FormModel model = NewFormModel(std::move(structNames), 0, 0);
    // Not through endwin, whose writes would wait for a terminal that
    // takes no output (Ctrl-S, a stalled reader) for as long as it takes.
    if (int signal = RunForm(session, model)) session.EndBy(signal);
    chosen = ChosenNames(model);
    structNames = std::move(model.labels);
  }
  // One caught after the loop, while the terminal was given back, counts.
  EndIfSignalled();
  return chosen;
}

}  // namespace cmd
