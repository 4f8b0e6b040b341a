// libFuzzer target over the preference loader: any bytes at the save's path.
//
// What must hold for every input:
// - nothing crashes, overflows or hits undefined behaviour (AddressSanitizer, UBSan);
// - a file the loader does not take is set aside byte for byte, and nothing is left in its place;
// - a file it takes saves back to a text that loads again and saves to the same bytes.
//
//   cmake --preset fuzz && cmake --build --preset fuzz --target preference_loader_fuzz
//   build/fuzz/preference_loader_fuzz -dict=fuzz/preference_loader.dict NEW_DIR fuzz/corpus/preference_loader
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_text.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "preference loader property broken: %s\n", what);
  std::abort();
}

// In memory where the system has such a folder: every save flushes to disk, and the fuzzer
// saves thousands of times a second. Never destroyed, so the exit handler can still name it.
const std::string& Folder() {
  static const std::string* const folder = [] {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "wl_prefs_fuzz_XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a folder to fuzz in");
    std::atexit([] { fs::remove_all(Folder()); });
    return new std::string(pattern);
  }();
  return *folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "the input written");
}

// Saves `store` with one change made and undone, so it writes what it holds.
std::string SaveAsItIs(wl::PreferenceStore& store, const std::string& path) {
  store.SetInt("\x01probe", 1);
  store.SetInt("\x01probe", 0);
  Require(store.Save(), "a loaded store saves");
  return ReadAll(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + "/prefs.txt";
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  WriteAll(path, input);

  wl::PreferenceStore store;
  const wl::PrefsLoadResult result = store.Load(path);
  wl::PrefsEntries entries;
  const bool parses = wl::DecodePrefsText(input, entries).empty();

  if (!parses) {
    Require(result == wl::PrefsLoadResult::SetAside, "a file that does not parse is set aside");
    Require(!fs::exists(fs::symlink_status(path)), "nothing is left at the save's path");
    Require(ReadAll(path + ".damaged-1") == input, "the damaged file is kept byte for byte");
    return 0;
  }
  Require(result == wl::PrefsLoadResult::Loaded, "a file that parses is loaded");
  // The codec alone: encoding what was decoded is a fixed point after one round.
  const std::string encoded = wl::EncodePrefsText(entries);
  wl::PrefsEntries again;
  Require(wl::DecodePrefsText(encoded, again).empty(), "what the game writes, it reads");
  Require(wl::EncodePrefsText(again) == encoded, "decode then encode gives the same text");
  // The store: save, load, save.
  const std::string first = SaveAsItIs(store, path);
  wl::PreferenceStore reloaded;
  Require(reloaded.Load(path) == wl::PrefsLoadResult::Loaded, "a saved file loads");
  Require(SaveAsItIs(reloaded, path) == first, "save, load, save gives the same bytes");
  return 0;
}
