#pragma once
// The line format of the local services' files (the profile, the scheduled notifications):
// a header line, then one record per line of space-separated fields, then "end". Text fields
// are quoted as the preference file quotes its strings (QuotedPrefsText: \\ \" \n and \xNN
// escape what is not printable), so any name survives and every record stays on one line.
// Numbers are plain decimal. This reads the fields back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

class RecordText {
 public:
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
