#pragma once
// What a key read by wget_wch means to the selection form.

#include <curses.h>

#include "cmd/form_model.h"

namespace cmd {

/// `status` is wget_wch's result (OK for a character, KEY_CODE_YES for a
/// function key) and `code` what it stored. In raw mode Ctrl-C arrives as
/// the character 3 and Enter as a carriage return or line feed; Shift-Tab is
/// the back-tab function key. Every other key, the arrows too, is Other.
FormKey FormKeyOf(int status, wint_t code);

}  // namespace cmd
