#include "utils/reader/get_struct_fields.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "utils/failure.h"
#include "utils/reader/embedded_fields.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_copy.h"
#include "utils/reader/models_file_failure.h"
#include "utils/reader/type_declarations.h"
#include "utils/shown_name.h"

namespace utils {
namespace {

constexpr std::string_view kGormModel = "gorm.Model";

// gorm.Model as its package declares it.
constexpr std::string_view kGormModelSource =
    "type Model struct {\n"
    "\tID        uint\n"
    "\tCreatedAt time.Time\n"
    "\tUpdatedAt time.Time\n"
    "\tDeletedAt gorm.DeletedAt\n"
    "}\n";

const StructBlock& GormModelBlock();

// Most blocks are short; a reading of a long one doubles its reads.
constexpr size_t kFirstBlockRead = 4096;
// A declaration read again comes out of the window: a copy, not a read(2).
constexpr size_t kFirstWindowRead = 256;
// `type A B` and `type B A` stand for no struct.
constexpr int kMaxNamedHops = 64;
// A generic struct that embeds an instance of itself with other arguments
// (`P[T]` embedding `P[[]T]`), which Go refuses as a recursive type, would
// make instances without end: past these bounds an instance stands for
// nothing.
constexpr size_t kMaxInstances = 256;
constexpr size_t kMaxArgumentBytes = 1024;

bool IsNameByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || c == '_' || (c >= '0' && c <= '9') ||
         (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `text` with each identifier that names one of `params` replaced by the
// argument at its place; quoted text is left alone.
std::string Substitute(std::string_view text,
                       const std::vector<std::string>& params,
                       const std::vector<std::string>& args,
                       size_t limit = SIZE_MAX) {
  std::string out;
  char quote = 0;
  for (size_t at = 0; at < text.size() && out.size() <= limit;) {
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
  instance.taken = false;  // the generic block may be the model's
  for (entities::Field& field : instance.fields)
    field.Type = Substitute(field.Type, params, args);
  for (EmbeddedType& embedded : instance.embedded)
    for (std::string& arg : embedded.type.args)
      arg = Substitute(arg, params, args);
  return instance;
}

size_t ArgumentBytes(const TypeName& type) {
  size_t bytes = 0;
  for (const std::string& arg : type.args) bytes += 1 + arg.size();
  return bytes;
}

std::string KeyOf(const TypeName& type) {
  std::string key = type.name;
  for (const std::string& arg : type.args) key += "\n" + arg;
  return key;
}

// Where the declarations are: as the listing saw them, or found by a
// reading forward from the start, as far as the declarations asked for.
class Places {
 public:
  Places(ModelsBytes& bytes, const DeclarationIndex* listed)
      : bytes_(bytes), listed_(listed) {}

  // The place of the first struct listed as `name`.
  std::optional<uint64_t> Model(std::string_view name) {
    return Find(name, true);
  }
  // The place of the first declaration a struct may embed that declares `name`.
  std::optional<uint64_t> Identifier(std::string_view name) {
    return Find(name, false);
  }

 private:
  std::optional<uint64_t> Find(std::string_view name, bool listedName) {
    const FirstPlaces& places =
        listed_ != nullptr
            ? (listedName ? listed_->byListedName : listed_->byIdentifier)
            : (listedName ? passedModels_ : passedIdentifiers_);
    if (std::optional<uint64_t> found = places.Find(name)) return found;
    if (listed_ != nullptr) return std::nullopt;
    if (!forward_) forward_.emplace(bytes_);
    while (!forwardEnded_) {
      std::optional<TypeSpec> spec = forward_->declarations.Next(nullptr);
      FailIfReadingFailed(forward_->lines);
      if (!spec) {
        forwardEnded_ = true;
        break;
      }
      bool struct_ = spec->kind == TypeSpec::Kind::kStruct;
      if (struct_)
        passedModels_.Add(
            forward_->names.emplace_back(std::move(spec->listedName)),
            spec->offset);
      // As the listing indexes them: a declaration without a name is not.
      if ((struct_ || spec->kind == TypeSpec::Kind::kNamed) &&
          !spec->name.empty())
        passedIdentifiers_.Add(
            forward_->names.emplace_back(std::move(spec->name)), spec->offset);
      if (std::optional<uint64_t> found =
              (listedName ? passedModels_ : passedIdentifiers_).Find(name))
        return found;
    }
    return std::nullopt;
  }

  struct Forwarding {
    explicit Forwarding(ModelsBytes& bytes)
        : source(bytes.FromStart()),
          lines(source, kFirstBlockRead),
          tokens(lines),
          declarations(tokens) {}
    ByteSource source;
    LineReader lines;
    TokenStream tokens;
    DeclarationReader declarations;
    std::deque<std::string> names;  // those the tables below view
  };

  ModelsBytes& bytes_;
  const DeclarationIndex* listed_;
  std::optional<Forwarding> forward_;
  bool forwardEnded_ = false;
  FirstPlaces passedModels_, passedIdentifiers_;
};

// One model's scan: each declaration it needs read once, at its place.
class Scan {
 public:
  Scan(ModelsBytes& bytes, const DeclarationIndex* listed)
      : bytes_(bytes), places_(bytes, listed) {}

  // The model's block; nullptr when no struct is listed under `name` or the
  // declaration at its place is another. Asked for first, before any
  // other declaration is read.
  StructBlock* Model(std::string_view name) {
    std::optional<uint64_t> place = places_.Model(name);
    if (!place) return nullptr;
    TypeSpec spec = ReadAt(*place);
    if (spec.offset != *place || spec.kind != TypeSpec::Kind::kStruct ||
        spec.listedName != name)
      return nullptr;
    return Keep(*place, std::move(spec)).block;
  }

  // The block that `type` stands for.
  StructBlock* Resolve(const TypeName& type, int hops = 0) {
    if (type.name.empty() || ArgumentBytes(type) > kMaxArgumentBytes)
      return nullptr;
    if (type.name == kGormModel && type.args.empty()) {
      // The scan's own copy: the expansion moves the fields out.
      if (!gormModel_) gormModel_ = GormModelBlock();
      return &*gormModel_;
    }
    if (type.name.find('.') != std::string::npos || hops > kMaxNamedHops)
      return nullptr;
    std::optional<uint64_t> place = places_.Identifier(type.name);
    Kept kept = place ? At(*place) : Kept{};
    if (kept.name == nullptr || *kept.name != type.name) return nullptr;
    if (kept.whole == nullptr) return type.args.empty() ? kept.block : nullptr;
    const TypeSpec& spec = *kept.whole;
    if (spec.params.size() != type.args.size()) return nullptr;
    if (spec.kind == TypeSpec::Kind::kNamed) {
      TypeName target = spec.target;
      for (std::string& arg : target.args)
        arg = Substitute(arg, spec.params, type.args, kMaxArgumentBytes);
      return Resolve(target, hops + 1);
    }
    if (spec.kind != TypeSpec::Kind::kStruct) return nullptr;
    std::string key = std::to_string(spec.offset) + KeyOf(type);
    if (auto found = instances_.find(key); found != instances_.end())
      return found->second.get();
    if (instances_.size() >= kMaxInstances) return nullptr;
    auto& instance = instances_[key];
    instance = std::make_unique<StructBlock>(
        Instantiate(spec.block, spec.params, type.args));
    return instance.get();
  }

 private:
  // What the scan keeps of a struct without type parameters, which a chain
  // has thousands of: its block and identifier alone.
  struct PlainStruct {
    StructBlock block;
    std::string name;
  };
  // A declaration kept: a plain struct (`whole` nullptr) or any other.
  struct Kept {
    const std::string* name = nullptr;  // nullptr: none at the place
    StructBlock* block = nullptr;
    const TypeSpec* whole = nullptr;
  };

  // The declaration at `offset`, read there with its fields.
  TypeSpec ReadAt(uint64_t offset) {
    source_.emplace(bytes_.At(offset));
    if (!lines_)
      lines_.emplace(*source_, kFirstWindowRead);
    else
      lines_->Restart(*source_, kFirstWindowRead);
    TokenStream tokens(*lines_);
    TypeSpec spec = ParseTypeSpecWithFields(tokens);
    FailIfReadingFailed(*lines_);
    return spec;
  }

  Kept Keep(uint64_t offset, TypeSpec spec) {
    if (spec.kind == TypeSpec::Kind::kStruct && spec.params.empty()) {
      read_.Add(offset, static_cast<uint32_t>(plain_.size() << 1));
      PlainStruct& plain = plain_.emplace_back(
          PlainStruct{std::move(spec.block), std::move(spec.name)});
      return {&plain.name, &plain.block, nullptr};
    }
    read_.Add(offset, static_cast<uint32_t>(whole_.size() << 1 | 1));
    TypeSpec& whole =
        *whole_.emplace_back(std::make_unique<TypeSpec>(std::move(spec)));
    return {&whole.name, &whole.block, &whole};
  }

  // The declaration whose identifier begins at `offset`, read once; none
  // when the file changed under the scan and none begins there.
  Kept At(uint64_t offset) {
    if (std::optional<uint32_t> known = read_.Find(offset)) {
      if (*known == kNone) return {};
      if (*known & 1) {
        TypeSpec& whole = *whole_[*known >> 1];
        return {&whole.name, &whole.block, &whole};
      }
      PlainStruct& plain = plain_[*known >> 1];
      return {&plain.name, &plain.block, nullptr};
    }
    TypeSpec spec = ReadAt(offset);
    if (spec.offset != offset || spec.kind == TypeSpec::Kind::kInvalid) {
      read_.Add(offset, kNone);
      return {};
    }
    return Keep(offset, std::move(spec));
  }

  static constexpr uint32_t kNone = UINT32_MAX;

  ModelsBytes& bytes_;
  Places places_;
  // Of the place read last; one buffer for all, as a chain reads thousands.
  std::optional<ByteSource> source_;
  std::optional<LineReader> lines_;
  // The declarations read, which stay where they are as more are added,
  // and for each place read its index in plain_ (even) or whole_ (odd),
  // shifted left by one, or kNone.
  std::deque<PlainStruct> plain_;
  std::vector<std::unique_ptr<TypeSpec>> whole_;  // few: most are plain
  PlaceNumbers read_;
  std::unordered_map<std::string, std::unique_ptr<StructBlock>> instances_;
  std::optional<StructBlock> gormModel_;
};

std::vector<entities::Field> Expand(StructBlock& model, Scan& scan) {
  return ExpandEmbedded(
      model, [&](const TypeName& type) { return scan.Resolve(type); });
}

const StructBlock& GormModelBlock() {
  static const StructBlock block = [] {
    ModelsBytes bytes = ModelsBytes::OfText(kGormModelSource, "gorm.Model");
    Scan scan(bytes, nullptr);
    return *scan.Model("Model");
  }();
  return block;
}

}  // namespace

std::vector<entities::Field> ScanModel(ModelsBytes& bytes,
                                       std::string_view structName,
                                       const DeclarationIndex* listed) {
  if (listed != nullptr) {
    Scan scan(bytes, listed);
    if (StructBlock* model = scan.Model(structName))
      return Expand(*model, scan);
    // Not where the listing saw it: the file is not what it read after all.
  }
  Scan scan(bytes, nullptr);
  StructBlock* model = scan.Model(structName);
  // Listed, so it was there: the file changed while the form was shown.
  if (!model) Fatal("Failed to find struct: " + ShownName(structName));
  return Expand(*model, scan);
}

std::vector<entities::Field> GetStructFields(ModelsFile& models,
                                             std::string_view structName) {
  ModelsToScan scanned =
      ReopenModelsToScan(models.path, models.copy, models.identity);
  if (!scanned.file) Fatal("Failed to open file: " + scanned.failure);
  if (scanned.asListed && !models.index)
    models.index = IndexDeclarations(models.listing);
  ModelsBytes bytes = ModelsBytes::OfFile(*scanned.file, scanned.size);
  return ScanModel(bytes, structName,
                   scanned.asListed ? &*models.index : nullptr);
}

}  // namespace utils
