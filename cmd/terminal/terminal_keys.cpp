#include "cmd/terminal/terminal_keys.h"

namespace cmd {
namespace {

constexpr char32_t kCtrlC = 3;
constexpr char32_t kEscape = 27;
constexpr int kMouseReportCodes = 3;

FormKey CharacterKey(char32_t code) {
  switch (code) {
    case U' ':
      return FormKey::Space;
    case U'\r':
    case U'\n':
      return FormKey::Enter;
    case U'\t':
      return FormKey::Tab;
    case kEscape:
      return FormKey::Escape;
    case kCtrlC:
      return FormKey::Quit;
    default:
      return FormKey::Other;
  }
}

FormKey Finish(KeyDecoder& decoder, FormKey key) {
  decoder = KeyDecoder{};
  return key;
}

std::optional<FormKey> StartMouseReport(KeyDecoder& decoder) {
  decoder.stage = KeyDecoder::Stage::MouseReport;
  decoder.reportLeft = kMouseReportCodes;
  return std::nullopt;
}

// ECMA-48: a control sequence is CSI, parameter bytes 0x30-0x3F,
// intermediate bytes 0x20-0x2F and one final byte 0x40-0x7E.
// Anything else ends it too, cut short. A bare ESC [ M is no final byte
// but the start of a mouse report, whose codes may be any bytes.
std::optional<FormKey> FeedCsi(KeyDecoder& decoder, char32_t code) {
  if (code == U'M' && decoder.csiLength == 0) return StartMouseReport(decoder);
  if (code >= 0x20 && code <= 0x3F) {
    ++decoder.csiLength;
    return std::nullopt;
  }
  return Finish(decoder, FormKey::Other);
}

// The button and the two coordinates, whatever ncurses made of them.
std::optional<FormKey> FeedMouseReport(KeyDecoder& decoder) {
  if (--decoder.reportLeft > 0) return std::nullopt;
  return Finish(decoder, FormKey::Other);
}

std::optional<FormKey> FeedAfterEscape(KeyDecoder& decoder, char32_t code) {
  switch (code) {
    case U'[':
      decoder.stage = KeyDecoder::Stage::Csi;
      return std::nullopt;
    case U'O':
      decoder.stage = KeyDecoder::Stage::Ss3;
      return std::nullopt;
    case kEscape:
      decoder.meta = true;
      return std::nullopt;
    default:  // Alt and a character
      return Finish(decoder, FormKey::Other);
  }
}

}  // namespace

FormKey FormKeyOf(KeyInput input) {
  switch (input.kind) {
    case KeyInput::Kind::Character:
      return CharacterKey(input.character);
    case KeyInput::Kind::EnterKey:
      return FormKey::Enter;
    case KeyInput::Kind::BackTabKey:
      return FormKey::BackTab;
    default:
      return FormKey::Other;
  }
}

std::optional<FormKey> FeedKey(KeyDecoder& decoder, KeyInput input) {
  bool character = input.kind == KeyInput::Kind::Character;
  if (decoder.stage == KeyDecoder::Stage::Idle) {
    if (character && input.character == kEscape) {
      decoder.stage = KeyDecoder::Stage::Escape;
      return std::nullopt;
    }
    if (input.kind == KeyInput::Kind::MouseKey)
      return StartMouseReport(decoder);
    return FormKeyOf(input);
  }
  if (decoder.stage == KeyDecoder::Stage::MouseReport)
    return FeedMouseReport(decoder);
  // A function key inside a sequence (Alt and an arrow, say) ends it.
  if (!character) return Finish(decoder, FormKey::Other);
  switch (decoder.stage) {
    case KeyDecoder::Stage::Escape:
      return FeedAfterEscape(decoder, input.character);
    case KeyDecoder::Stage::Csi:
      return FeedCsi(decoder, input.character);
    default:  // SS3 and its one final byte
      return Finish(decoder, FormKey::Other);
  }
}

bool InSequence(const KeyDecoder& decoder) {
  return decoder.stage != KeyDecoder::Stage::Idle;
}

FormKey EndOfKey(KeyDecoder& decoder) {
  bool lone = decoder.stage == KeyDecoder::Stage::Escape && !decoder.meta;
  return Finish(decoder, lone ? FormKey::Escape : FormKey::Other);
}

}  // namespace cmd
