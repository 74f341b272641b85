// Every command of every class a script can make, run from a start-up script
// through the real program on a data folder of its own, with the bindings
// that load or start what data names: the data folder is byte for byte as it
// was, nothing is added to it, and the game goes on to its frame limit. The
// commands come from the class registry (the class tables the game publishes
// to its scripts, each class's property table), not from a list kept here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameDriveKit.h"
#include "Src/Image.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/Var2.h"
#include "entity/VarDb2.h"
#include "game/GameClasses.h"
#include "gui/GuiClasses.h"
#include "menus/MenuClasses.h"
#include "world/WorldClasses.h"

namespace {

struct ClassCommands {
  std::string global;  // the script's name of the class procedure
  std::string name;    // the class's own
  std::vector<std::string> commands;
  bool menu;  // a control or menu, made under "Menus"
};

// The classes the game publishes to its scripts, each with the commands of
// its property table, read from the registry once every class is in it.
std::vector<ClassCommands> PublishedCommands() {
  const struct {
    const ENTCLASSGLOBAL *classes;
    int count;
    bool menu;
  } tables[] = {{gEntEngineClasses, gEntEngineClassCount, false},
                {gWorldClasses, gWorldClassCount, false},
                {gGameClasses, gGameClassCount, false},
                {gGuiClasses, gGuiClassCount, true},
                {gMenuClasses, gMenuClassCount, true}};
  std::vector<ClassCommands> out;
  EXPECT_EQ(EntClassRegistryStart(), 0);
  for (const auto &table : tables)
    for (int i = 0; i < table.count; ++i)
      EXPECT_EQ(EntCreateClass(table.classes[i].proc, "", 0), 0) << table.classes[i].global;
  for (const auto &table : tables)
    for (int i = 0; i < table.count; ++i) {
      ClassCommands c{table.classes[i].global, "", {}, table.menu};
      for (EntClassRec *rec = EntFirstClass(); rec; rec = rec->next)
        if (rec->proc == table.classes[i].proc)
          c.name = rec->name;
      const VARDB2 *db = VarDbFind(c.name.c_str());
      for (const VAR2 *var = db ? db->GetFirstVar() : nullptr; var; var = var->GetNext())
        if (var->GetType() == VT_COMMAND)
          c.commands.push_back(var->GetName());
      out.push_back(c);
    }
  EntClassRegistryStop();
  return out;
}

// A start-up script that makes one entity of every class (a control or menu
// under "Menus", the rest in the world; where a class makes no second one,
// the one there is), named after a file of the data folder, runs each of
// its commands (the failures caught) and destroys what it made; then the
// doors where data names a file to write beside what it loads. It says how
// many commands ran.
std::string EveryCommandScript(const std::vector<ClassCommands> &classes) {
  std::string script =
      "Script.WaitFrame(1)\nlocal root = Game.GetRootEntity()\nlocal world = Game.GetWorldEntity()\n"
      "local menus = Entity.FindName(root, 'Menus')\nlocal ran = 0\nlocal classes = {\n";
  for (const ClassCommands &c : classes) {
    script += "  {" + c.global + ", '" + c.name + "', " + (c.menu ? "menus" : "world") + ", {";
    for (const std::string &command : c.commands)
      script += "'" + command + "', ";
    script += "}},\n";
  }
  script +=
      "}\n"
      "for _, c in ipairs(classes) do\n"
      "  pcall(Entity.CreateClass, c[1], Game.GetDataPath(), 0)\n"
      "  local ok, e = pcall(Entity.Create, c[2], c[3])\n"
      "  local made = ok and e\n"
      "  if not made then e = Entity.FindClass(root, c[2]) end\n"
      "  if made then\n"
      "    pcall(Entity.SetName, e, 'StartGrass')\n"
      "    pcall(Entity.SetString, e, 'a.grassMapFile', 'Maps/Start/GrassB.tga')\n"
      "  end\n"
      "  for _, command in ipairs(e and c[4] or {}) do\n"
      "    if pcall(Entity.Command, e, command) then ran = ran + 1 end\n"
      "  end\n"
      "  if made then pcall(Entity.Destroy, e) end\n"
      "end\n"
      "System.OutputDebugString('commands run: ' .. ran .. '\\n')\n"
      "Game.LoadEntitiesIni('Converted.ini')\n"
      "System.OutputDebugString('data folder doors tried\\n')\n";
  return script;
}

// Every file below folder: its path there and its bytes' digest.
std::map<std::string, size_t> Digests(const std::string &folder) {
  std::map<std::string, size_t> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    files[path.substr(folder.size())] = entry.is_regular_file() ? std::hash<std::string>()(TmbReadFile(path)) : 0;
  }
  return files;
}

TEST(DataFolderHostileStartup, NoCommandOrLoadAScriptAsksWritesTheDataFolder) {
  const std::string bin = GameBinaryDir();
  ASSERT_FALSE(bin.empty());
  const std::vector<ClassCommands> classes = PublishedCommands();
  int commands = 0;
  bool compile = false;
  for (const ClassCommands &c : classes) {
    commands += static_cast<int>(c.commands.size());
    for (const std::string &command : c.commands)
      compile |= c.name == "GrassPatch" && command == "Compile";
  }
  ASSERT_TRUE(compile) << "the grass patch's \"Compile\" among the commands";

  // The game in a folder of its own: the program linked, the data folder
  // copied (a write in place must not reach the build's), and a terrain
  // whose elevation is only a picture, which a load would convert beside it.
  const std::string game = bin + "/tests/artefacts/datawrites/";
  std::error_code error;
  std::filesystem::remove_all(game, error);
  std::filesystem::create_directories(game + "home/Tembrook", error);
  const std::string copy = "cp -a " + bin + "/Data " + game + "Data && ln " + bin + "/Tmb1 " + game + "Tmb1";
  ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
  const std::string shipped = TmbReadFile(bin + "/Data/Startup.lua");
  const size_t tree = shipped.find("Game.CreateEntityTree()\n");
  ASSERT_NE(tree, std::string::npos);
  ASSERT_TRUE(TmbWriteFile(game + "Data/Startup.lua",
                           shipped.substr(0, tree + 24) + EveryCommandScript(classes)));
  std::filesystem::create_directories(game + "Data/Maps/Converted", error);
  IMAGE *elevation = ImgCreate(33, 33, IMGFMT_L8);  // a grid of 32 x 32 cells
  ASSERT_NE(elevation, nullptr);
  ImgFill(elevation, 40);
  const int written = ImgWriteTga(elevation, (game + "Data/Maps/Converted/Converted elevation.tga").c_str(), nullptr);
  ImgFree(elevation);
  ASSERT_EQ(written, 0);
  ASSERT_TRUE(TmbWriteFile(game + "Data/Converted.ini",
                           "[Entities]\nConverted Terrain2\n[Converted]\n"
                           "mapName=Maps/Converted/Converted\ntileWidth=32\ntileHeight=32\n"));
  ASSERT_TRUE(TmbWriteFile(game + "home/Tembrook/Config.ini", "[kZ Config]\ndebug=1\nrunHwConfig=0\n"));
  const std::map<std::string, size_t> before = Digests(game + "Data/");

  const std::string run = "cd " + game + " && XDG_DATA_HOME=" + game +
                          "home TMB_MSGBOX=stderr TMB_EXIT_AFTER_FRAMES=20 timeout 3000 ./Tmb1 2>log.txt; "
                          "echo $? >code.txt";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string log = TmbReadFile(game + "log.txt");
  EXPECT_EQ(TmbReadFile(game + "code.txt"), "0\n") << log;
  EXPECT_NE(log.find("commands run: " + std::to_string(commands) + "\n"), std::string::npos)
      << commands << " commands: " << log;
  EXPECT_NE(log.find("data folder doors tried"), std::string::npos) << log;
  EXPECT_NE(log.find("Write refused: "), std::string::npos) << log;
  EXPECT_NE(log.find("Debug Session stopped"), std::string::npos) << "an orderly end: " << log;
  const std::map<std::string, size_t> after = Digests(game + "Data/");
  for (const auto &file : after) {
    const auto was = before.find(file.first);
    if (was == before.end())
      ADD_FAILURE() << "made: " << file.first;
    else
      EXPECT_EQ(file.second, was->second) << "changed: " << file.first;
  }
  EXPECT_EQ(after.size(), before.size()) << "a file of the data folder went";
  EXPECT_TRUE(std::filesystem::exists(game + "home/Tembrook/Config.dat")) << "the save folder is written as ever";
}

}  // namespace
