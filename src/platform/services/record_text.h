#pragma once
// The line format of the local services' files (the profile, the scheduled notifications):
// a header line, then one record per line of space-separated fields, then "end". Text fields
// are quoted, with \\ \" \n and \xNN escaping everything that is not printable ASCII, so any
// name survives and every record stays on one line. Numbers are plain decimal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

class RecordText {
 public:
  static std::string Quote(std::string_view text);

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
    std::string_view rest_;
  };
};

}  // namespace wl
