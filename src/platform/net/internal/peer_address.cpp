#include "platform/net/internal/peer_address.h"

#include <boost/asio/ip/address_v6.hpp>

namespace wl::net::internal {

namespace ip = boost::asio::ip;

ip::address Unmapped(const ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) { return ip::make_address_v4(ip::v4_mapped, address.to_v6()); }
  return address;
}

std::string AddressKey(const ip::address& address) {
  const ip::address plain = Unmapped(address);
  if (plain.is_v4()) return plain.to_string();
  ip::address_v6::bytes_type bytes = plain.to_v6().to_bytes();
  // Clears the low 64 bits: 2001:db8::1 becomes "2001:db8::/64".
  for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
  return ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace wl::net::internal
