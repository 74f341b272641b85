/*
 * Keeps scratch folders, whole-file input and output and processor load in one place. File
 * contents pass through in binary mode, so bytes come back as they were written.
 */
#include "support/TestSupport.h"

#include <sched.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

TmbTempDir::TmbTempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("tmbtest-" + std::to_string(rd()));
    std::error_code ec;
    // The call returns false for a name that already exists as well as on an error, so path_ only
    // names a folder this object made and the destructor removes nothing older.
    if (fs::create_directory(p, ec)) {
      path_ = p.string() + "/";
      return;
    }
  }
  std::abort();
}

TmbTempDir::~TmbTempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool TmbWriteFile(const std::string &path, const std::string &bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), (std::streamsize)bytes.size());
  return (bool)out;
}

bool TmbWriteFile(const std::string &path, const std::vector<unsigned char> &bytes) {
  return TmbWriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string TmbReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TmbSourceDir() {
  const char *dir = std::getenv("TMB_SOURCE_DIR");
  return dir ? std::string(dir) : std::string(".");
}

static long long TmbThreadCpuUs() {
  timespec used = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return (long long)used.tv_sec * 1000000 + used.tv_nsec / 1000;
}

void TmbWorkMs(int milliseconds) {
  const long long until = TmbThreadCpuUs() + milliseconds * 1000LL;
  // The thread's CPU clock stands still while the thread is not running, so on a busy machine this
  // takes longer by the wall clock.
  while (TmbThreadCpuUs() < until) {
  }
}

void TmbShareOneProcessor(int spinners) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  sched_getaffinity(0, sizeof mine, &mine);
  int cpu = 0;
  while (cpu < CPU_SETSIZE - 1 && !CPU_ISSET(cpu, &mine))
    ++cpu;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(0, sizeof one, &one);
  // New threads inherit the affinity of their creator, so pinning must come first for the spinners
  // to compete on the same processor.
  for (int i = 0; i < spinners; ++i)
    std::thread([] {
      for (volatile bool forever = true; forever;) {
      }
    }).detach();
}
