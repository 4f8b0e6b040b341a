// The protocol fuzz target's seed corpus (fuzz/corpus/protocol/) is real encoded messages,
// made here. With WRENLOOP_WRITE_PROTOCOL_CORPUS=1 this writes them into the source tree:
//
//   WRENLOOP_WRITE_PROTOCOL_CORPUS=1 build/release/wrenloop_tests --gtest_filter='ProtocolSeedCorpus*'
//
// Otherwise it checks the committed seeds are the ones the codec makes today, so the fuzzer
// always starts from messages the decoders take and goes on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "online/protocol/message_codec.h"
#include "online/protocol/protocol_samples.h"
#include "online/protocol/snapshot_codec.h"

namespace wl::protocol {
namespace {

namespace fs = std::filesystem;

// The fuzz target's input: the first message's length in 2 bytes, the first, the second.
Bytes Seed(const Bytes& first, const Bytes& second = {}) {
  Bytes seed(2 + first.size() + second.size());
  seed[0] = static_cast<uint8_t>(first.size() & 0xff);
  seed[1] = static_cast<uint8_t>(first.size() >> 8);
  std::copy(first.begin(), first.end(), seed.begin() + 2);
  std::copy(second.begin(), second.end(), seed.begin() + 2 + static_cast<std::ptrdiff_t>(first.size()));
  return seed;
}

std::vector<std::pair<std::string, Bytes>> Seeds() {
  const char* names[] = {"hello", "welcome", "input", "view", "ping", "pong", "close", "events"};
  std::vector<std::pair<std::string, Bytes>> seeds;
  const std::vector<Bytes> messages = samples::EncodedSamples();
  for (size_t i = 0; i < messages.size(); ++i) seeds.emplace_back(names[i], Seed(messages[i]));
  seeds.emplace_back("hello_then_input", Seed(messages[0], messages[2]));

  samples::CrowdedView world(4, 12, 21);
  world.pelletChurnEvery = 2;
  SnapshotSource source;
  source.current = &world.view();
  source.details = [&world](uint32_t id, SnakeDetails& out) {
    out = world.Details(id);
    out.body.resize(std::min<size_t>(out.body.size(), 24));  // a short seed; the fuzzer grows it
  };
  const EncodedSnapshot keyframe = EncodeSnapshot(source);
  seeds.emplace_back("snapshot_keyframe", Seed(keyframe.bytes));
  for (int t = 0; t < 9; ++t) world.Step();
  source.baseline = &keyframe.sent;
  source.eatenPellets = world.eaten();
  seeds.emplace_back("snapshot_delta", Seed(keyframe.bytes, EncodeSnapshot(source).bytes));
  return seeds;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(ProtocolSeedCorpusTest, TheCommittedSeedsAreTheMessagesTheCodecMakes) {
  const fs::path folder = fs::path(WRENLOOP_SOURCE_DIR) / "fuzz" / "corpus" / "protocol";
  const bool write = std::getenv("WRENLOOP_WRITE_PROTOCOL_CORPUS") != nullptr;
  for (const auto& [name, bytes] : Seeds()) {
    if (write) {
      std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(ReadFile(folder / name), bytes) << name << " is stale: write the seeds again (see this file's head)";
  }
}

}  // namespace
}  // namespace wl::protocol
