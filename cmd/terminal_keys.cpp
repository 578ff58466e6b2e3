/*
 * Turns one wget_wch result into a form key. The status picks the table first, because characters
 * and function keys number their codes separately.
 */
#include "cmd/terminal_keys.h"

namespace cmd {
namespace {

constexpr wint_t kCtrlC = 3;
constexpr wint_t kEscape = 27;

FormKey CharacterKey(wint_t code) {
  switch (code) {
    case L' ':
      return FormKey::Space;
    case L'\r':
    case L'\n':
      return FormKey::Enter;
    case L'\t':
      return FormKey::Tab;
    case kEscape:
      return FormKey::Escape;
    case kCtrlC:
      return FormKey::Quit;
    default:
      return FormKey::Other;
  }
}

FormKey FunctionKey(wint_t code) {
  switch (code) {
    case KEY_ENTER:
      return FormKey::Enter;
    case KEY_BTAB:
      return FormKey::BackTab;
    default:
      return FormKey::Other;
  }
}

}  // namespace

FormKey FormKeyOf(int status, wint_t code) {
  if (status == OK) return CharacterKey(code);
  if (status == KEY_CODE_YES) return FunctionKey(code);
  // ERR ends here whatever `code` holds, since a failed read need not have stored anything in it.
  return FormKey::Other;
}

}  // namespace cmd
