// A test base that writes the fixture files and ".ini" into a scratch folder
// and creates skinned models from them.
#pragma once

#include <gtest/gtest.h>

#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Hyp2Fixture.h"
#include "Src/SlLog.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

class Hyp2ModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    SlLogSetOutputs(0);
    Hyp2Init(7000);
    ASSERT_TRUE(Hyp2FixWriteAll(dir.Path()));
  }
  void TearDown() override {
    while (!models.empty()) {
      models.back()->Release();
      models.pop_back();
    }
    Hyp2Shutdown();
  }
  // A model from an ".ini" of that text (released by TearDown), or null.
  HYPMODEL2 *Create(const std::string &iniText, const char *iniName = "Animal.ini",
                    const char *dataPath = nullptr) {
    std::string path = dir.File(iniName);
    if (!TmbWriteFile(path, iniText))
      return nullptr;
    HYPMODEL2 *model = HYPMODEL2::Create(path.c_str(), dataPath);
    if (model)
      models.push_back(model);
    return model;
  }

  TmbLogRestore logRestore;  // SetUp silences the log
  TmbTempDir dir;
  std::vector<HYPMODEL2 *> models;
};
