// Every way the game runs a script, given one that runs away: a menu's
// script and its "Create" and "Start", a stage script and its functions, a
// one-shot script of the rules. Each ends in a script error (a box, or the
// log for a failed call) and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/SlSys.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"

namespace {

std::vector<std::string> gBoxes;

class ScriptDoorsTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    gBoxes.clear();
    SlSetMessageBoxHook([](const char *text, const char *caption) { gBoxes.push_back(std::string(caption) + "|" + text); });
    ScriptMgrGet()->SetWorkLimit(2000000);
    ScriptMgrGet()->SetMemoryLimit(16 << 20);
  }
  void TearDown() override {
    SlSetMessageBoxHook(nullptr);
    HuntTest::TearDown();
  }
  // The boxes shown since the last look, each with the text expected.
  void ExpectBoxes(std::vector<const char *> texts) {
    ASSERT_EQ(gBoxes.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_NE(gBoxes[i].find(texts[i]), std::string::npos) << gBoxes[i];
    gBoxes.clear();
  }
};

TEST_F(ScriptDoorsTest, RunawayScriptsOfMenusStagesAndTheRulesEndInScriptErrors) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Menu.lua"), "function Create(menu) while true do end end\n"
                                                 "function Start(menu) string.find(string.rep('a', 9000), 'a*a*a*b') end\n"
                                                 "while true do pcall(function() while true do end end) end\n"));
  auto *menu = Open<TESTMENU>("TestMenu");
  menu->SetScriptFile("Menu.lua");
  ASSERT_TRUE(menu->LoadScript());
  ExpectBoxes({"script ran too long"});
  EXPECT_TRUE(menu->CallScriptCreate());  // a failed call: logged, no box
  EXPECT_TRUE(menu->CallScriptStart());
  ExpectBoxes({});

  ASSERT_TRUE(TmbWriteFile(dir.File("Stage.lua"), "function PostStage() local t = {} while true do t[#t + 1] = {} end end\n"
                                                  "Script.WaitFrame(1)\n"
                                                  "while true do coroutine.resume(coroutine.create(function() "
                                                  "while true do end end)) end\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  ScriptMgrGet()->Update(0.1f);
  ExpectBoxes({"script ran too long"});
  rules->RunPostStage();
  ExpectBoxes({});

  ASSERT_TRUE(TmbWriteFile(dir.File("Once.lua"), "local t, s = {}, string.rep('x', 2^16) for i = 1, 1e9 do t[i] = s .. i end\n"));
  rules->RunScript("Once.lua");
  ExpectBoxes({"not enough memory"});
  ScriptMgrGet()->Update(0.1f);  // the one-shot script goes

  ASSERT_TRUE(TmbWriteFile(dir.File("Fine.lua"), "fine = 1\n"));
  SCRIPT *fine = rules->RunScript("Fine.lua");
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->GetGlobalInt("fine"), 1);
  ExpectBoxes({});
}

}  // namespace
