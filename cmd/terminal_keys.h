#pragma once
// What the keys read by wget_wch mean to the selection form.
//
// ncurses decodes the escape sequences its terminfo entry names; any other
// sequence reaches us as ESC followed by its bytes. Those are gathered here
// into one key, so that Alt-a (ESC a) or ESC [ 99 ~ is one unknown key and
// only a lone ESC is Escape. An old-style mouse report, ESC [ M and three
// codes of any value (a program before may have left the mouse on), is one
// unknown key too, whether it comes as bytes or as ncurses' KEY_MOUSE (the
// terminfo entry names ESC [ M) followed by the three codes.

#include <curses.h>

#include <optional>

#include "cmd/form_model.h"

namespace cmd {

/// `status` is wget_wch's result (OK for a character, KEY_CODE_YES for a
/// function key) and `code` what it stored. In raw mode Ctrl-C arrives as
/// the character 3 and Enter as a carriage return or line feed; Shift-Tab is
/// the back-tab function key. Every other key, the arrows too, is Other.
FormKey FormKeyOf(int status, wint_t code);

/// Where a key being read stands: nothing yet, or inside an escape sequence.
struct KeyDecoder {
  enum class Stage { Idle, Escape, Csi, Ss3, MouseReport };
  Stage stage = Stage::Idle;
  bool meta = false;   // ESC ESC ...: an Alt-modified sequence
  int csiLength = 0;   // Csi: the bytes read after ESC [
  int reportLeft = 0;  // MouseReport: the codes still to come
};

/// Feeds one wget_wch result. Gives the form key once a whole key has been
/// read, or nothing while an escape sequence is still open: then feed the
/// next result, or call EndOfKey when none comes in time.
std::optional<FormKey> FeedKey(KeyDecoder& decoder, int status, wint_t code);

/// True while an escape sequence is open.
bool InSequence(const KeyDecoder& decoder);

/// No more bytes came: a lone ESC is Escape, a sequence cut short is Other.
/// The decoder is Idle again.
FormKey EndOfKey(KeyDecoder& decoder);

}  // namespace cmd
