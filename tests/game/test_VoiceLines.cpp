/*
 * Checks how a row number of the voice table becomes a file path. Voice rows lead to wav files
 * under Sound\Voice and music rows to ogg files under Music, while a row outside 0-195 is logged
 * and gives an empty path. Paths are built in ten shared buffers used in turn, so a returned
 * pointer keeps its text for nine more calls and the tenth overwrites it. A caller that needs a
 * path for longer has to copy it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Src/SlSys.h"
#include "game/VoiceLines.h"
#include "GameTestSupport.h"

namespace {

// Row 195 has a folder but no file name, so its path ends at the backslash. Music rows have a path
// but no row name.
TEST(VoiceLines, RowsNameTheirFolderAndFile) {
  struct Case {
    int row;
    const char *path;
  } cases[] = {
      {0, "Sound\\Voice\\Tmb1ActivateHVForHigher.wav"},
      {VOX_BUFFALO_CHARGING, "Sound\\Voice\\Tmb1BuffaloCharging.wav"},
      {100, "Sound\\Voice\\Tmb1ANewRecord.wav"},
      {VOX_TMB_A, "Sound\\Voice\\Tmb1TembrookA.wav"},
      {188, "Sound\\Voice\\Tmb1YouShotFemale.wav"},
      {189, "Music\\Path The.ogg"},
      {193, "Music\\Gazelle.ogg"},
      {194, "Music\\Afterlife.ogg"},
      {195, "Sound\\Voice\\"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(VoxGetFileName(c.row), c.path) << c.row;
  EXPECT_EQ(VOX_YOU_SHOT_FEMALE, 188);
  EXPECT_STREQ(VoxGetRowName(VOX_GOLD), "VOX_GOLD");
  EXPECT_EQ(VoxGetRowName(189), nullptr);
}

TEST(VoiceLines, TenBuffersTurnInARing) {
  const char *first = VoxGetFileName(VOX_GOLD);
  std::set<const char *> seen{first};
  for (int i = 0; i < 9; ++i)
    seen.insert(VoxGetFileName(VOX_SILVER));
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_STREQ(first, "Sound\\Voice\\Tmb1Gold.wav");  // ten calls later still intact
  const char *eleventh = VoxGetFileName(VOX_BRONZE);
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "Sound\\Voice\\Tmb1Bronze.wav");
}

TEST(VoiceLines, RandomRowsStayInTheirGroup) {
  // A fixed seed makes the draws the same on each run.
  SlRandSetState(7);
  for (int i = 0; i < 20; ++i)
    EXPECT_STREQ(VoxGetRandomFileName(VOX_HEAD_SHOT, VOX_HEAD_SHOT), "Sound\\Voice\\Tmb1HeadShot.wav");
  // Holds strings, not pointers, because the ring reuses its buffers. The set is sorted, so its
  // first and last entries show that both ends of the range can be drawn.
  std::set<std::string> drawn;
  for (int i = 0; i < 400; ++i)
    drawn.insert(VoxGetRandomFileName(VOX_SCREAM_A, VOX_SCREAM_G));
  EXPECT_EQ(drawn.size(), 7u);  // every scream, nothing beside them
  EXPECT_EQ(*drawn.begin(), "Sound\\Voice\\Tmb1ScreamA.wav");
  EXPECT_EQ(*drawn.rbegin(), "Sound\\Voice\\Tmb1ScreamG.wav");
}

TEST(VoiceLines, RowsOutsideTheTableGiveAnEmptyPath) {
  // The capture has to exist before the calls whose message is looked for below.
  GameLogCapture log;
  for (int row : {-1, 196, 1 << 30})
    EXPECT_STREQ(VoxGetFileName(row), "") << row;
  EXPECT_EQ(VoxGetRowName(-1), nullptr);
  EXPECT_NE(log.Text().find("Voice row 196 is outside 0-195"), std::string::npos);
}

}  // namespace
