// Every test leaves the engine's global state as it found it: the tests of
// one program also run in one process, where a log level lowered by one
// test silently fails another. This listener compares the log state before
// and after each test, names a test that changed it, puts the state back so
// later tests are unaffected, and makes the program's result a failure.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "Src/SlLog.h"
#include "support/TestSupport.h"

namespace {

struct LogState {
  int outputs, levels;
  std::string file;
  bool operator==(const LogState &o) const {
    return outputs == o.outputs && levels == o.levels && file == o.file;
  }
};

LogState LogStateNow() {
  char file[1024];
  return {SlLogGetOutputs(), SlLogGetLevels(), SlLogGetFile(file, sizeof file)};
}

class StateGuard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo &) override { before = LogStateNow(); }
  void OnTestEnd(const testing::TestInfo &test) override {
    if (LogStateNow() == before)
      return;
    fprintf(stderr, "[ LEAK     ] %s.%s left the log outputs, levels or file changed\n",
            test.test_suite_name(), test.name());
    SlLogSetOutputs(before.outputs);
    SlLogSetLevels(before.levels);
    SlLogSetFile(before.file.c_str());
    gTmbStateLeaks++;
  }
  LogState before;
};

const bool gRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
  return true;
}();

}  // namespace
