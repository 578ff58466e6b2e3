#include "cmd/label_cells.h"

#include <curses.h>

#include <cwchar>
#include <optional>

#include "utils/shown_name.h"
#include "utils/unicode.h"

namespace cmd {
namespace {

wchar_t ReplacementChar() { return wcwidth(L'\uFFFD') == 1 ? L'\uFFFD' : L'?'; }

// Shown as it is, one cell a byte in every locale. Most struct names are
// just that, and a long list measures every one of them.
bool IsPrintableAscii(std::string_view name) {
  bool printable = true;
  for (char c : name) printable &= c >= 0x20 && c <= 0x7E;
  return printable;
}

// Calls onSpacing(character, width) for each cell-starting character, until
// it returns false, and onCombining(character) for each zero-width one that
// follows a glyph.
template <typename Spacing, typename Combining>
void DecodeLabel(std::string_view name, Spacing onSpacing,
                 Combining onCombining) {
  std::string escaped;
  std::string_view label = name;
  if (!IsPrintableAscii(name)) label = escaped = utils::ShownName(name);
  bool inGlyph = false;
  for (size_t pos = 0; pos < label.size();) {
    std::optional<utils::Utf8Char> decoded = utils::DecodeUtf8At(label, pos);
    int32_t code = decoded ? decoded->codepoint : -1;
    pos += decoded ? decoded->length : 1;
    int width = code < 0 ? -1 : wcwidth(static_cast<wchar_t>(code));
    if (width == 0 && inGlyph) {
      onCombining(static_cast<wchar_t>(code));
    } else if (width > 0) {
      if (!onSpacing(static_cast<wchar_t>(code), width)) return;
    } else {
      if (!onSpacing(ReplacementChar(), 1)) return;
    }
    inGlyph = true;
  }
}

}  // namespace

std::vector<LabelGlyph> LabelGlyphs(std::string_view label, int maxWidth) {
  std::vector<LabelGlyph> glyphs;
  int used = 0;
  DecodeLabel(
      label,
      [&](wchar_t c, int width) {
        if (used + width > maxWidth) return false;
        used += width;
        glyphs.push_back({std::wstring(1, c), width});
        return true;
      },
      [&](wchar_t c) {
        // A cchar_t holds CCHARW_MAX characters, the spacing one included.
        if (glyphs.back().chars.size() < CCHARW_MAX) glyphs.back().chars += c;
      });
  return glyphs;
}

int LabelWidth(std::string_view label) {
  if (IsPrintableAscii(label)) return static_cast<int>(label.size());
  int width = 0;
  DecodeLabel(
      label,
      [&](wchar_t, int cells) {
        width += cells;
        return true;
      },
      [](wchar_t) {});
  return width;
}

}  // namespace cmd
