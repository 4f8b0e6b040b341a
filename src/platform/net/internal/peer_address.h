#pragma once
// How the server names a peer: its address as text (an IPv4 one never in IPv6 dress), and the
// key its connections are counted under, an IPv4 address or an IPv6 /64 (what one host gets).
#include <boost/asio/ip/address.hpp>
#include <string>

namespace wl::net::internal {

boost::asio::ip::address Unmapped(const boost::asio::ip::address& address);
std::string AddressKey(const boost::asio::ip::address& address);

}  // namespace wl::net::internal
