/*
 * Checks the names and the byte format under which program binaries are kept on disk. A 64-bit key
 * stands in both the file name and the header, and the name checks tell one program's files from
 * another's by that pattern. What is encoded must decode unchanged, and a good file damaged in one
 * place must be refused with the matching reason.
 */
#include "engine/render/gl/ProgramBinaryFile.h"

#include <gtest/gtest.h>

#include <set>

namespace engine::gl {
namespace {

TEST(ProgramKeyTest, EveryPartOfTheKeyChangesIt) {
  struct Parts {
    const char* driver;
    const char* vertex;
    const char* fragment;
  };
  // The first is the reference; each other differs from it in one way only.
  const Parts cases[] = {
      {"Mesa\nllvmpipe\n4.5 (Mesa 22.3.6)", "void main() {}", "out vec4 c; void main() {}"},
      {"Mesa\nllvmpipe\n4.5 (Mesa 22.3.7)", "void main() {}", "out vec4 c; void main() {}"},
      {"Mesa\nllvmpipe\n4.5 (Mesa 22.3.6)", "void main() { }", "out vec4 c; void main() {}"},
      {"Mesa\nllvmpipe\n4.5 (Mesa 22.3.6)", "void main() {}", "out vec4 d; void main() {}"},
      // The same text split differently between the stages.
      {"Mesa\nllvmpipe\n4.5 (Mesa 22.3.6)", "void main() {}out vec4 c;", " void main() {}"},
      {"", "", ""},
  };
  // The set drops duplicates, so two cases with the same key would leave five entries instead of
  // six.
  std::set<std::uint64_t> keys;
  for (const Parts& p : cases) keys.insert(ProgramKey(p.driver, p.vertex, p.fragment));
  EXPECT_EQ(keys.size(), std::size(cases));
  // The std::string holds the same driver text at another address: the key must come from the
  // characters, not the pointer.
  EXPECT_EQ(ProgramKey(cases[0].driver, cases[0].vertex, cases[0].fragment),
            ProgramKey(std::string(cases[0].driver), cases[0].vertex, cases[0].fragment));
}

TEST(ProgramFileNameTest, KeepsOnlyLettersAndDigitsOfTheName) {
  struct Case {
    const char* name;
    std::uint64_t key;
    const char* expected;
  };
  // The key is written as 16 hex digits, so 0xabc becomes 0000000000000abc. The name keeps ASCII
  // letters and digits only and is cut at 32 characters: the long one has 35 letters and loses its
  // last three. A name with nothing left becomes "program".
  const Case cases[] = {
      {"mesh", 0x2ccd729b87c27457ULL, "mesh-2ccd729b87c27457.bin"},
      {"radial blur", 0x1ULL, "radialblur-0000000000000001.bin"},
      {"../../etc/passwd", 0xffffffffffffffffULL, "etcpasswd-ffffffffffffffff.bin"},
      {"/abs\\path:C*?", 0xabcULL, "abspathC-0000000000000abc.bin"},
      {"", 0x10ULL, "program-0000000000000010.bin"},
      {"...", 0x10ULL, "program-0000000000000010.bin"},
      {"W\xc3\xa4sser2", 0x20ULL, "Wsser2-0000000000000020.bin"},
      {"a-very-long-program-name-that-goes-on-and-on", 0x0ULL,
       "averylongprogramnamethatgoesonan-0000000000000000.bin"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFileName(c.name, c.key), c.expected) << c.name;
}

TEST(IsSupersededProgramFileTest, OnlyTheSameProgramUnderAnotherKey) {
  struct Case {
    const char* candidate;
    bool superseded;
  };
  const char* kept = "mesh-2ccd729b87c27457.bin";
  // A candidate counts only with the kept file's exact name before the dash, 16 hex digits after
  // it, .bin at the very end and a different key. A looser match would take in other programs'
  // files or one still being written.
  const Case cases[] = {
      {"mesh-0000000000000001.bin", true},
      {"mesh-2ccd729b87c27457.bin", false},        // the kept file itself
      {"meshes-0000000000000001.bin", false},      // another program
      {"mes-0000000000000001.bin", false},         // another program
      {"water-0000000000000001.bin", false},       // another program
      {"mesh-000000000000001.bin", false},         // not a key
      {"mesh-000000000000000g.bin", false},        // not a key
      {"mesh-0000000000000001.bin.tmp42", false},  // being written
      {"mesh-0000000000000001.png", false},
      {"mesh_0000000000000001.bin", false},
      {"notes.txt", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSupersededProgramFile(c.candidate, kept), c.superseded) << c.candidate;
}

TEST(IsFileOfProgramTest, TheNamedProgramUnderAnyKey) {
  struct Case {
    const char* file;
    bool ofProgram;
  };
  const Case cases[] = {
      {"uisplash-0000000000000001.bin", true},
      {"uisplash-2ccd729b87c27457.bin", true},
      {"ui-0000000000000001.bin", false},              // another program
      {"uisplashes-0000000000000001.bin", false},      // another program
      {"uisplash-000000000000001.bin", false},         // not a key
      {"uisplash-0000000000000001.bin.tmp42", false},  // being written
      {"uisplash", false},
      {"", false},
  };
  // The program's name is passed with its space and must match files under its cleaned form,
  // uisplash.
  for (const Case& c : cases)
    EXPECT_EQ(IsFileOfProgram(c.file, "ui splash"), c.ofProgram) << c.file;
}

ProgramBinary Sample() {
  ProgramBinary binary;
  binary.key = 0x0123456789abcdefULL;
  binary.format = 0x8fff;
  // The cast wraps at 256: i = 37 gives 259, stored as 3. Since 7 is odd, the first 256 bytes all
  // differ, so the payload holds every byte value.
  for (int i = 0; i < 300; ++i) binary.bytes.push_back(static_cast<std::uint8_t>(i * 7));
  return binary;
}

TEST(ProgramBinaryFileTest, DecodesWhatItEncodes) {
  // The second binary has no payload: its file is a bare header, which must still decode and not
  // count as cut short.
  for (const ProgramBinary& binary :
       {Sample(), ProgramBinary{.key = 0, .format = 1, .bytes = {}}}) {
    const DecodedProgramBinary decoded = DecodeProgramBinary(EncodeProgramBinary(binary));
    ASSERT_TRUE(decoded.binary.has_value()) << decoded.problem;
    EXPECT_EQ(decoded.binary->key, binary.key);
    EXPECT_EQ(decoded.binary->format, binary.format);
    EXPECT_EQ(decoded.binary->bytes, binary.bytes);
  }
}

TEST(ProgramBinaryFileTest, RefusesDamagedFilesWithAReason) {
  const std::vector<std::uint8_t> good = EncodeProgramBinary(Sample());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* problem;
  };
  // Flipping one bit makes the byte differ whatever it held, while the file's length stays right.
  auto changed = [&good](std::size_t at) {
    std::vector<std::uint8_t> file = good;
    file[at] ^= 0x40;
    return file;
  };
  // The offsets follow the header: magic at 0, layout at 4, format at 8, key at 16, checksum at
  // 24. They must move with it if the layout changes. The format and key cases show that the
  // checksum covers those header fields as well as the payload.
  const Case cases[] = {
      {"empty", {}, "shorter than its header"},
      {"header cut short", {good.begin(), good.begin() + 31}, "shorter than its header"},
      {"other magic", changed(0), "not a program binary file"},
      {"other layout", changed(4), "written in another layout"},
      {"payload cut short", {good.begin(), good.end() - 1}, "its length does not match its header"},
      {"bytes appended",
       [&good] {
         std::vector<std::uint8_t> file = good;
         file.push_back(0);
         return file;
       }(),
       "its length does not match its header"},
      {"format changed", changed(8), "its checksum does not match"},
      {"payload byte changed", changed(good.size() - 5), "its checksum does not match"},
      {"key changed", changed(16), "its checksum does not match"},
      {"checksum changed", changed(24), "its checksum does not match"},
  };
  for (const Case& c : cases) {
    const DecodedProgramBinary decoded = DecodeProgramBinary(c.file);
    EXPECT_FALSE(decoded.binary.has_value()) << c.name;
    EXPECT_EQ(decoded.problem, c.problem) << c.name;
  }
}

}  // namespace
}  // namespace engine::gl
