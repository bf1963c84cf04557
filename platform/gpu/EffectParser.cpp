/*
 * Turns effect-file text into an EffectDescription by recursive descent with one token of
 * lookahead. The Lexer cuts the text into tokens that point into it, and the Parser's methods each
 * start on the first token of their construct and leave token_ on the one after it. A syntax error
 * stops the parse with a message in error_, while a state, value or shader that cannot be resolved
 * only marks its technique invalid, and parsing goes on. Textures resolve to indexes into the list
 * read so far, so a declaration must come before its use.
 */
#include <cctype>
#include <charconv>

#include "platform/gpu/EffectDescription.h"
#include "platform/gpu/EffectStates.h"
#include "platform/gpu/GpuTypes.h"

namespace gpu {
namespace {

// Bounds that keep a hostile file from growing the description without limit.
constexpr std::size_t kMaxTextures = 16;
constexpr std::size_t kMaxTechniques = 64;
constexpr std::size_t kMaxPasses = 16;
constexpr std::size_t kMaxAssignments = 128;

// The text points into the parsed source and lives no longer than it; names that outlast the parse
// are copied into strings.
struct Token {
  enum Kind { End, Name, Number, Symbol } kind = End;
  std::string_view text;
  int line = 1;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // False on a character no token starts with, or an unclosed comment.
  bool Next(Token* token) {
    if (!SkipSpaceAndComments()) return false;
    token->line = line_;
    if (pos_ >= text_.size()) {
      token->kind = Token::End;
      token->text = {};
      return true;
    }
    const std::size_t start = pos_;
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (std::isalpha(c) || c == '_') {
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
      token->kind = Token::Name;
    } else if (std::isdigit(c)) {
      while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      // Letters are taken too, so 0x1F stays one token; 12abc is also one token, and ParseNumber
      // rejects it.
      token->kind = Token::Number;
    } else if (std::string_view("{}[]=;<>(),").find(static_cast<char>(c)) != std::string_view::npos) {
      ++pos_;
      token->kind = Token::Symbol;
    } else {
      return false;
    }
    token->text = text_.substr(start, pos_ - start);
    return true;
  }

  int Line() const { return line_; }

 private:
  bool SkipSpaceAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.substr(pos_, 2) == "/*") {
        // The search starts past the two opening characters, so their star cannot also serve as
        // the start of the closing pair.
        const std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) return false;
        // Newlines inside the comment are counted so that later messages name the right line.
        for (std::size_t i = pos_; i < end; ++i) line_ += text_[i] == '\n';
        pos_ = end + 2;
      } else {
        return true;
      }
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Reads decimal, or hex after 0x, and succeeds only if every character is used and the value fits
// 32 bits: 0xFF gives 255, while 12ab and 4294967296 fail. A bare 0x keeps base 10 and fails at
// the x. from_chars knows no prefix, hence its removal.
bool ParseNumber(std::string_view text, std::uint32_t* value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

class Parser {
 public:
  Parser(std::string_view text, EffectDescription* effect, std::string* error)
      : lexer_(text), effect_(effect), error_(error) {}

  bool Run() {
    if (!Advance()) return false;
    while (token_.kind != Token::End) {
      if (IsName("texture")) {
        if (!ParseTexture()) return false;
      } else if (IsName("technique")) {
        if (!ParseTechnique()) return false;
      } else {
        return Fail("expected \"texture\" or \"technique\"");
      }
    }
    return true;
  }

 private:
  bool Fail(const char* what) {
    *error_ = "line " + std::to_string(token_.line) + ": " + what;
    return false;
  }
  // Takes the line from the lexer, because token_ may still hold the previous token's line when an
  // unclosed comment stops the read.
  bool Advance() {
    if (!lexer_.Next(&token_)) {
      *error_ = "line " + std::to_string(lexer_.Line()) + ": unreadable text";
      return false;
    }
    return true;
  }
  // Only the token is lowered, so word must be given in lower case.
  bool IsName(const char* word) const {
    if (token_.kind != Token::Name) return false;
    const std::string_view w(word);
    if (w.size() != token_.text.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(token_.text[i])) != w[i]) return false;
    }
    return true;
  }
  bool IsSymbol(char c) const { return token_.kind == Token::Symbol && token_.text[0] == c; }
  bool Expect(char c) {
    if (!IsSymbol(c)) {
      const char message[] = {'e', 'x', 'p', 'e', 'c', 't', 'e', 'd', ' ', '"', c, '"', '\0'};
      return Fail(message);
    }
    return Advance();
  }

  bool ParseTexture() {
    if (!Advance()) return false;
    if (token_.kind != Token::Name) return Fail("expected a texture name");
    if (effect_->textures.size() >= kMaxTextures) return Fail("too many textures");
    effect_->textures.emplace_back(token_.text);
    return Advance() && Expect(';');
  }

  bool ParseTechnique() {
    if (!Advance()) return false;
    if (effect_->techniques.size() >= kMaxTechniques) return Fail("too many techniques");
    // The reference stays good because nothing else is added to techniques until this one is
    // finished.
    EffectTechnique& technique = effect_->techniques.emplace_back();
    if (token_.kind == Token::Name) {
      technique.name = token_.text;
      if (!Advance()) return false;
    }
    if (!Expect('{')) return false;
    while (!IsSymbol('}')) {
      if (!IsName("pass")) return Fail("expected \"pass\"");
      if (technique.passes.size() >= kMaxPasses) return Fail("too many passes");
      if (!ParsePass(&technique)) return false;
    }
    return Advance();
  }

  bool ParsePass(EffectTechnique* technique) {
    if (!Advance()) return false;
    // A pass name is read and dropped.
    if (token_.kind == Token::Name && !Advance()) return false;
    if (!Expect('{')) return false;
    EffectPass& pass = technique->passes.emplace_back();
    while (!IsSymbol('}')) {
      if (pass.assignments.size() >= kMaxAssignments) return Fail("too many assignments");
      if (!ParseAssignment(technique, &pass)) return false;
    }
    return Advance();
  }

  // State[index] = value; An unknown state, value or shader leaves the technique invalid but readable.
  bool ParseAssignment(EffectTechnique* technique, EffectPass* pass) {
    if (token_.kind != Token::Name) return Fail("expected a state name");
    const std::string_view name = token_.text;
    // Tested before Advance, which overwrites token_; name is a view of the source text and
    // survives it.
    const bool shader = IsName("vertexshader") || IsName("pixelshader");
    if (!Advance()) return false;
    std::uint32_t index = 0;
    if (IsSymbol('[')) {
      if (!Advance()) return false;
      if (token_.kind != Token::Number || !ParseNumber(token_.text, &index)) return Fail("expected an index");
      if (!Advance() || !Expect(']')) return false;
    }
    if (!Expect('=')) return false;
    // The value runs to the ';' (a shader's "compile vs_2_0 main()" included).
    std::vector<Token> value;
    while (!IsSymbol(';')) {
      if (token_.kind == Token::End || IsSymbol('{') || IsSymbol('}')) return Fail("expected \";\"");
      // Eight tokens are enough, since Resolve accepts only one or three: a longer value still has
      // the wrong length after the cut.
      if (value.size() < 8) value.push_back(token_);
      if (!Advance()) return false;
    }
    if (!Advance()) return false;
    const auto info = FindState(name);
    EffectAssignment assignment;
    if (shader || !info || index >= kStageCount || !Resolve(*info, value, &assignment)) {
      // The statement is already consumed up to its semicolon, so returning true resumes at the
      // next one; the assignment itself is not stored.
      technique->valid = false;
      return true;
    }
    assignment.index = static_cast<std::uint8_t>(index);
    pass->assignments.push_back(assignment);
    return true;
  }

  bool Resolve(const StateInfo& info, const std::vector<Token>& value, EffectAssignment* out) const {
    out->target = info.target;
    out->state = info.state;
    if (info.target == EffectAssignment::Target::Texture) {
      if (value.size() != 3 || value[0].text != "<" || value[1].kind != Token::Name || value[2].text != ">") return false;
      // Compared with case, unlike state names; of two textures with one name the first is taken.
      for (std::size_t i = 0; i < effect_->textures.size(); ++i) {
        if (effect_->textures[i] == value[1].text) {
          out->value = static_cast<std::uint32_t>(i);
          return true;
        }
      }
      return false;
    }
    if (value.size() != 1) return false;
    if (value[0].kind == Token::Number) {
      // A bare number suits only Number and Bool states, so SrcBlend = 5 invalidates the
      // technique.
      return (info.kind == ValueKind::Number || info.kind == ValueKind::Bool) && ParseNumber(value[0].text, &out->value);
    }
    const auto named = FindValue(info.kind, value[0].text);
    if (!named) return false;
    out->value = *named;
    return true;
  }

  Lexer lexer_;
  Token token_;
  EffectDescription* effect_;
  std::string* error_;
};

}  // namespace

// Clears effect first; after a failure it holds whatever was read before the error, so use it only
// when this returns true.
bool ParseEffect(std::string_view text, EffectDescription* effect, std::string* error) {
  *effect = {};
  return Parser(text, effect, error).Run();
}

}  // namespace gpu
