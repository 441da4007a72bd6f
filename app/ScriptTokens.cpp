/*
 * Splits script lines into words and reads single words as values. SplitScriptLine walks the line
 * once, sharing its position with ReadQuoted, which moves it past a quoted text. The first error
 * ends the split but leaves the earlier tokens in the result, so callers must check the error
 * before using them.
 */
#include "app/ScriptTokens.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"

namespace app {
namespace {

// The cast matters because std::isspace is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& text, std::string& error) {
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (pos + 1 >= line.size() || (line[pos + 1] != '"' && line[pos + 1] != '\\')) {
        error = R"(unknown escape in a text (only \" and \\))";
        return false;
      }
      // Steps onto the escaped character so that it is appended below without being taken for the
      // closing quote.
      ++pos;
    }
    text += line[pos];
  }
  error = "a text is missing its closing quote";
  return false;
}

}  // namespace

ScriptLine SplitScriptLine(std::string_view line) {
  ScriptLine result;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (IsSpace(line[pos])) {
      ++pos;
      continue;
    }
    if (line[pos] == '#') break;
    ScriptToken token;
    if (line[pos] == '"') {
      token.quoted = true;
      if (!ReadQuoted(line, pos, token.text, result.error)) return result;
      // `"a"b` is refused, while `"a"#note` is a text followed by a comment.
      if (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '#') {
        result.error = "a text must be followed by a space";
        return result;
      }
    } else {
      while (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '#') {
        if (line[pos] == '"') {
          result.error = "a quote inside a word";
          return result;
        }
        token.text += line[pos++];
      }
    }
    result.tokens.push_back(std::move(token));
  }
  return result;
}

bool ReadInt(std::string_view word, int& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be consumed: "12x" fails although `out` already holds 12, so use `out`
  // only on true.
  return !word.empty() && ec == std::errc() && ptr == end;
}

bool ReadNumber(std::string_view word, double& out) {
  return engine::ReadDouble(word, out) && std::isfinite(out);
}

bool ReadBool(std::string_view word, bool& out) {
  if (word != "true" && word != "false") return false;
  out = word == "true";
  return true;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace app
