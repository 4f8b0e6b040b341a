/*
 * Gives the loopback tests their servers, certificates and waiting. Network outcomes arrive at
 * their own pace, so each wait here goes through one bounded poll instead of a fixed sleep. A test
 * starts a server, builds the client's URL from the port the system chose, takes the server's side
 * with AcceptOne and then exchanges messages. Failures are recorded with non-fatal expectations,
 * so helpers still return and callers must check what they got, such as a null connection.
 */
#include "platform/net/net_test_support.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace wl::net::testing {

bool PollUntil(const std::function<bool()>& done) {
  for (int poll = 0; poll < 6000; ++poll) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One more look after the last sleep, so an outcome that came true during it still counts.
  return done();
}

UnlistenedPort::UnlistenedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port is still zero here, so bind picks a free one and getsockname reads back which.
  // Without listen, the port stays taken yet accepts nothing.
  const bool bound = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  EXPECT_TRUE(bound) << "could not hold a port";
  if (bound) port_ = ntohs(address.sin_port);
}

UnlistenedPort::~UnlistenedPort() {
  if (fd_ >= 0) close(fd_);
}

namespace {

bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  // X509_add_ext stores a copy, so this one must be freed whether or not it was added.
  X509_EXTENSION_free(extension);
  return added;
}

bool WritePem(const std::string& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = write(file) == 1;
  // Closing comes first in the expression so that the file is closed even after a failed write;
  // its result also catches data that could not be flushed.
  return std::fclose(file) == 0 && written;
}

}  // namespace

CertificateFiles MakeSelfSignedCertificate() {
  std::string made = ::testing::TempDir() + "wrenloop-tls-XXXXXX";
  // mkdtemp replaces the X's in place, so the file paths can only be built after this call.
  EXPECT_NE(mkdtemp(made.data()), nullptr);
  CertificateFiles files{made, made + "/server.crt", made + "/server.key"};

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  bool made_ok = key != nullptr && certificate != nullptr;
  if (made_ok) {
    // The field counts from zero: 2 means version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    // The extensions go in before signing because the signature covers them.
    made_ok = AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
              AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
              X509_sign(certificate, key, EVP_sha256()) > 0;
  }
  made_ok = made_ok && WritePem(files.certificate, [&](FILE* file) { return PEM_write_X509(file, certificate); }) &&
            WritePem(files.privateKey, [&](FILE* file) {
              return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
            });
  // Both free functions accept null, so this also cleans up when only one of the two was created.
  X509_free(certificate);
  EVP_PKEY_free(key);
  EXPECT_TRUE(made_ok) << "could not make the test certificate";
  return files;
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a test.
  std::filesystem::remove_all(folder, ignored);
}

std::unique_ptr<WebSocketServer> StartServer(ServerSettings settings) {
  // Overrides the caller's address and port. Port 0 lets the system choose, so tests running side
  // by side don't collide; UrlOf asks the server for the result.
  settings.address = "127.0.0.1";
  settings.port = 0;
  auto server = std::make_unique<WebSocketServer>(std::move(settings));
  std::string error;
  EXPECT_TRUE(server->Start(error)) << error;
  return server;
}

std::string UrlOf(const WebSocketServer& server, const char* scheme) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(server.Port()) + "/";
}

std::shared_ptr<ServerConnection> AcceptOne(WebSocketServer& server) {
  std::shared_ptr<ServerConnection> connection;
  // The assignment inside the condition keeps the connection that ended the wait, since Accept
  // hands each one out once.
  PollUntil([&] { return (connection = server.Accept()) != nullptr; });
  EXPECT_NE(connection, nullptr) << "no client connected";
  return connection;
}

bool WaitClosed(const WebSocketClient& client) {
  return PollUntil([&] { return client.State() == ConnectionState::Closed; });
}

bool WaitClosed(const ServerConnection& connection) {
  return PollUntil([&] { return connection.State() == ConnectionState::Closed; });
}

std::vector<uint8_t> ReceiveOne(WebSocketClient& client) {
  std::vector<uint8_t> message;
  EXPECT_TRUE(PollUntil([&] { return client.Receive(message); })) << "no message reached the client";
  return message;
}

std::vector<uint8_t> ReceiveOne(ServerConnection& connection) {
  std::vector<uint8_t> message;
  EXPECT_TRUE(PollUntil([&] { return connection.Receive(message); })) << "no message reached the server";
  return message;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  // Wraps modulo 256: seed 3 gives 3, 10, 17 and so on. Two different seeds differ at every index,
  // so mixed-up messages show.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

}  // namespace wl::net::testing
