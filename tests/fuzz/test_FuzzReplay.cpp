// Replays the committed corpus of every fuzz harness: valid seeds and the
// inputs of faults found before, each of which must load or be refused
// cleanly (the sanitizer build checks every access).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path CorpusFolder() { return fs::path(TMB_FUZZ_CORPUS); }

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const FuzzTarget &target : FuzzTargets())
    names.push_back(target.name);
  return names;
}

TEST(FuzzCorpus, EveryTargetHasSeedsAndEveryFolderATarget) {
  std::set<std::string> targets;
  for (const std::string &name : TargetNames())
    targets.insert(name);
  ASSERT_FALSE(targets.empty());
  for (const std::string &name : targets) {
    fs::path folder = CorpusFolder() / name;
    EXPECT_TRUE(fs::is_directory(folder)) << name;
    EXPECT_FALSE(fs::is_empty(folder)) << name;
  }
  for (const auto &entry : fs::directory_iterator(CorpusFolder()))
    EXPECT_EQ(targets.count(entry.path().filename().string()), 1u) << entry.path();
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, CorpusLoadsOrIsRefusedCleanly) {
  FuzzQuiet();
  FUZZFN fn = nullptr;
  for (const FuzzTarget &target : FuzzTargets())
    if (GetParam() == target.name)
      fn = target.fn;
  ASSERT_NE(fn, nullptr);
  std::vector<fs::path> inputs;
  for (const auto &entry : fs::directory_iterator(CorpusFolder() / GetParam()))
    inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path &input : inputs) {
    std::ifstream in(input, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(input.filename().string());
    // An exact-size copy, so a read one byte past it is caught.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    fn(exact.get(), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
