// A fixture whose save folder is a fresh scratch folder (the user's data
// folder points into it), with helpers for the raw bytes of save files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Src/SlFile.h"
#include "support/TestSupport.h"

class SaveFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char *old = getenv("XDG_DATA_HOME");
    hadXdg_ = old != nullptr;
    if (old)
      oldXdg_ = old;
    setenv("XDG_DATA_HOME", (dir_.Path() + "share").c_str(), 1);
    ASSERT_EQ(SlSaveSetFolder("Tembrook", "Saves"), 0);
    ASSERT_EQ(std::string(SlSaveGetFolder()), dir_.Path() + "share/Tembrook/");
  }
  void TearDown() override {
    if (hadXdg_)
      setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  std::string SavePath(const char *name) const { return std::string(SlSaveGetFolder()) + name; }
  std::string Stored(const char *name) const { return TmbReadFile(SavePath(name)); }
  bool Store(const char *name, const std::string &bytes) const { return TmbWriteFile(SavePath(name), bytes); }

  // Little-endian value of n bytes at offset of a stored image.
  static uint32_t Bytes(const std::string &image, size_t offset, size_t n) {
    uint32_t value = 0;
    for (size_t i = 0; i < n && offset + i < image.size(); ++i)
      value |= (uint32_t)(uint8_t)image[offset + i] << (8 * i);
    return value;
  }
  static uint32_t FloatBits(float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
  }

  TmbTempDir dir_;

private:
  bool hadXdg_ = false;
  std::string oldXdg_;
};
