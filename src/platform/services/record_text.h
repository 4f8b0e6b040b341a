#pragma once
// The line format of the local services' files (the profile, the scheduled notifications):
// a header line, then one record per line of space-separated fields, then "end". Text fields
// are quoted as the preference file quotes its strings (QuotedPrefsText: \\ \" \n and \xNN
// escape what is not printable), so any name survives and every record stays on one line.
// Numbers are plain decimal. This reads the lines and their fields back; lines may end in
// CR LF, as an editor on another system may save them.
//
// Inside quotes the reader takes raw only what the writer writes raw (printable ASCII and
// well-formed UTF-8) and drops any other raw byte, which only a hand edit can have put there.
// So a record read and written again is never longer than it was, and a file that loads saves
// to one no larger, which loads again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

class RecordText {
 public:
  // The line that ends every file.
  static constexpr std::string_view kEnd = "end";

  // Walks a whole file's text: checks its header line (naming the file as `kind` when it is
  // wrong), hands each record line to `record`, which returns what is wrong with it or "",
  // and checks that the text ends with the end line. Returns the first problem, each with its
  // line number, or "" when the text was whole.
  static std::string ReadLines(std::string_view text, std::string_view header, std::string_view kind,
                               const std::function<std::string(std::string_view line)>& record);

  // Reads the fields of one line from the front.
  class Reader {
   public:
    explicit Reader(std::string_view line) : rest_(line) {}
    // A bare word (the record's kind).
    std::optional<std::string> Word();
    std::optional<std::string> Quoted();
    std::optional<int64_t> Integer();
    // True when nothing but the line's end is left.
    bool AtEnd();

   private:
    void SkipSpaces();
    // Adds the raw byte at rest_[i] (with the rest of its UTF-8 sequence, moving i to its last
    // byte), or nothing when the writer would have escaped it.
    void AppendRaw(size_t& i, std::string& out) const;
    std::string_view rest_;
  };
};

}  // namespace wl
