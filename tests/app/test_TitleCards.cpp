// Title cards through the whole program, in a game folder of its own: a
// start-up script whose card starts another card from its script, which
// starts another, until the innermost fails with "too many menus open" (the
// bound on the menus a script makes). Every card left then goes on to the
// press-start screen, which opens once (not once a card, each loading the
// game's resources under a redraw of the whole crowd of menus), and the
// game goes on to its frame limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameDriveKit.h"
#include "menus/Menu3Base.h"

namespace {

// Each card's times are cut to nothing, so the cards end in the first frames.
const char kStartCard[] =
    "local card = Entity.Create('MenuTitleCard', Entity.FindName(Game.GetRootEntity(), 'Menus'))\n"
    "Entity.SetString(card, 'scriptFile', 'Card.lua')\n"
    "for _, time in ipairs({'fadeInDuration', 'holdDuration', 'fadeOutDuration'}) do\n"
    "  Entity.SetFloat(card, time, 0)\n"
    "end\n"
    "Entity.Start(card)\n";

size_t Count(const std::string &text, const std::string &part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(TitleCardsHostileStartup, CardsStartingCardsEndInTheirErrorAndOnePressStartScreen) {
  const std::string bin = GameBinaryDir();
  ASSERT_FALSE(bin.empty());
  const std::string game = bin + "/tests/artefacts/titlecards-starting-cards/";
  std::error_code error;
  std::filesystem::remove_all(game, error);
  std::filesystem::create_directories(game + "home/Tembrook", error);
  const std::string link = "cp -al " + bin + "/Data " + game + "Data && ln " + bin + "/Tmb1 " + game + "Tmb1";
  ASSERT_EQ(std::system(link.c_str()), 0) << link;
  // The shipped start-up up to its entity tree (the classes and the tree),
  // then the first card a frame later.
  const std::string shipped = TmbReadFile(bin + "/Data/Startup.lua");
  const std::string tree = "Game.CreateEntityTree()\n";
  const size_t treeAt = shipped.find(tree);
  ASSERT_NE(treeAt, std::string::npos);
  std::filesystem::remove(game + "Data/Startup.lua", error);  // a link: the build's stays
  ASSERT_TRUE(TmbWriteFile(game + "Data/Startup.lua",
                           shipped.substr(0, treeAt + tree.size()) + "Script.WaitFrame(1)\n" + kStartCard));
  ASSERT_TRUE(TmbWriteFile(game + "Data/Card.lua", std::string("function Start(menu)\n") + kStartCard + "end\n"));
  ASSERT_TRUE(TmbWriteFile(game + "home/Tembrook/Config.ini", "[kZ Config]\ndebug=1\nrunHwConfig=0\n"));

  const std::string run = "XDG_DATA_HOME=" + game + "home TMB_MSGBOX=stderr TMB_EXIT_AFTER_FRAMES=90 timeout 1500 " +
                          game + "Tmb1 2>" + game + "log.txt; echo $? >" + game + "code.txt";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string log = TmbReadFile(game + "log.txt");
  EXPECT_EQ(TmbReadFile(game + "code.txt"), "0\n") << log;
  EXPECT_NE(log.find("too many menus open"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "opening MenuSplashStart"), 1u) << log;
  EXPECT_GT(Count(log, "MenuSplashStart is open already"), size_t(MENU_LIVE_MAX / 2)) << "the cards left: " << log;
  EXPECT_NE(log.find("Debug Session stopped"), std::string::npos) << "an orderly end: " << log;
}

}  // namespace
