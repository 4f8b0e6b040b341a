/*
 * Checks that preferences come back from disk bit for bit, and that a missing, a damaged and an
 * unreadable file lead to three different outcomes: defaults without a warning, the file renamed
 * aside, or saving switched off for the run. The usual path is to write through one store, save,
 * and load with a second store, so the values can only have come from the file. Load has to come
 * before Save even on a first start, because it gives the store its path; a store that was never
 * loaded lives in memory only. The tests at the end go through PlayerPrefs, which hands its calls
 * to the store last installed.
 */
#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/durable_file.h"
#include "platform/prefs/player_prefs.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int32_t, float, std::string>;

// Copies the bits unchanged, which allows values that are awkward to write as literals: 0x80000000
// gives negative zero, 0x7fc12345 a NaN with a payload.
float FloatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The way back from FloatFromBits. Comparing bits is needed because == calls a NaN unequal to
// itself and negative zero equal to zero.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed when the statement ends and a Load right
// after it sees all the bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted because a directory is listed in no set order. Comparing the whole list also catches
// files that should not be there, such as a leftover temporary or a copy set aside.
std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Collects the warning and error lines written while it lives.
class LogCapture {
 public:
  // The listener keeps a pointer to this object, so the destructor has to remove it before the
  // object goes.
  LogCapture()
      : id_(Log::AddListener([this](LogLevel level, std::string_view line) {
          // Copied into a string of its own, because the view is only sure to be valid during the
          // call.
          if (level >= LogLevel::Warning) lines_.emplace_back(line);
        })) {}
  ~LogCapture() { Log::RemoveListener(id_); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int id_;
  std::vector<std::string> lines_;
};

// Each test gets a fresh folder, which lets tests compare the full list of file names. The prefs
// file itself is not created here, so a first Load finds nothing.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "wl_prefs_XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/prefs.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string dir_;
  std::string path_;
};

// A variant holds one alternative at a time, so one of the three setters runs and the entry gets
// the type of the value.
void Put(PreferenceStore& store, const std::string& key, const Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Compares floats by bits, so NaN payloads and the sign of zero count.
void ExpectHolds(const PreferenceStore& store, const std::string& key, const Value& value) {
  // A key held under another type would read as the default passed in. 12345 and "<absent>" are
  // values no entry uses, so such a mix-up cannot pass unseen.
  ASSERT_TRUE(store.HasKey(key));
  if (const auto* i = std::get_if<int32_t>(&value)) {
    EXPECT_EQ(store.GetInt(key, 12345), *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    EXPECT_EQ(Bits(store.GetFloat(key, 12345.0f)), Bits(*f));
  } else {
    EXPECT_EQ(store.GetString(key, "<absent>"), std::get<std::string>(value));
  }
}

// Values at the edges of each type, and strings and keys that need escaping in the file. Keys must
// stay distinct: a repeated one would overwrite the earlier entry and fail its check after
// loading. Strings with a NUL inside need their length spelled out, as in "a\0b\0" with 4, or they
// would end at the first NUL. The invalid UTF-8 entry mixes bytes that never occur in UTF-8, a
// lone continuation byte, an overlong form, a surrogate and a sequence cut short.
const std::vector<std::pair<std::string, Value>>& TrickyEntries() {
  static const std::vector<std::pair<std::string, Value>> entries = {
      {"int min", INT32_MIN},
      {"int max", INT32_MAX},
      {"int zero", 0},
      {"minus one", -1},
      {"negative zero", FloatFromBits(0x80000000u)},
      {"positive zero", 0.0f},
      {"quiet NaN with payload", FloatFromBits(0x7fc12345u)},
      {"negative NaN", FloatFromBits(0xffc00001u)},
      {"signalling NaN", FloatFromBits(0x7f800001u)},
      {"infinity", FloatFromBits(0x7f800000u)},
      {"minus infinity", FloatFromBits(0xff800000u)},
      {"smallest denormal", FloatFromBits(0x00000001u)},
      {"largest denormal", FloatFromBits(0x007fffffu)},
      {"largest float", FloatFromBits(0x7f7fffffu)},
      {"PREFS_SOUND_VOLUME", 0.1f},
      {"a third", 1.0f / 3.0f},
      {"empty", std::string()},
      {"nul inside", std::string("a\0b\0", 4)},
      {"newlines", std::string("line one\nline two\n")},
      {"quotes", std::string("say \"hi\"")},
      {"backslashes", std::string("C:\\dir\\ and \\n \\x41 as text")},
      {"invalid utf-8", std::string("\xff\xfe\x80 \xc0\xaf \xed\xa0\x80 \xe2\x82")},
      {"valid utf-8", std::string("Zo\xc3\xab \xf0\x9f\x90\x8d")},
      {"controls", std::string("tab\tcr\rdel\x7f"
                               "bell\a")},
      {"KEY_BEST_SURVIVAL_TIME", std::string("9999999999")},
      {"KEY_LAST_TOP", std::string("9223372036854775807")},
      {"", std::string("empty key")},
      {"key with spaces", 7},
      {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 8},
      {std::string("key\0with nul", 12), 9},
      {"key \"quoted\" \\ and\nnewline", 10},
  };
  return entries;
}

TEST_F(PreferenceStoreTest, EveryValueSurvivesSaveAndLoadExactly) {
  PreferenceStore written;
  // Nothing is there to read yet, but this call still tells the store where Save should write.
  EXPECT_EQ(written.Load(path_), PrefsLoadResult::Missing);
  for (const auto& [key, value] : TrickyEntries()) Put(written, key, value);
  ASSERT_TRUE(written.Save());
  EXPECT_FALSE(written.dirty());
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.txt"}) << "no temporary file may be left behind";

  // The count belongs to the whole process, so only its change during this Load says anything.
  const int warningsBefore = Log::WarningCount();
  PreferenceStore read;
  ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(Log::WarningCount(), warningsBefore);
  for (const auto& [key, value] : TrickyEntries()) {
    SCOPED_TRACE("key \"" + key + "\"");
    ExpectHolds(read, key, value);
  }
}

// Pins the exact text of the format, which a round trip alone would not notice changing, since
// reader and writer could change together.
TEST_F(PreferenceStoreTest, SavedFileIsPlainTextWithOneLinePerEntry) {
  PreferenceStore store;
  store.Load(path_);
  for (const auto& [key, value] : TrickyEntries()) Put(store, key, value);
  store.SetInt("KEY_BEST_SCORE", 1234);
  ASSERT_TRUE(store.Save());
  const std::string text = ReadBytes(path_);

  // The newline is the one control byte allowed, as the line end; those inside values must be
  // escaped. Bytes from 0x80 up pass, so valid UTF-8 may stand as it is.
  for (unsigned char c : text) { EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << "raw control byte " << int(c); }
  // The leading newline in a pattern ties it to the start of a line. Floats carry their bits and a
  // decimal, so 0.1f is 0x3dcccccd and 0.1. Valid UTF-8 stays readable, while each invalid byte
  // becomes an escape such as \xff.
  for (const char* line : {
           "wrenloop-prefs 1\n",
           "\ni \"KEY_BEST_SCORE\" 1234\n",
           "\nf \"PREFS_SOUND_VOLUME\" 0x3dcccccd 0.1\n",
           "\nf \"negative zero\" 0x80000000 -0\n",
           "\ns \"KEY_BEST_SURVIVAL_TIME\" \"9999999999\"\n",
           "\ns \"valid utf-8\" \"Zo\xc3\xab \xf0\x9f\x90\x8d\"\n",
           "\ns \"invalid utf-8\" \"\\xff\\xfe\\x80 \\xc0\\xaf \\xed\\xa0\\x80 \\xe2\\x82\"\n",
           "\ns \"newlines\" \"line one\\nline two\\n\"\n",
           "\nend\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing line " << line << "in\n" << text;
  }
  // Nothing may follow the end line in a saved file, for that line is what shows that the file is
  // whole.
  EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

TEST_F(PreferenceStoreTest, RawBrokenUtf8InAHandEditedFileIsDroppedSoItSavesNoLargerAndLoadsAgain) {
  // Kept, every such byte would be saved as a four-byte \xNN.
  std::string value, expected;
  // Each round adds 11 bytes, of which 4 are broken UTF-8 (ff, fe, and the unfinished e2 82), and
  // 7 should survive. Were the four kept, they would take 16 bytes once escaped.
  while (value.size() < 200'000) {
    value += "\xff\xfe Zo\xc3\xab \xe2\x82 ";
    expected += " Zo\xc3\xab  ";
  }
  // The second entry has a raw broken byte in its key, which is dropped and leaves "k", and an
  // escaped one in its value, which is kept.
  const std::string text = "wrenloop-prefs 1\ns \"PlayerName\" \"" + value + "\"\ns \"\xc0k\" \"\\xff\"\nend\n";
  WriteBytes(path_, text);
  PreferenceStore store;
  ASSERT_EQ(store.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(store.GetString("PlayerName"), expected);
  EXPECT_EQ(store.GetString("k"), "\xff") << "an escaped byte is the file's own";
  // Loading leaves the store with nothing to save, so a real change is needed before Save writes
  // the file again.
  store.SetInt("KEY_BEST_SCORE", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_LE(ReadBytes(path_).size(), text.size());
  PreferenceStore again;
  ASSERT_EQ(again.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(again.GetString("PlayerName"), expected);
  EXPECT_EQ(again.GetString("k"), "\xff");
}

// Shows what the reader tolerates: runs of spaces and tabs, comments, blank lines, hex digits in
// either case, and blanks and comments after the end line. An entry after the end line is damage,
// as DamagedFilesAreSetAside checks.
TEST_F(PreferenceStoreTest, HandEditedFileLoads) {
  WriteBytes(path_,
             "wrenloop-prefs 1\n"
             "# written by hand\n"
             "\n"
             "i   \"PlayerMask\"\t\t3   \n"
             "   # indented comment\n"
             "f \"PlayerTransparency\"  0X3E800000  0.25\n"
             "s \"PlayerName\" \"\\x4A\\x4b \\\"J\\\"\"\n"
             "end\n"
             "\n"
             "# after the end\n");
  PreferenceStore store;
  ASSERT_EQ(store.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(store.GetInt("PlayerMask", -1), 3);
  // 0x3E800000 is the bit pattern of 0.25, so the two halves of the line agree, as they must for
  // it to load.
  EXPECT_EQ(store.GetFloat("PlayerTransparency"), 0.25f);
  // The escapes \x4A and \x4b are J and K.
  EXPECT_EQ(store.GetString("PlayerName"), "JK \"J\"");
}

TEST_F(PreferenceStoreTest, FileWithCrLfLineEndsLoadsAndIsSavedBackWithLf) {
  PreferenceStore written;
  written.Load(path_);
  for (const auto& [key, value] : TrickyEntries()) Put(written, key, value);
  ASSERT_TRUE(written.Save());
  const std::string lf = ReadBytes(path_);
  std::string crlf;
  // Line breaks inside values are saved as escapes, so each raw newline in the file is a line end
  // and can be swapped without touching a value.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Some lines only, as when a file is edited in two places.
  std::string mixed = lf;
  // Changes the header line here, and below the last entry and the end line; the lines between
  // keep their plain newlines.
  mixed.replace(mixed.find('\n'), 1, "\r\n");
  mixed.replace(mixed.rfind("\nend\n"), 6, "\r\nend\r\n");

  for (const std::string& bytes : {crlf, mixed}) {
    WriteBytes(path_, bytes);
    PreferenceStore read;
    ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
    for (const auto& [key, value] : TrickyEntries()) ExpectHolds(read, key, value);
    // Makes the store dirty. Without it Save would leave the file with the line ends it was loaded
    // with.
    read.SetInt("changed", 1);
    ASSERT_TRUE(read.Save());
    EXPECT_EQ(ReadBytes(path_).find('\r'), std::string::npos);
  }
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.txt"});
}

TEST_F(PreferenceStoreTest, FirstStartHasNoKeysAndReadsDefaults) {
  const int warningsBefore = Log::WarningCount();
  PreferenceStore store;
  EXPECT_EQ(store.Load(path_), PrefsLoadResult::Missing);
  EXPECT_EQ(Log::WarningCount(), warningsBefore) << "a first start is not a fault";
  EXPECT_FALSE(store.HasKey("PREFS_KILL_COUNTER"));
  // With no default given, a missing key reads as 0, 0.0f or an empty string; otherwise the
  // caller's default comes back.
  EXPECT_EQ(store.GetInt("PREFS_KILL_COUNTER"), 0);
  EXPECT_EQ(store.GetInt("PREFS_JOYSTICK_CONTROL_MODE", 1), 1);
  EXPECT_EQ(store.GetFloat("PlayerTransparency"), 0.0f);
  EXPECT_EQ(store.GetFloat("PREFS_SOUND_VOLUME", 1.0f), 1.0f);
  EXPECT_EQ(store.GetString("PlayerName"), "");
  EXPECT_EQ(store.GetString("KEY_BEST_TOP", "0"), "0");
  // A save with nothing to write counts as a success, so callers need not check dirty first.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(path_)) << "nothing was written, so there is nothing to save";
}

// A key has one value of one type: the last write decides both. Reading it as another type gives
// the default and converts nothing, so the int 2 under "f" does not read as 2.0f.
TEST_F(PreferenceStoreTest, LaterWriteOfAnotherTypeReplacesTheValue) {
  PreferenceStore store;
  store.Load(path_);
  store.SetInt("k", 5);
  store.SetString("k", "five");
  store.SetFloat("f", 1.5f);
  store.SetInt("f", 2);
  ASSERT_TRUE(store.Save());

  PreferenceStore read;
  ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
  const int warningsBefore = Log::WarningCount();
  EXPECT_EQ(read.GetString("k"), "five");
  EXPECT_EQ(read.GetInt("k", -1), -1);
  EXPECT_EQ(read.GetInt("k", -1), -1);
  EXPECT_EQ(read.GetInt("f"), 2);
  EXPECT_EQ(read.GetFloat("f", -1.0f), -1.0f);
  EXPECT_EQ(read.GetString("f", "d"), "d");
  // Two warnings in all: one for "k", read twice as an int, and one for "f", read once as a float
  // and once as a string.
  EXPECT_EQ(Log::WarningCount(), warningsBefore + 1 + 1) << "one warning per mismatched key, not per read";
}

TEST_F(PreferenceStoreTest, WritesMarkTheStoreDirtyOnlyWhenTheValueChanges) {
  struct Case {
    const char* name;
    Value before;
    Value after;
    bool changes;
  };
  // Floats count as changed by their bits: zero over negative zero is a change although the two
  // compare equal, and the same NaN is none although it is unequal to itself. A change of type
  // counts too, even from 5.0f to 5.
  const Case cases[] = {
      {"same int", 5, 5, false},
      {"other int", 5, 6, true},
      {"same string", std::string("a\0b", 3), std::string("a\0b", 3), false},
      {"other string", std::string("a\0b", 3), std::string("a\0c", 3), true},
      {"same negative zero", FloatFromBits(0x80000000u), FloatFromBits(0x80000000u), false},
      {"zero over negative zero", FloatFromBits(0x80000000u), 0.0f, true},
      {"same NaN", FloatFromBits(0x7fc00001u), FloatFromBits(0x7fc00001u), false},
      {"other NaN", FloatFromBits(0x7fc00001u), FloatFromBits(0x7fc00002u), true},
      {"int over float", 5.0f, 5, true},
      {"string over int", 5, std::string("5"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore store;
    // A case that changes the value leaves its file behind, so the next round may start from that
    // entry; the Put below then sets the value the case begins with.
    store.Load(path_);
    Put(store, "key", c.before);
    // Saves the starting value so that dirty is cleared, and what it says after the next Put is
    // due to that Put alone.
    ASSERT_TRUE(store.Save());
    Put(store, "key", c.after);
    EXPECT_EQ(store.dirty(), c.changes);
    // The file is gone, so only a real write brings it back.
    fs::remove(path_);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(fs::exists(path_), c.changes);
    if (c.changes) {
      PreferenceStore read;
      ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
      ExpectHolds(read, "key", c.after);
    }
  }
}

// The parent folder does not exist yet, so Load reports a plain Missing, while Save has nowhere to
// create its file.
TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndRetriedByTheNextSave) {
  const std::string folder = dir_ + "/not yet";
  PreferenceStore store;
  EXPECT_EQ(store.Load(folder + "/prefs.txt"), PrefsLoadResult::Missing);
  store.SetInt("PREFS_KILL_COUNTER", 1);

  const int warningsBefore = Log::WarningCount();
  EXPECT_FALSE(store.Save());
  EXPECT_GT(Log::WarningCount(), warningsBefore);
  // The store must stay dirty after a failure, or the next Save would find nothing to do and the
  // value would be lost.
  EXPECT_TRUE(store.dirty());

  fs::create_directory(folder);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(FileNames(folder), std::vector<std::string>{"prefs.txt"});
  PreferenceStore read;
  ASSERT_EQ(read.Load(folder + "/prefs.txt"), PrefsLoadResult::Loaded);
  EXPECT_EQ(read.GetInt("PREFS_KILL_COUNTER"), 1);
}

// Without a Load the store has no path. Save still returns true and clears dirty, so code using it
// needs no special case.
TEST_F(PreferenceStoreTest, InMemoryStoreKeepsValuesAndSavesTrivially) {
  PreferenceStore store;
  store.SetString("PlayerName", "Ada");
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.GetString("PlayerName"), "Ada");
  EXPECT_TRUE(FileNames(dir_).empty());
}

// A file that is set aside must keep every byte, sit under a new name, be reported naming both
// paths, and leave the store empty.
void ExpectSetAside(const std::string& path, const std::string& bytes, int asideNumber) {
  // Numbers start at 1 and go up while earlier ones are taken, as in prefs.txt.damaged-1 and then
  // prefs.txt.damaged-2.
  const std::string aside = path + ".damaged-" + std::to_string(asideNumber);
  const int warningsBefore = Log::WarningCount();
  // Has to be listening before Load runs, because the message is written during that call.
  LogCapture log;
  PreferenceStore store;
  ASSERT_EQ(store.Load(path), PrefsLoadResult::SetAside);
  EXPECT_EQ(Log::WarningCount(), warningsBefore + 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("\"" + path + "\""), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("\"" + aside + "\""), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadBytes(aside), bytes);
  // Nothing read before the damage was found may remain. A cut late in the file in the truncation
  // test has whole lines with these two keys ahead of it.
  EXPECT_FALSE(store.HasKey("PlayerName"));
  EXPECT_EQ(store.GetInt("KEY_BEST_SCORE", -1), -1);
}

TEST_F(PreferenceStoreTest, EveryTruncationOfAGoodFileIsSetAside) {
  PreferenceStore store;
  store.Load(path_);
  store.SetString("PlayerName", "Zo\xc3\xab\n");
  store.SetInt("KEY_BEST_SCORE", 1234);
  store.SetFloat("PREFS_SOUND_VOLUME", 0.5f);
  store.SetString("KEY_BEST_TOP", "9999999999");
  ASSERT_TRUE(store.Save());
  const std::string good = ReadBytes(path_);

  // Runs from an empty file to one that lacks only its last byte, the newline after end; even that
  // one counts as cut short.
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
    const std::string cut = good.substr(0, length);
    WriteBytes(path_, cut);
    ExpectSetAside(path_, cut, 1);
    // Frees the number, so the next round is set aside as damaged-1 again.
    fs::remove(path_ + ".damaged-1");
  }
}

TEST_F(PreferenceStoreTest, DamagedFilesAreSetAside) {
  const std::string head = "wrenloop-prefs 1\n";
  // Each case breaks one rule of the format. 2147483648 is one more than the largest 32-bit int;
  // 0x3f800000 is 1, which disagrees with the decimal 2; 0x3f8000 has six hex digits where eight
  // are needed. The carriage return cases mark the limit of the CRLF support: one just before the
  // newline is accepted, a second one or one inside the line is not. Where a file seems readable
  // in part, as with a key given twice, it is still set aside as a whole.
  const std::pair<const char*, std::string> cases[] = {
      {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"text of another program", "[settings]\nvolume=1\n"},
      {"newer format", "wrenloop-prefs 2\nend\n"},
      {"unknown entry type", head + "b \"k\" 1\nend\n"},
      {"int beyond 32 bits", head + "i \"k\" 2147483648\nend\n"},
      {"int with a fraction", head + "i \"k\" 1.5\nend\n"},
      {"int missing", head + "i \"k\"\nend\n"},
      {"unquoted key", head + "i k 1\nend\n"},
      {"unknown escape", head + "s \"k\" \"a\\qb\"\nend\n"},
      {"short hex escape", head + "s \"k\" \"a\\x4\"\nend\n"},
      {"unterminated string", head + "s \"k\" \"abc\nend\n"},
      {"raw control byte in string", head + "s \"k\" \"a\tb\"\nend\n"},
      {"carriage return inside a line", head + "i \"k\" 1\r2\nend\n"},
      {"two carriage returns at a line end", head + "i \"k\" 1\r\r\nend\n"},
      {"text after value", head + "s \"k\" \"a\" \"b\"\nend\n"},
      {"float without decimal", head + "f \"k\" 0x3f800000\nend\n"},
      {"float bits disagree with decimal", head + "f \"k\" 0x3f800000 2\nend\n"},
      {"float bits too short", head + "f \"k\" 0x3f8000 1\nend\n"},
      {"NaN bits with a number", head + "f \"k\" 0x7fc00000 1\nend\n"},
      {"key twice", head + "i \"k\" 1\ni \"k\" 2\nend\n"},
      {"entry after end", head + "end\ni \"k\" 1\n"},
      {"no end line", head + "i \"k\" 1\n"},
      {"empty file", ""},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteBytes(path_, bytes);
    ExpectSetAside(path_, bytes, 1);
    fs::remove(path_ + ".damaged-1");
  }
}

// A folder under the file's name is renamed aside just as a damaged file is, which frees the name
// for the next save.
TEST_F(PreferenceStoreTest, SomethingOtherThanAFileAtThePathIsSetAside) {
  fs::create_directory(path_);
  PreferenceStore store;
  EXPECT_EQ(store.Load(path_), PrefsLoadResult::SetAside);
  EXPECT_TRUE(fs::is_directory(path_ + ".damaged-1"));
  store.SetInt("KEY_BEST_SCORE", 3);
  EXPECT_TRUE(store.Save()) << "the game keeps saving after setting the damage aside";
}

// Setting aside must never overwrite what an earlier run rescued, so the second file takes the
// next free number.
TEST_F(PreferenceStoreTest, SecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
  WriteBytes(path_, "first garbage");
  ExpectSetAside(path_, "first garbage", 1);
  WriteBytes(path_, "second garbage");
  ExpectSetAside(path_, "second garbage", 2);
  EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), "first garbage");
  EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"prefs.txt.damaged-1", "prefs.txt.damaged-2"}));
}

// SetAside leaves saving on, unlike Unreadable: the old bytes are kept under the new name, so
// writing a fresh file loses nothing.
TEST_F(PreferenceStoreTest, StoreSetAsideSavesAFreshFileThatLoads) {
  WriteBytes(path_, "garbage");
  PreferenceStore store;
  ASSERT_EQ(store.Load(path_), PrefsLoadResult::SetAside);
  store.SetInt("GDPR_Window", 1);
  ASSERT_TRUE(store.Save());
  PreferenceStore read;
  ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(read.GetInt("GDPR_Window"), 1);
  EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), "garbage");
}

// Uses up every file handle the process may have, while it lives, so the next open fails with
// EMFILE: a read error that happens to any program, root or not.
class FileHandlesUsedUp {
 public:
  FileHandlesUsedUp() {
    ::getrlimit(RLIMIT_NOFILE, &before_);
    rlimit few = before_;
    // Lowers only the soft limit, so the loop below needs few handles to reach it, and the
    // destructor may raise it again without special rights.
    few.rlim_cur = 64;
    ::setrlimit(RLIMIT_NOFILE, &few);
    // Ends at the first open that fails; the handles opened until then are kept so that they can
    // be closed later.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  ~FileHandlesUsedUp() {
    for (int fd : held_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &before_);
  }

 private:
  rlimit before_{};
  std::vector<int> held_;
};

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftAloneAndThisRunDoesNotSave) {
  PreferenceStore written;
  written.Load(path_);
  written.SetInt("KEY_BEST_SCORE", 4321);
  ASSERT_TRUE(written.Save());
  const std::string bytes = ReadBytes(path_);

  LogCapture log;
  PreferenceStore store;
  {
    // The inner block ends the shortage right after Load. The checks below need handles of their
    // own to read the file and list the folder.
    FileHandlesUsedUp noHandles;
    EXPECT_EQ(store.Load(path_), PrefsLoadResult::Unreadable);
  }
  // Unreadable says nothing about the contents, which may be perfectly good. So the file is
  // neither renamed nor replaced, and the store starts empty.
  EXPECT_FALSE(store.HasKey("KEY_BEST_SCORE")) << "the run plays from defaults";
  EXPECT_NE(store.savingOffReason().find(std::string("could not be read (cannot open it: ") + std::strerror(EMFILE) +
                                         ")"),
            std::string::npos)
      << store.savingOffReason();
  ASSERT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_NE(log.lines()[0].find("saving off for this run"), std::string::npos) << log.lines()[0];

  // The handles are back, and still nothing the run does may replace the intact file.
  store.SetInt("KEY_BEST_SCORE", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.lines().size(), 1u) << "a save with saving off is not a new failure to report";
  EXPECT_EQ(ReadBytes(path_), bytes);
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.txt"});

  // Having saving off belongs to the store that failed to load, so a new store starts clear of it
  // and finds the old score.
  PreferenceStore next;
  ASSERT_EQ(next.Load(path_), PrefsLoadResult::Loaded) << "the next start reads it";
  EXPECT_EQ(next.GetInt("KEY_BEST_SCORE"), 4321);
  EXPECT_TRUE(next.savingOffReason().empty());
}

TEST_F(PreferenceStoreTest, AFileWithoutReadPermissionIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads the file whatever its mode";
  WriteBytes(path_, "wrenloop-prefs 1\ni \"KEY_BEST_KILS\" 3\nend\n");
  // The folder itself stays writable, so a rename would succeed; that the name is unchanged below
  // shows that Load did not try to set the file aside.
  fs::permissions(path_, fs::perms::none);
  PreferenceStore store;
  EXPECT_EQ(store.Load(path_), PrefsLoadResult::Unreadable);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"prefs.txt"});
}

TEST(DurableFileTest, AnErrorWhileReadingIsAReadErrorNotDamage) {
  // Reading this process's memory from address 0, which is never mapped, fails with EIO.
  const DurableFile::ReadResult read = DurableFile("/proc/self/mem").Read(1 << 20);
  EXPECT_EQ(read.status, DurableFile::ReadStatus::Unreadable);
  // Opening works here and the read fails, so the problem differs from the "cannot open it" of the
  // test that runs out of handles. No partial bytes are handed back.
  EXPECT_NE(read.problem.find("cannot read it"), std::string::npos) << read.problem;
  EXPECT_TRUE(read.bytes.empty());
}

// Adds to the store fixture the care that the installed store needs, since PlayerPrefs keeps it
// beyond a single test.
class PlayerPrefsTest : public PreferenceStoreTest {
 protected:
  void TearDown() override {
    // The installed store is a local of the test body and is gone by now, so it must be
    // uninstalled before a later test calls PlayerPrefs.
    PlayerPrefs::Use(nullptr);
    // The override hides the base version, which has to be called by name for the temporary folder
    // to be removed.
    PreferenceStoreTest::TearDown();
  }
};

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStore) {
  PreferenceStore store;
  store.Load(path_);
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetInt("WatchedAd", 1);
  PlayerPrefs::SetFloat("PlayerTransparency", 0.25f);
  PlayerPrefs::SetString("PlayerName", "Ada");
  // Read from the store directly, to show that the write landed there and not in the fallback that
  // answers when none is installed.
  EXPECT_EQ(store.GetInt("WatchedAd"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("PlayerTransparency"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LAST_TOP", "0"), "0");
  EXPECT_TRUE(PlayerPrefs::HasKey("PlayerName"));
  EXPECT_FALSE(PlayerPrefs::HasKey("AutomaticPlay"));
  ASSERT_TRUE(PlayerPrefs::Save());

  PreferenceStore read;
  ASSERT_EQ(read.Load(path_), PrefsLoadResult::Loaded);
  EXPECT_EQ(read.GetString("PlayerName"), "Ada");
}

TEST_F(PlayerPrefsTest, WithoutAnInstalledStoreAnEmptyInMemoryStoreAnswers) {
  PlayerPrefs::Use(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchedAd"));
  PlayerPrefs::SetInt("WatchedAd", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd"), 1);
  EXPECT_TRUE(PlayerPrefs::Save());

  PreferenceStore store;
  PlayerPrefs::Use(&store);
  // What was written to the fallback is not carried over into a store installed later.
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchedAd"));
  PlayerPrefs::Use(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchedAd")) << "going back starts from an empty store";
}

}  // namespace
}  // namespace wl
