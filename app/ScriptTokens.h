#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One word of a scenario script line; a quoted word is a text even when it looks like a number.
struct ScriptToken {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  std::vector<ScriptToken> tokens;
  std::string error;  // empty when the line could be split
};

// Splits a line into words at white space. Double quotes enclose a text that may hold spaces,
// with \" and \\ as escapes; '#' outside quotes starts a comment.
ScriptLine SplitScriptLine(std::string_view line);

// Readers of single words; false when the word is not of that form.
bool ReadInt(std::string_view word, int& out);
bool ReadNumber(std::string_view word, double& out);
bool ReadBool(std::string_view word, bool& out);

// The word as it would be written in a script: quoted (with escapes) when it is a text.
std::string Quote(std::string_view text);

}  // namespace app
