#pragma once
// What the keys read from the terminal mean to the selection form. The
// decoder is plain code: the session turns what curses read into KeyInput.
//
// ncurses decodes the escape sequences its terminfo entry names; any other
// sequence reaches us as ESC followed by its bytes. Those are gathered here
// into one key, so that Alt-a (ESC a) or ESC [ 99 ~ is one unknown key and
// only a lone ESC is Escape. An old-style mouse report, ESC [ M and three
// codes of any value (a program before may have left the mouse on), is one
// unknown key too, whether it comes as bytes or as ncurses' KEY_MOUSE (the
// terminfo entry names ESC [ M) followed by the three codes.

#include <cstdint>
#include <optional>

#include "cmd/form_model.h"

namespace cmd {

/// One key as the terminal library decoded it: a character, or one of the
/// function keys the form tells apart.
struct KeyInput {
  enum class Kind { Character, EnterKey, BackTabKey, MouseKey, OtherKey };
  Kind kind = Kind::Character;
  char32_t character = 0;  // Character: the character read

  static KeyInput Of(char32_t c) { return {Kind::Character, c}; }
  static KeyInput Function(Kind kind) { return {kind, 0}; }
};

/// The form key of one input. In raw mode Ctrl-C arrives as the character
/// 3 and Enter as a carriage return or line feed; Shift-Tab is the back-tab
/// function key. Every other key, the arrows too, is Other.
FormKey FormKeyOf(KeyInput input);

/// Where a key being read stands: nothing yet, or inside an escape sequence.
struct KeyDecoder {
  enum class Stage { Idle, Escape, Csi, Ss3, MouseReport };
  Stage stage = Stage::Idle;
  bool meta = false;   // ESC ESC ...: an Alt-modified sequence
  int csiLength = 0;   // Csi: the bytes read after ESC [
  int reportLeft = 0;  // MouseReport: the codes still to come
};

/// Feeds one input. Gives the form key once a whole key has been read, or
/// nothing while an escape sequence is still open: then feed the next
/// input, or call EndOfKey when none comes in time.
std::optional<FormKey> FeedKey(KeyDecoder& decoder, KeyInput input);

/// True while an escape sequence is open.
bool InSequence(const KeyDecoder& decoder);

/// No more bytes came: a lone ESC is Escape, a sequence cut short is Other.
/// The decoder is Idle again.
FormKey EndOfKey(KeyDecoder& decoder);

}  // namespace cmd
