#include "utils/reader/get_struct_fields.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "utils/failure.h"
#include "utils/reader/embedded_fields.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_file_failure.h"
#include "utils/reader/read_window.h"
#include "utils/reader/type_declarations.h"
#include "utils/shown_name.h"

namespace utils {
namespace {

constexpr std::string_view kGormModel = "gorm.Model";

const StructBlock& GormModelBlock() {
  static const StructBlock block = [] {
    StructBlock fields;
    for (auto [name, type] : {std::pair{"ID", "uint"},
                              {"CreatedAt", "time.Time"},
                              {"UpdatedAt", "time.Time"},
                              {"DeletedAt", "gorm.DeletedAt"}})
      fields.lines.push_back({{{name, type, {}}}, {}, {}});
    return fields;
  }();
  return block;
}

// Most blocks are short; a reading of a long one doubles its reads.
constexpr size_t kFirstBlockRead = 4096;
// A spec read again comes out of the window: a copy, not a read(2).
constexpr size_t kFirstWindowRead = 256;
// `type A B` and `type B A` stand for no struct.
constexpr int kMaxNamedHops = 64;

bool IsNameByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || c == '_' || (c >= '0' && c <= '9') ||
         (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `text` with each identifier that names one of `params` replaced by the
// argument at its place; quoted text is left alone.
std::string Substitute(std::string_view text,
                       const std::vector<std::string>& params,
                       const std::vector<std::string>& args) {
  std::string out;
  char quote = 0;
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (quote != 0 || c == '"' || c == '`') {
      if (quote == 0)
        quote = c;
      else if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"' && at + 1 < text.size())
        out += text[at++];
      out += text[at++];
      continue;
    }
    if (!IsNameByte(c)) {
      out += text[at++];
      continue;
    }
    size_t end = at;
    while (end < text.size() && IsNameByte(text[end])) ++end;
    std::string_view word = text.substr(at, end - at);
    size_t param = 0;
    while (param < params.size() && params[param] != word) ++param;
    out += param < params.size() ? std::string_view(args[param]) : word;
    at = end;
  }
  return out;
}

StructBlock Instantiate(const StructBlock& block,
                        const std::vector<std::string>& params,
                        const std::vector<std::string>& args) {
  StructBlock instance = block;
  for (SplitField& line : instance.lines) {
    for (entities::Field& field : line.fields)
      field.Type = Substitute(field.Type, params, args);
    if (line.embedded)
      for (std::string& arg : line.embedded->type.args)
        arg = Substitute(arg, params, args);
  }
  return instance;
}

// Whether a struct may embed the type `spec` declares, as the listing
// indexes them.
bool Embeddable(const TypeSpec& spec) {
  return spec.kind == TypeSpec::Kind::kStruct ||
         spec.kind == TypeSpec::Kind::kNamed;
}

std::string KeyOf(const TypeName& type) {
  std::string key = type.name;
  for (const std::string& arg : type.args) key += "\n" + arg;
  return key;
}

// One model's scan: the specs it needs, each read once, at its place or on
// the way of a reading forward from the file's start.
class Scan {
 public:
  // Without `listed`, reads `file` forward from its position.
  Scan(const OpenFile& file, const DeclarationIndex* listed)
      : file_(file), listed_(listed) {}

  // The model's block; nullptr when no struct is listed under `name` (with
  // `listed`: when the spec at its place is not that one).
  const StructBlock* Model(std::string_view name) {
    if (listed_ != nullptr) {
      auto found = listed_->byListedName.find(name);
      if (found == listed_->byListedName.end()) return nullptr;
      const TypeSpec* spec = At(found->second);
      if (spec == nullptr || spec->kind != TypeSpec::Kind::kStruct ||
          spec->listedName != name)
        return nullptr;
      return &spec->block;
    }
    const TypeSpec* spec = Forward([&](const TypeSpec& passed) {
      return passed.kind == TypeSpec::Kind::kStruct &&
             passed.listedName == name;
    });
    return spec != nullptr ? &spec->block : nullptr;
  }

  // The block that `type` stands for.
  const StructBlock* Resolve(const TypeName& type, int hops = 0) {
    if (type.name == kGormModel && type.args.empty()) return &GormModelBlock();
    if (type.name.find('.') != std::string::npos || hops > kMaxNamedHops)
      return nullptr;
    const TypeSpec* spec = ByIdentifier(type.name);
    if (spec == nullptr || spec->params.size() != type.args.size())
      return nullptr;
    if (spec->kind == TypeSpec::Kind::kNamed) {
      TypeName target = spec->target;
      for (std::string& arg : target.args)
        arg = Substitute(arg, spec->params, type.args);
      return Resolve(target, hops + 1);
    }
    if (spec->kind != TypeSpec::Kind::kStruct) return nullptr;
    if (type.args.empty()) return &spec->block;
    auto [found, added] =
        instances_.try_emplace(std::to_string(spec->offset) + KeyOf(type));
    if (added)
      found->second = std::make_unique<StructBlock>(
          Instantiate(spec->block, spec->params, type.args));
    return found->second.get();
  }

 private:
  // The first spec declaring `name` that a struct may embed.
  const TypeSpec* ByIdentifier(const std::string& name) {
    const FirstPlaces& places =
        listed_ != nullptr ? listed_->byIdentifier : passedIdentifiers_;
    auto found = places.find(name);
    if (found != places.end()) {
      const TypeSpec* spec = At(found->second);
      return spec != nullptr && spec->name == name ? spec : nullptr;
    }
    if (listed_ != nullptr) return nullptr;
    return Forward([&](const TypeSpec& passed) {
      return Embeddable(passed) && passed.name == name &&
             !passedIdentifiers_.contains(name);
    });
  }

  // The spec whose identifier begins at `offset`, read there with its
  // fields when it was not read so.
  const TypeSpec* At(uint64_t offset) {
    auto found = specs_.find(offset);
    if (found != specs_.end() &&
        (found->second->hasBlock ||
         found->second->kind != TypeSpec::Kind::kStruct))
      return found->second.get();
    if (!window_) window_.emplace(file_.fd);
    ByteSource source = ByteSource::InWindow(*window_, file_.path, offset);
    LineReader lines(source, kFirstWindowRead);
    TokenStream tokens(lines);
    TypeSpec spec = ParseTypeSpec(tokens, [](const TypeSpec&) { return true; });
    FailIfReadingFailed(lines);
    // Otherwise the file changed under the scan: the spec is not there.
    if (spec.offset != offset) return nullptr;
    auto& kept = specs_[offset];
    kept = std::make_unique<TypeSpec>(std::move(spec));
    return kept.get();
  }

  // Reads on to the first spec that `sought` takes, read with its fields,
  // noting the places of those passed; nullptr at the end of the file.
  template <typename Sought>
  const TypeSpec* Forward(const Sought& sought) {
    if (!forward_) forward_.emplace(file_);
    while (!forwardEnded_) {
      std::optional<TypeSpec> spec =
          forward_->declarations.Next([&](const TypeSpec& candidate) {
            return sought(candidate);
          });
      FailIfReadingFailed(forward_->lines);
      if (!spec) {
        forwardEnded_ = true;
        break;
      }
      bool wanted = sought(*spec);
      if (Embeddable(*spec))
        passedIdentifiers_.try_emplace(spec->name, spec->offset);
      uint64_t offset = spec->offset;
      if (!specs_.contains(offset))
        specs_[offset] = std::make_unique<TypeSpec>(std::move(*spec));
      if (wanted) return specs_[offset].get();
    }
    return nullptr;
  }

  struct Forwarding {
    explicit Forwarding(const OpenFile& file)
        : source(ByteSource::OfFile(file)),
          lines(source, kFirstBlockRead),
          tokens(lines),
          declarations(tokens) {}
    ByteSource source;
    LineReader lines;
    TokenStream tokens;
    DeclarationReader declarations;
  };

  const OpenFile& file_;
  const DeclarationIndex* listed_;
  std::optional<ReadWindow> window_;
  std::optional<Forwarding> forward_;
  bool forwardEnded_ = false;
  FirstPlaces passedIdentifiers_;  // by the forward reading
  std::unordered_map<uint64_t, std::unique_ptr<TypeSpec>> specs_;
  std::unordered_map<std::string, std::unique_ptr<StructBlock>> instances_;
};

std::vector<entities::Field> Expand(const StructBlock& model, Scan& scan) {
  return ExpandEmbedded(model, [&](const TypeName& type) {
    return scan.Resolve(type);
  });
}

}  // namespace

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName) {
  Scan scan(file, nullptr);
  const StructBlock* model = scan.Model(structName);
  // Listed, so it was there: the file changed while the form was shown.
  if (!model) Fatal("Failed to find struct: " + ShownName(structName));
  return Expand(*model, scan);
}

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName,
                                             const DeclarationIndex& listed) {
  {
    Scan scan(file, &listed);
    if (const StructBlock* model = scan.Model(structName))
      return Expand(*model, scan);
  }
  // Not where the listing saw it: the file is not what it read after all.
  if (lseek(file.fd, 0, SEEK_SET) != 0)
    FailReading(SystemErrorText("lseek", file.path, errno));
  return GetStructFields(file, structName);
}

}  // namespace utils
