#pragma once
// A struct name as screen cells: first written as the messages show it
// (utils::ShownName: controls, invisible formatting, line and paragraph
// separators and bytes of no UTF-8 sequence as \xNN), then decoded into
// characters and measured with the wcwidth of the current LC_CTYPE locale,
// the same one ncursesw draws with, so boxes after wide labels stay in one
// column. The name itself is left as it is.
//
// A character the terminal still cannot show (one wcwidth rejects, or a
// combining one with nothing before it) becomes one replacement glyph:
// U+FFFD when the locale can show it, else "?". Combining characters join
// the glyph before them; beyond what one cell holds they are dropped.

#include <string>
#include <string_view>
#include <vector>

namespace cmd {

struct LabelGlyph {
  std::wstring chars;  // one spacing character, then combining ones
  int width = 1;       // cells it takes: 1 or 2
};

/// The glyphs of `label` from its start, as many as fit in `maxWidth` cells.
std::vector<LabelGlyph> LabelGlyphs(std::string_view label, int maxWidth);

/// The cells all of `label`'s glyphs take, without building them.
int LabelWidth(std::string_view label);

}  // namespace cmd
