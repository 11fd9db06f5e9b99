// The request-handling fuzz entry point over its seed corpus as an ordinary
// test: every seed whole, cut at every byte, and with bytes damaged. The
// entry point traps when an answer breaks its rules (an unknown status,
// JSON that does not parse, an operation without the token), so "does not
// crash" covers those; under the sanitizers it also means no bad access.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace horavia::live {
namespace {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(HORAVIA_LIVE_CORPUS)) {
    if (!entry.is_regular_file()) continue;  // the kept corpus has a folder of its own
    seeds.push_back(horavia::testing::ReadBytes(entry.path().string()));
  }
  return seeds;
}

// An exact-size copy, so that a read past the end shows under the
// sanitizers.
int RunInput(const std::string& input) {
  const std::vector<std::uint8_t> bytes(input.begin(), input.end());
  return LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

TEST(RequestsFuzzCorpus, SeedsCutAtEveryByteDoNotBreakTheRules) {
  const std::vector<std::string> seeds = Seeds();
  ASSERT_GE(seeds.size(), 10u);
  for (const std::string& seed : seeds) {
    for (std::size_t cut = 0; cut <= seed.size(); ++cut) EXPECT_EQ(RunInput(seed.substr(0, cut)), 0);
  }
}

TEST(RequestsFuzzCorpus, SeedsWithDamagedBytesDoNotBreakTheRules) {
  for (const std::string& seed : Seeds()) {
    for (std::size_t at = 1; at < seed.size(); ++at) {
      for (char replacement : {'\0', '\n', '"', '{', '\\', ':', '\x80', '\xff'}) {
        std::string damaged = seed;
        damaged[at] = replacement;
        EXPECT_EQ(RunInput(damaged), 0);
      }
    }
  }
}

TEST(RequestsFuzzCorpus, DeepAndLongInputsDoNotBreakTheRules) {
  const std::string token = "Authorization: Bearer 00112233445566778899aabbccddeeff\n";
  EXPECT_EQ(RunInput("W" + std::string(100000, '[') + std::string(100000, ']')), 0);
  EXPECT_EQ(RunInput("HPOST\n/api/v1/spin\n\nHost: 127.0.0.1:39801\n" + token + "\n" + std::string(20000, '{')), 0);
  EXPECT_EQ(RunInput("HGET\n/" + std::string(1 << 20, 'a') + "\n\n"), 0);
}

}  // namespace
}  // namespace horavia::live
