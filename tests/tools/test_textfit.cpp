// Every string of every language's table, in the build's data folder, as
// the game draws it on the smallest screen it offers (640 x 480), with the
// shipped fonts: as the hunt's caption (a stage script may caption any
// string) its box and letters lie on the screen; as a menu's text in each
// of the factory's text looks, centred, its letters lie on the screen. A
// string that would run past an edge fails here, whatever its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Graphics/ImmediateFixture.h"
#include "Src/Dx9KernelState.h"
#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "gui/GuiClasses.h"
#include "gui/HudCaption.h"
#include "gui/TexFont2.h"
#include "menus/MenuFactory.h"
#include "menus/MenuGameRunning.h"
#include "tools/DataFolder.h"

namespace {

const float kWidth = 640, kHeight = 480;

struct REACH {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

class TextFitTest : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    gDx9.screenWidth = static_cast<int>(kWidth);
    gDx9.screenHeight = static_cast<int>(kHeight);
    gDx9.projection.m[0][0] = 2.0f / kWidth;  // the menu layer's 2-D frame
    gDx9.projection.m[1][1] = -2.0f / kHeight;
    const std::string data = DataBuildFolder() + "/";
    ASSERT_EQ(EntClassRegistryStart(), 0);
    ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
    for (int i = 0; i < gGuiClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gGuiClasses[i].proc, data.c_str(), 0), 0) << gGuiClasses[i].global;
    menu = EntCreate("EntNull", nullptr);
    ASSERT_NE(menu, nullptr);
    // The fonts the rules entity loads for the texts that find theirs by name.
    for (const char *name : {"FranklinGothicMed18"}) {
      TEXFONT2 *font = TexFont2Load((data + "Fonts/" + name).c_str());
      ASSERT_NE(font, nullptr) << name;
      fonts.push_back(font);
    }
    for (const std::string &file : DataListFiles(DataBuildFolder()))
      if (file.rfind("Tmb1Localization.", 0) == 0 && file.size() > 4 && file.compare(file.size() - 4, 4, ".dat") == 0) {
        STRTABLE table;
        ASSERT_GT(table.Load((data + file).c_str()), 0) << file;
        for (int id = 0; id < table.GetCount(); ++id)
          strings.insert(table.GetString(id));
        ++languages;
      }
  }
  void TearDown() override {
    if (menu)
      menu->DestroyTree();
    for (TEXFONT2 *font : fonts)
      font->Release();
    EntClassRegistryStop();
    ImmediateTest::TearDown();
  }

  // Where every vertex of what control drew landed.
  REACH Drawn(ENTBASE *control) {
    record->draws.clear();
    control->Draw();
    REACH r;
    for (const Dx9Draw &d : record->draws)
      for (uint32_t i = 0; i < d.primCount * 3; ++i) {
        const DrawnVertex v = Vertex(d, static_cast<int>(i));
        r.left = std::min(r.left, v.x), r.right = std::max(r.right, v.x);
        r.top = std::min(r.top, v.y), r.bottom = std::max(r.bottom, v.y);
      }
    return r;
  }
  static bool OnScreen(const REACH &r) {
    const float kRounding = 1;  // vertices sit half a pixel off their texels
    return r.left >= -kRounding && r.top >= -kRounding && r.right <= kWidth + kRounding &&
           r.bottom <= kHeight + kRounding;
  }
  static std::string Narrow(const std::u16string &text) {
    std::string out;
    for (char16_t c : text)
      out += c < 128 ? static_cast<char>(c) : '?';
    return out;
  }

  ENTBASE *menu = nullptr;
  std::vector<TEXFONT2 *> fonts;
  std::set<std::u16string> strings;  // of all languages, each once
  int languages = 0;
};

TEST_F(TextFitTest, EveryStringAsTheHuntsCaptionLiesOnTheSmallestScreen) {
  ASSERT_GE(languages, 1);
  HUDCAPTION *caption = MenuAddHuntCaption(menu);
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(caption->font, nullptr) << "the caption's font is shipped";
  int wrapped = 0;
  for (const std::u16string &text : strings) {
    caption->ShowText(text.c_str(), 1);
    const REACH r = Drawn(caption);
    EXPECT_TRUE(OnScreen(r)) << Narrow(text) << ": " << r.left << ", " << r.top << " to " << r.right << ", "
                             << r.bottom;
    wrapped += std::u16string(caption->shownText).find(u'\n') != std::u16string::npos;
  }
  EXPECT_GT(wrapped, 0) << "the long strings take two lines";
}

TEST_F(TextFitTest, EveryStringAsAMenuTextLiesOnTheSmallestScreen) {
  ASSERT_GE(languages, 1);
  CTL3BASE *(*const looks[])(const char16_t *, int, int, int, ENTBASE *) = {
      MenuAddTitle, MenuAddText, MenuAddTextSmall, MenuAddTextLarge, MenuAddTextGothic15, MenuAddTextGothic18};
  for (auto *add : looks) {
    CTL3BASE *text = add(u"", 0, 0, CTL3AL_CENTER, menu);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->font, nullptr) << "every look's font is shipped";
    for (const std::u16string &line : strings) {
      text->SetTextW(line.c_str());
      const REACH r = Drawn(text);
      EXPECT_TRUE(OnScreen(r)) << Narrow(line) << " in " << text->font->GetName() << ": " << r.left << ", " << r.top
                               << " to " << r.right << ", " << r.bottom;
    }
  }
}

}  // namespace
