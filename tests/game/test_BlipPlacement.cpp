// Score pop-ups placed by their drawn size, through the pool's own drawing
// with the shipped font: a kill's points and the widest treasure
// description of the shipped tables, hit near the left edge, the middle and
// the right edge (and near the top and the bottom), at 640 x 480 and
// 1024 x 768. Every glyph drawn over the pop-up's life, its growing echo's
// too, lies inside the screen, and the text itself below the counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "RulesTestKit.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "entity/GameEvents.h"
#include "game/AchievementInfo.h"
#include "gui/TexFont2.h"
#include "platform/d3d9/Dx9RecordBackend.h"

namespace {

const char *const kFont = "Hard Compound_20";

std::string BuildData() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return std::string(binary ? binary : ".") + "/Data/";
}

class BlipPlacementTest : public RulesTest {
protected:
  // The pool loads its font as its class is declared.
  void SetUp() override {
    std::error_code error;
    std::filesystem::create_directories(data.File("Fonts"), error);
    for (const char *ext : {".abc", ".dds"}) {
      const std::string name = std::string("Fonts/") + kFont + ext;
      ASSERT_TRUE(std::filesystem::copy_file(BuildData() + name, data.File(name),
                                             std::filesystem::copy_options::overwrite_existing, error))
          << name << ": " << error.message();
    }
    RulesTest::SetUp();
    pool = rules->GetScoreBlips();
    ASSERT_NE(pool, nullptr);
    font = TEXFONT2::Find(kFont);
    ASSERT_NE(font, nullptr) << "the shipped font";
  }
  // The treasure description of the shipped table the font draws widest
  // (the rules' own list is the kit's).
  std::u16string WidestTreasure() {
    std::istringstream lines(TmbReadFile(TmbSourceDir() + "/Data/Achievements.ini"));
    std::u16string widest;
    float most = 0;
    int id = -1;
    font->SetScale(1, 1);
    font->SetCharSpacing(0);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("id=", 0) == 0)
        id = atoi(line.c_str() + 3);
      if (line.rfind("description=", 0) != 0 || id < ACHIEVEMENT_TREASURE_BASE)
        continue;
      const std::u16string text(line.begin() + 12, line.end());  // the descriptions are ASCII
      if (font->GetTextWidth(text.c_str()) > most)
        most = font->GetTextWidth(text.c_str()), widest = text;
    }
    return widest;
  }
  // Draws the pool until its texts are gone; each glyph's corners outside
  // the screen, or a plain text's above the counters, fail.
  void DrawLife(float width, float height, float counters) {
    const float dt = 1.0f / 32;
    float clock = 0;
    for (int step = 0; step < 200 && pool->CountFree() < SCOREBLIP_POOL; ++step) {
      GameSetFrameTimes(dt, dt, clock += dt);
      pool->Update(dt);
      record->draws.clear();
      pool->Draw();
      for (const Dx9Draw &d : record->draws)
        for (uint32_t i = 0; i < d.vertexCount; ++i) {
          const DrawnVertex v = Vertex(d, static_cast<int>(i));
          ASSERT_TRUE(v.x >= -1 && v.x <= width + 1 && v.y >= -1 && v.y <= height + 1)
              << "step " << step << " (" << v.x << ", " << v.y << ")";
          if ((v.colour & 0xFFFFFF) == 0x00FF00) {  // the text, not its echo
            ASSERT_GE(v.y, counters - 1) << "step " << step;
          }
        }
    }
    ASSERT_EQ(pool->CountFree(), SCOREBLIP_POOL);
  }
  ENTSCOREBLIP *pool = nullptr;
  TEXFONT2 *font = nullptr;
};

TEST_F(BlipPlacementTest, APopUpIsDrawnWholeOnTheScreenBelowTheCounters) {
  const std::u16string treasure = WidestTreasure();
  ASSERT_GE(treasure.size(), 45u);
  RegisterScreen();
  screen.countersBottom = 110;  // the score's chain line in the shipped font
  const struct {
    int width, height;
  } sizes[] = {{640, 480}, {1024, 768}};
  for (const auto &size : sizes) {
    ASSERT_EQ(D3dResize(size.width, size.height), 0);
    D3dSetBackBufferSize(size.width, size.height);
    I3dSetViewport(0, 0, size.width, size.height, 0, 1);
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    for (bool found : {false, true})
      for (float x : {4.0f, w / 2, w - 4})
        for (float y : {4.0f, h / 2, h - 4}) {
          SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << (found ? " treasure" : " kill")
                                          << " at " << x << ", " << y);
          if (found)
            rules->ShowTreasureBlip(0, treasure.c_str(), x, y);
          else
            rules->ShowKillBlip(0, 150, x, y);
          ASSERT_EQ(pool->CountFree(), SCOREBLIP_POOL - 2);
          DrawLife(w, h, screen.countersBottom);
        }
  }
}

}  // namespace
