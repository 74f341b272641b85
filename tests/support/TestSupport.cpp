#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TmbTempDir::TmbTempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("tmbtest-" + std::to_string(rd()));
    std::error_code ec;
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
