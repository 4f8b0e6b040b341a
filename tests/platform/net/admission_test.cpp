/*
 * Checks the connection caps with literal addresses and no sockets. An entry holds its place for
 * as long as it lives, so the test frees places by resetting, erasing or dropping entries. The
 * second test covers the key that groups addresses for counting.
 */
#include "platform/net/internal/admission.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>
#include <vector>

#include "platform/net/internal/peer_address.h"

namespace wl::net::internal {
namespace {

TEST(NetAdmission, CapsTotalAndPerAddressAndCountsOutWhatLeaves) {
  Admission admission({3, 2, 1});
  std::vector<Admission::Entry> held;
  held.push_back(admission.Enter("10.0.0.1"));
  held.push_back(admission.Enter("10.0.0.1"));
  EXPECT_EQ(held[0].verdict, Verdict::Admit);
  EXPECT_EQ(held[1].verdict, Verdict::Admit);
  Admission::Entry third = admission.Enter("10.0.0.1");
  EXPECT_EQ(third.verdict, Verdict::RefuseAddress);
  // One refusal is being told already: the next one over a cap is cut.
  EXPECT_EQ(admission.Enter("10.0.0.1").verdict, Verdict::Cut);
  EXPECT_EQ(admission.Live(), 3u);
  third = {};
  held.push_back(admission.Enter("10.0.0.2"));
  EXPECT_EQ(held[2].verdict, Verdict::Admit);
  EXPECT_EQ(admission.Enter("10.0.0.3").verdict, Verdict::RefuseFull);  // its token goes at once
  held.erase(held.begin());
  EXPECT_EQ(admission.Enter("10.0.0.1").verdict, Verdict::Admit);
  held.clear();
  EXPECT_EQ(admission.Live(), 0u);
}

TEST(NetAdmission, AnIpv6HostIsCountedByItsSlash64AndMappedIpv4AsIpv4) {
  namespace ip = boost::asio::ip;
  EXPECT_EQ(AddressKey(ip::make_address("2001:db8:1:2:aaaa::1")), AddressKey(ip::make_address("2001:db8:1:2:bbbb::9")));
  EXPECT_NE(AddressKey(ip::make_address("2001:db8:1:2::1")), AddressKey(ip::make_address("2001:db8:1:3::1")));
  EXPECT_EQ(AddressKey(ip::make_address("::ffff:192.0.2.7")), "192.0.2.7");
  EXPECT_EQ(Unmapped(ip::make_address("::ffff:192.0.2.7")).to_string(), "192.0.2.7");
  EXPECT_EQ(Unmapped(ip::make_address("::1")).to_string(), "::1");
}

}  // namespace
}  // namespace wl::net::internal
