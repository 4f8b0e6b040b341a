/*
 * Checks the three parts of a close that others see: the text cut to length, the code replaced by
 * 1000 when it may not be sent, and the one-line description, which leaves out a zero code and an
 * empty text.
 */
#include "platform/net/close_reason.h"

#include <gtest/gtest.h>

namespace wl::net {
namespace {

TEST(CloseReason, TextIsCutToWhatAClosingHandshakeCarriesWithoutSplittingACharacter) {
  EXPECT_EQ(CloseText("server full"), "server full");
  EXPECT_EQ(CloseText(std::string(123, 'a')), std::string(123, 'a'));
  // A control frame carries at most 125 bytes and the close code takes two, which leaves 123.
  EXPECT_EQ(CloseText(std::string(200, 'a')), std::string(123, 'a'));
  // 122 ASCII bytes, then a two-byte character that would end past byte 123.
  const std::string accented = std::string(122, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(CloseText(accented), std::string(122, 'a'));
  // The four-byte character would end at byte 125, so all of it goes and 121 bytes remain.
  const std::string emoji = std::string(121, 'a') + "\xF0\x9F\x90\x8D";
  EXPECT_EQ(CloseText(emoji), std::string(121, 'a'));
}

TEST(CloseReason, ReservedCodesNeverGoOnTheWire) {
  const struct {
    uint16_t code;
    uint16_t sent;
  } cases[] = {{1000, 1000}, {1001, 1001}, {1003, 1003}, {1008, 1008}, {1009, 1009}, {1013, 1013},
               {4001, 4001}, {3000, 3000}, {0, 1000},    {999, 1000},  {1004, 1000}, {1005, 1000},
               {1006, 1000}, {1015, 1000}, {2000, 1000}, {5000, 1000}};
  for (const auto& c : cases) EXPECT_EQ(SendableCloseCode(c.code), c.sent) << c.code;
}

TEST(CloseReason, DescribesItselfInOneLine) {
  EXPECT_EQ(Describe({CloseKind::ClosedByPeer, 1013, "server full"}), "closed by peer (1013 server full)");
  EXPECT_EQ(Describe({CloseKind::Refused, 0, "connection refused"}), "refused (connection refused)");
  EXPECT_EQ(Describe({CloseKind::Lost, 0, ""}), "lost");
  EXPECT_EQ(Describe({CloseKind::ClosedHere, 1000, ""}), "closed here (1000)");
}

}  // namespace
}  // namespace wl::net
