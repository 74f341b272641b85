/*
 * Checks the built data folder from two sides: as plain files, through the lint and direct reads
 * of their bytes, and through the engine's own loaders on a Direct3D device. The lint itself is
 * tested by damaging good files in a temporary folder and looking for the expected words in its
 * report, where an empty report means no problem. The name tables at the top feed both the file
 * checks and the device tests. Tests that read a record table copy its records out and close it
 * before they load what the records name. Tests that switch the language set it back to 0 at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Graphics/CxbFont.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Model.h"
#include "Graphics/Mdl3Ex.h"
#include "Src/SlCfg.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Dx9KernelFixture.h"
#include "Src/Loc.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "Src/StrTable.h"
#include "game/VoiceLines.h"
#include "support/TestSupport.h"
#include "tools/DataFolder.h"
#include "tools/DataLint.h"
#include "tools/datagen/DgAnimalEffects.h"
#include "tools/datagen/DgAnimalModel.h"

namespace {

// Joins with a forward slash and changes nothing in the name, so callers turn backslashes round
// first when they go to the file system.
std::string Shipped(const std::string &relative) { return DataBuildFolder() + "/" + relative; }

// Names as the engine asks for them.
const char *const kTextures[] = {"DefaultTexture",
                                 "Particles.dds",
                                 "Menu\\Tmb1Cursors.dds",
                                 "Maps/Start/StartTex00x00.dds",
                                 "Maps/Start/StartTex03x03.dds",
                                 "Maps/Start/StartBase.dds",
                                 "Textures/TerrainDetail.dds",
                                 "Textures/Clouds.dds",
                                 "Menu\\Tmb1Buttons.dds",
                                 "Menu\\Qvr1MenuButtons",
                                 "Menu\\Tmb1CheckBox.dds",
                                 "Menu\\Tmb1Spinner.dds",
                                 "Menu\\Tmb1ArrowUp.dds",
                                 "Menu\\Tmb1ArrowDown.dds",
                                 "Menu\\Tmb1Frame.dds",
                                 "Menu\\DevSlide00.dds",
                                 "Menu\\DevSlide02.dds",
                                 "SunDisc",
                                 "Glare",
                                 "Lens Flare 1",
                                 "Lens Flare 2",
                                 "SunGlare",
                                 "SplashRipple",
                                 "SplashWake",
                                 "Textures/SkyClouds.dds",
                                 "Textures/RainDrop.dds",
                                 "Qvr1WaterFader.dds",
                                 "Textures\\Water\\Ripple000",
                                 "Textures\\Water\\Glint007",
                                 "Textures\\FenceRail.dds",
                                 "Textures\\Mist.dds",
                                 "Textures\\MistMask.dds",
                                 "TMB1HudParts.dds",
                                 "TMB1HudDashboardBlack.dds",
                                 "TMB1HudDashboardRed.dds",
                                 "TMB1HudDashboardGlow.dds",
                                 "ZoomMask1.dds",
                                 "Tmb1HudDamageSlash.dds",
                                 "Tmb1HudDamageSpatter.dds",
                                 "TMB1HudOuterGlowStrip.dds",
                                 "Models\\Accessories\\ThumbShell300WinMag.dds",
                                 "Models\\Accessories\\ThumbShell50AE.dds",
                                 "Models\\Accessories\\ThumbShell20Gauge.dds",
                                 "Models\\Accessories\\ThumbArrow.dds",
                                 "Models\\Accessories\\ThumbBrelinNone.dds",
                                 "Models\\Accessories\\ThumbGlassesNone.dds",
                                 "Models\\Accessories\\ThumbGloveNone.dds",
                                 "Models\\Accessories\\ThumbScentNone.dds",
                                 "Models\\Accessories\\ThumbCamoNone.dds",
                                 "Menu\\Tmb1MenuMedals.dds",
                                 "Menu\\Tmb1PreviewDefault.dds",
                                 "Menu\\TMB1Tournament3Icon.dds",
                                 "Maps\\Stage5-7\\preview.dds"};
// Models and sounds as the shipped worlds name them (the pose models as the
// flock builds their names).
const char *const kModels[] = {"Models/Birds/Bird",        "Models/Birds/BirdFlap00.MD3",
                               "Models/Birds/BirdFlap01.MD3", "Models/Birds/BirdFlap02.MD3",
                               "Models/Birds/BirdFlap03.MD3", "Models/Birds/BirdFlap04.MD3",
                               "Models/Birds/BirdDive.MD3", "Models/Birds/BirdPerched.MD3",
                               "Models/Insects/Fly",          "Models/Props/Armory",
                               "Models/Props/ArmoryDoor",     "Models/Props/Pylon",
                               "Models/Props/WindPump"};
// These are complete names with forward slashes, so the existence test uses them unchanged,
// without withExtension.
const char *const kSounds[] = {"Sound/Weather/ThunderRumble.wav", "Sound/Weather/ThunderClap.wav",
                               "Sound/Weather/ThunderCrash.wav",  "Sound/Weather/RainLoop.wav",
                               "Sound/Birds/BirdCall1.wav",       "Sound/Birds/BirdCall2.wav",
                               "Sound/Birds/BirdCall3.wav",       "Sound/Props/DoorCreak.wav",
                               "Sound/Props/DoorThud.wav",        "Sound/Hud/MessageBurst.wav"};
// Each entry stands for two files, an ".abc" and a ".dds" with the same base name. The spellings
// are mixed on purpose of the checks: no extension, ".abc" or ".fnt", all of which have to lead to
// the same pair.
const char *const kFonts[] = {"Fonts\\CourierNew9",         "Fonts\\CourierNew9o",
                              "Fonts\\Mafuta_48_Beveled.fnt", "Fonts\\Mafuta_32.abc",
                              "Fonts\\Mafuta28o",           "Fonts\\Mafuta20o.abc",
                              "Fonts\\Hard Compound_20",    "Fonts\\Hard Compound_14.abc",
                              "Fonts\\AvantGardeMd24",      "Fonts\\FranklinGothicMed13",
                              "Fonts\\FranklinGothicMed15", "Fonts\\FranklinGothicMed18",
                              "Fonts\\FranklinGothic20os",  "Fonts\\TradeGothic16",
                              "Fonts\\AvantGardeMdITCTT_20"};

// Overwrites four bytes with the value, lowest byte first, so 4 becomes 04 00 00 00. The string
// must already reach at + 4, as nothing here makes it longer.
void PutWord(std::string &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

TEST(DataLint, EveryShippedFileReadsCleanly) {
  std::vector<std::string> files = DataListFiles(DataBuildFolder());
  // Without this an empty or unbuilt folder would pass, since the loop would have nothing to
  // check.
  ASSERT_FALSE(files.empty()) << "build the data folder first";
  for (const std::string &file : files)
    EXPECT_EQ("", DataLintFile(Shipped(file))) << file;
}

TEST(DataLint, TheDataFolderHoldsNoBuildFiles) {
  for (const char *name : {"CMakeFiles", "Makefile", "cmake_install.cmake", "CTestTestfile.cmake", "build.ninja"})
    EXPECT_FALSE(std::filesystem::exists(Shipped(name))) << name;
}

// Spelled as the engine asks for them, so the names hold without the file
// layer's case folding.
TEST(DataLint, TheEngineFindsEveryFileItAsksFor) {
  // Turns an engine name into a file name: backslashes become slashes and the extension is set or
  // replaced, so "Fonts\Mafuta_48_Beveled.fnt" with "abc" gives "Fonts/Mafuta_48_Beveled.abc". The
  // name goes through a local buffer because SlSetExtension works on a char array; the result is
  // copied into a string before that buffer goes out of scope.
  auto withExtension = [](std::string name, const char *extension) {
    char path[SL_MAX_PATH];
    std::replace(name.begin(), name.end(), '\\', '/');
    snprintf(path, sizeof(path), "%s", name.c_str());
    return std::string(SlSetExtension(path, extension));
  };
  for (const char *texture : kTextures)
    EXPECT_TRUE(std::filesystem::exists(Shipped(withExtension(texture, "dds")))) << texture;
  for (const char *font : kFonts) {
    EXPECT_TRUE(std::filesystem::exists(Shipped(withExtension(font, "abc")))) << font;
    EXPECT_TRUE(std::filesystem::exists(Shipped(withExtension(font, "dds")))) << font;
  }
  for (const char *model : kModels)
    EXPECT_TRUE(std::filesystem::exists(Shipped(withExtension(model, "md3")))) << model;
  for (const char *sound : kSounds)
    EXPECT_TRUE(std::filesystem::exists(Shipped(sound))) << sound;
  for (int row = 0; row < VOX_ROW_COUNT; ++row) {  // spoken lines and music tracks
    std::string sound = VoxGetFileName(row);
    std::replace(sound.begin(), sound.end(), '\\', '/');
    // A row whose name ends in a slash gives a folder with no file in it, so there is nothing to
    // look for.
    if (sound.back() != '/') {
      EXPECT_TRUE(std::filesystem::exists(Shipped(sound))) << sound;
    }
  }

  // One table per language, each holding the source's strings in its column.
  const std::string csv = TmbSourceDir() + "/Data/Tmb1Localization.csv";
  // The language id is global state: setting it makes LocGetLanguageName return the name that
  // picks both the column of the source table and the shipped file. Ids 0 to 10 are walked, which
  // makes eleven tables.
  for (int id = 0; id <= 10; ++id) {
    LocSetLanguageId(id);
    std::string name = std::string("Tmb1Localization.") + LocGetLanguageName() + ".dat";
    STRTABLE source, shipped;
    ASSERT_EQ(0, source.CompileCsv(csv.c_str(), LocGetLanguageName()));
    // Load gives the number of strings, so this line loads the table and compares the counts in
    // one step. It must hold before the loop below, which uses the source's count to index both
    // tables.
    ASSERT_EQ(source.GetCount(), shipped.Load(Shipped(name).c_str())) << name;
    for (int i = 0; i < source.GetCount(); ++i)
      EXPECT_EQ(std::u16string(source.GetString(i)), std::u16string(shipped.GetString(i))) << name << " " << i;
  }
  // Later tests in the same process would otherwise start with the last language still set.
  LocSetLanguageId(0);
}

TEST(DataLint, CatchesDamagedFiles) {
  TmbTempDir dir;
  const std::string texture = TmbReadFile(Shipped("DefaultTexture.dds"));
  const std::string font = TmbReadFile(Shipped("Fonts/CourierNew9.abc"));
  const std::string fontTexture = TmbReadFile(Shipped("Fonts/CourierNew9.dds"));
  // The damage below writes at fixed offsets, so the sizes are checked first. A 64 x 64 texture of
  // 4-byte texels after the 128-byte DDS header takes 128 + 16384 = 16512 bytes. A font with 256
  // two-byte character entries and six 24-byte glyphs takes 26 + 512 + 144 = 682, enough to reach
  // glyph 5.
  ASSERT_GT(texture.size(), 128u + 64 * 64 * 4);
  ASSERT_GT(font.size(), 26u + 512 + 24 * 6);
  const std::string model = TmbReadFile(Shipped("Foliage/Plant00.md3"));
  // Short prefixes of real files serve as the good records, so each case below differs from valid
  // data in one place only. The size checks that follow catch a source file shorter than its
  // prefix.
  const std::string plants = TmbReadFile(Shipped("Maps/Start/Start.foliage")).substr(0, 32);
  const std::string grass = TmbReadFile(Shipped("StartGrass.fol")).substr(0, 60);
  ASSERT_EQ(plants.size(), 32u);
  ASSERT_EQ(grass.size(), 60u);
  std::string badPlant = plants, unended = grass;
  badPlant[0] = 12;
  // Records here are 20 bytes long, so the 60 bytes hold three, and 20 + 16 is byte 16 of the
  // second one. Counting from 0, the lint reports it as record 1.
  unended[20 + 16] = 0;

  std::string transparent = texture;
  // Alpha is the fourth byte of each texel, so the walk starts at 131 and steps by 4. The colours
  // stay as they were, and the fault is the missing opacity alone.
  for (size_t i = 128 + 3; i < transparent.size(); i += 4)
    transparent[i] = 0;
  std::string version4 = font;
  // The first word of the font file is its version; the reader refuses a 4 there although the rest
  // of the file is intact.
  PutWord(version4, 0, 4);
  // Glyph 5's left edge one texel into its neighbour's gap.
  std::string shifted = font;
  // The highest character code sits in two bytes, low byte first, at offset 20. The character
  // table has an entry for each code from 0 to that one, hence the + 1, and the glyphs follow it.
  // With a highest code of 255, glyph 5 starts at 26 + 512 + 120 = 658.
  const size_t maxChar = static_cast<uint8_t>(font[20]) | static_cast<uint8_t>(font[21]) << 8;
  const size_t glyph5 = 26 + 2 * (maxChar + 1) + 24 * 5;
  float left;
  // The offset need not be a multiple of 4 (658 is not), so the float is moved with memcpy and not
  // through a cast pointer.
  std::memcpy(&left, &shifted[glyph5], 4);
  // Glyph edges are fractions of the texture's width, which the DDS header holds at offset 16. One
  // texel of a 256 wide texture is 1 / 256 = 0.00390625. Moving just the left edge makes the cell
  // one texel wider than the glyph's stated size.
  left -= 1.0f / static_cast<float>(static_cast<uint8_t>(fontTexture[16]) | static_cast<uint8_t>(fontTexture[17]) << 8);
  std::memcpy(&shifted[glyph5], &left, 4);
  STRTABLE withEmpty;
  // Row A is string 0, so the blank row B is string 1 and row C is string 2. The byte 0x92 in C is
  // character 146, the number the report has to give.
  ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), std::string("Id,English\nA,one\nB,\nC,it\x92s\n")));
  ASSERT_EQ(0, withEmpty.CompileCsv(dir.File("s.csv").c_str(), "English"));
  ASSERT_EQ(0, withEmpty.Save(dir.File("empty.dat").c_str()));

  // Each row is a file to write, its bytes and words the report must contain. "odd.elv" holds 33 *
  // 32 = 1056 floats, which is no square number. "nan.elv" has a proper 33 x 33 field whose last
  // float is the bytes 00 00 c0 7f, a NaN; its length is passed explicitly because a plain literal
  // would end at the first zero byte. "tail.fol" keeps 45 bytes, two records of 20 and 5 bytes
  // over.
  struct Case {
    std::string file, bytes, problem;
  } cases[] = {
      {"short.dds", texture.substr(0, 200), "DDS"},
      {"clear.dds", transparent, "fully transparent"},
      {"old.abc", version4, "the font reader refused it"},
      {"cut.abc", font.substr(0, font.size() - 1), "the font reader refused it"},
      {"lone.abc", font, "no readable A8R8G8B8 texture"},
      {"shifted.abc", shifted, "glyph 5: cell is not its size"},
      {"bad.lua", "function (", "'<name>' expected"},
      {"noise.wav", "RIFF1234WAVEdata", "not a WAV file"},
      {"music.ogg", "OggS", "not an Ogg Vorbis file"},
      {"cut.bmp", TmbReadFile(Shipped("ConfigBanner.bmp")).substr(0, 100), "the picture control cannot read it"},
      {"movie.mpg", "OggS", "no check knows the extension \".mpg\""},
      {"twice.ini", "; table\n[A]\nx=1\n[B]\ny=1\n y=2\n[A]\nz=1\n", "section [A] twice"},
      {"keys.ini", "[A]\nx=1\ny=1\n y=2\n", "key y twice in [A]"},
      {"open.ini", "[A]\nx=1\n[B\ny=1\n", "not closed"},
      {"odd.elv", std::string(33 * 32 * 4, '\0'), "not a square field"},
      {"nan.elv", std::string(33 * 33 * 4 - 4, '\0') + std::string("\0\0\xc0\x7f", 4), "loader refused it"},
      {"cut.md3", model.substr(0, model.size() - 2), "the model loader refused it"},
      {"lone.md3", model, "no Plants.dds beside the model"},
      {"tail.foliage", plants + "xyz", "a partial record"},
      {"type.foliage", badPlant, "type 12 or its place"},
      {"tail.fol", grass.substr(0, 45), "a partial record"},
      {"open.fol", unended, "record 1 is damaged"},
  };
  // The shifted font needs its texture beside it, or the lint would stop at the missing texture as
  // it does for "lone.abc", and the glyph check would not be reached.
  ASSERT_TRUE(TmbWriteFile(dir.File("shifted.dds"), fontTexture));
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(dir.File(c.file), c.bytes));
    std::string problems = DataLintFile(dir.File(c.file));
    EXPECT_NE(std::string::npos, problems.find(c.problem)) << c.file << ": " << problems;
  }
  const std::string tableProblems = DataLintFile(dir.File("empty.dat"));
  EXPECT_NE(std::string::npos, tableProblems.find("string 1 is empty"));
  EXPECT_NE(std::string::npos, tableProblems.find("string 2 has character 146 no font draws"));
  // The texture by itself passes, so the problem found in "shifted.abc" lies in the font file.
  EXPECT_EQ("", DataLintFile(dir.File("shifted.dds")));
}

// A generated species, then damage: each skinned-model or static-model fault
// is named, and the undamaged files pass.
TEST(DataLint, CatchesDamagedModels) {
  TmbTempDir dir;
  const DGANIMALKIND &kind = gDgAnimalKinds[SPECIES_IMPALA];
  const std::string stem = dir.File(kind.stem);
  // The second argument is put in front of the file names, so it needs the final slash. The ".ini"
  // is not among the files written here and follows separately.
  ASSERT_EQ(0, DgAnimalWriteModel(kind, (dir.Path() + "/").c_str()));
  const std::string ini = DgAnimalIni(kind, false);
  ASSERT_TRUE(TmbWriteFile(stem + ".ini", ini));
  EXPECT_EQ("", DataLintFile(stem + ".ini"));
  EXPECT_EQ("", DataLintFile(stem + "Run.caf"));
  // Only the ".ini" made with female set to false has been written, so the "F" skeleton lies there
  // with nothing naming it.
  EXPECT_NE(std::string::npos, DataLintFile(stem + "F.crf").find("no skinned-model .ini beside it names it"));

  std::string wingZone = ini;
  // 22 is the length of "zone01.bone=Bip01 Head". If the generator stopped writing that text, find
  // would return npos and replace would throw, so the case cannot quietly run on undamaged text.
  // The clip's name below works the same way with 8 characters.
  wingZone.replace(wingZone.find("zone01.bone=Bip01 Head"), 22, "zone01.bone=Bip01 Wing");
  std::string lostClip = ini;
  lostClip.replace(lostClip.find("Walk.caf"), 8, "Fly.caf");
  ASSERT_EQ(0, DgWriteFeather(dir.File("Made.md3")));
  const std::string feather = TmbReadFile(dir.File("Made.md3"));
  // "Stray.caf" has the same bytes as the run clip that passed above; only its name, which no
  // ".ini" mentions, is at fault. An empty problem marks a file that must pass.
  struct Case {
    std::string file, bytes, problem;
  } cases[] = {
      {"Wing.ini", wingZone, "zone 1: no bone \"Bip01 Wing\""},
      {"Lost.ini", lostClip, "does not load"},
      {"Stray.caf", TmbReadFile(stem + "Run.caf"), "no skinned-model .ini beside it names it"},
      {"Cut.md3", feather.substr(0, feather.size() - 8), "the model loader refused it"},
      {"Feather.md3", feather, ""},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(dir.File(c.file), c.bytes));
    std::string problems = DataLintFile(dir.File(c.file));
    // An empty problem needs its own branch, because find("") succeeds at position 0 in any report
    // and would let every fault through.
    if (c.problem.empty())
      EXPECT_EQ("", problems) << c.file;
    else
      EXPECT_NE(std::string::npos, problems.find(c.problem)) << c.file << ": " << problems;
  }
  const std::string mesh = TmbReadFile(stem + ".cmf");
  ASSERT_TRUE(TmbWriteFile(stem + ".cmf", mesh.substr(0, mesh.size() / 2)));
  EXPECT_NE(std::string::npos, DataLintFile(stem + ".cmf").find("does not load with the skeleton")) << "cut mesh";
  // The whole mesh goes back before the texture is removed, so the next report can only come from
  // the missing hide.
  ASSERT_TRUE(TmbWriteFile(stem + ".cmf", mesh));
  std::filesystem::remove(stem + ".dds");
  EXPECT_NE(std::string::npos, DataLintFile(stem + ".ini").find("map Impala.dds of")) << "no hide";
}

// Through the texture resource on the device, with the engine's spelling
// (backslashes, no extension or another one) and no default to fall back on.
class DataOnDevice : public Dx9KernelTest {};

TEST_F(DataOnDevice, ShippedTexturesLoad) {
  CreateFullScreen(64, 48);
  // The fonts' textures join the list without an extension: SlStripExtension turns
  // "Fonts\Mafuta_32.abc" into "Fonts\Mafuta_32", and the texture loader has to find the ".dds"
  // from that.
  std::vector<std::string> names(std::begin(kTextures), std::end(kTextures));
  for (const char *font : kFonts) {
    char path[SL_MAX_PATH];
    names.push_back(SlStripExtension(font, path));
  }
  for (const std::string &name : names) {
    I3DTEXTURE2 *texture =
        I3DTEXTURE2::CreateFromFile((DataBuildFolder() + "\\" + name).c_str(), nullptr, I3DTEX_NODEFAULT);
    ASSERT_NE(nullptr, texture) << name;
    EXPECT_EQ(1, texture->format) << name;  // A8R8G8B8
    EXPECT_GE(texture->width, 16) << name;  // a real image, not a stub
    texture->Release();
  }
}

// Through the font resource: the engine's names load, measure and fall back
// to glyph 0 for characters the fonts lack.
TEST_F(DataOnDevice, ShippedFontsLoad) {
  CreateFullScreen(64, 48);
  for (const char *name : kFonts) {
    CXBFont font;
    ASSERT_EQ(0, font.Load((DataBuildFolder() + "\\" + name).c_str())) << name;
    float width = 0, height = 0;
    // The text has two lines and a letter outside ASCII. Its width must exceed that of a single Z,
    // and its height is one line step plus the height of the last line, as the check below adds
    // up.
    ASSERT_EQ(0, font.MeasureText(u"Zur\u00FCck\nA", &width, &height, 0));
    EXPECT_GT(width, font.GetCharWidth(u'Z')) << name;
    EXPECT_EQ(font.fontHeight + font.GetLineHeight(), height) << name;
    // The euro sign is a character the fonts lack, so it must measure the same as the question
    // mark.
    EXPECT_EQ(font.GetCharWidth(u'?'), font.GetCharWidth(u'\u20AC')) << name;
  }
}

// Every record of "AnimalData.ini" names a skinned model that loads with the
// eleven animations in their slots, the root bone "Bip01" and at least the
// enclosing, head and heart zones on bones it has; and sounds that exist.
TEST_F(DataOnDevice, ShippedAnimalsLoad) {
  CreateFullScreen(64, 48);
  // The model system has to be up before the first Create, and it is shut down only after each
  // model has been released.
  Hyp2Init(7000);
  ASSERT_EQ(0, SlCfgOpen((DataBuildFolder() + "/AnimalData.ini").c_str()));
  struct Record {
    std::string model;
    std::vector<std::string> sounds;
  };
  // The config calls take no handle and work on one shared open file. The names are therefore
  // copied into records first, and the file is closed before any model loads.
  std::vector<Record> records;
  const char *const soundKeys[] = {"smpGruntFile",      "smpCollapseFile.0", "smpCollapseFile.1", "smpCollapseFile.2",
                                   "smpDeathFile.0",    "smpDeathFile.1",    "smpRunFile",        "smpCallFile.0",
                                   "smpCallFile.1"};
  char section[32], value[SL_CFG_VALUE_MAX];
  // The comma builds the section name before each lookup: "Animal000", "Animal001" and so on. The
  // walk ends at the first number without a section, so a gap in the numbering would hide the
  // records behind it; the count of 34 after the loop would expose that.
  for (int i = 0; snprintf(section, sizeof section, "Animal%03d", i), SlCfgFindSection(section) == 0; ++i) {
    Record r;
    SlCfgGetValue("animFile", value);
    r.model = value;
    for (const char *key : soundKeys) {
      SlCfgGetValue(key, value);
      r.sounds.push_back(value);
    }
    records.push_back(r);
  }
  SlCfgClose();
  ASSERT_EQ(records.size(), 34u);
  for (const Record &r : records) {
    HYPMODEL2 *model = HYPMODEL2::Create((DataBuildFolder() + "\\" + r.model).c_str(), nullptr);
    ASSERT_NE(nullptr, model) << r.model;
    EXPECT_NE(nullptr, model->GetStaticMesh()) << r.model;
    EXPECT_GE(model->FindBone("Bip01"), 0) << r.model;
    // Slots 0 to 10 must each have a clip that lasts some time. The check after the loop asks for
    // slot 11, one past the last, and expects zero.
    for (int clip = 0; clip < 11; ++clip)
      EXPECT_GT(model->GetAnimationDuration(clip), 0.0f) << r.model << " " << clip;
    EXPECT_EQ(0.0f, model->GetAnimationDuration(11)) << r.model;
    EXPECT_GE(model->GetZoneCount(), 3) << r.model;
    // As with FindBone above, an index of 0 or more means that the bone was found in the skeleton.
    for (int z = 0; z < model->GetZoneCount(); ++z)
      EXPECT_GE(model->GetZone(z)->bone, 0) << r.model << " zone " << z;
    model->Release();
    for (std::string sound : r.sounds) {
      std::replace(sound.begin(), sound.end(), '\\', '/');
      EXPECT_TRUE(std::filesystem::exists(Shipped(sound))) << sound;
    }
  }
  Hyp2Shutdown();
}

// Every record of "WeaponData.ini" names a gun model that loads with the
// "Muzzle", "EjectionPort" and "AttachScope" nodes (the muzzle ahead of the
// grip), a muzzle flash and a case model that load when named, and sounds
// that exist; so do the fixed sounds, the scope, the coins and the chest.
TEST_F(DataOnDevice, ShippedWeaponsAndPickupsLoad) {
  CreateFullScreen(64, 48);
  auto asFile = [](std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
  };
  // Tells whether a model and its geometry load. The answer is taken before Release, since the
  // model may not be touched after it, and a failed Create leaves nothing to release.
  auto loads = [](const std::string &name) {
    MDL3EX *model = MDL3EX::Create((DataBuildFolder() + "\\" + name).c_str());
    const bool ok = model && model->geometry;
    if (model)
      model->Release();
    return ok;
  };
  ASSERT_EQ(0, SlCfgOpen((DataBuildFolder() + "/WeaponData.ini").c_str()));
  std::vector<std::vector<std::string>> records;
  // The order matters: entries 0 to 2 are the gun, muzzle flash and case models, and entries 3 to
  // 6 are sounds. The checks below pick them out by these positions.
  const char *const keys[] = {"modelFile",     "mzlFlashModelFile", "shellModelFile", "sfxShotFile.0",
                              "sfxShotFile.1", "sfxReloadFile",     "sfxChamberFile"};
  char section[32], value[SL_CFG_VALUE_MAX];
  for (int i = 0; snprintf(section, sizeof section, "Weapon%03d", i), SlCfgFindSection(section) == 0; ++i) {
    std::vector<std::string> r;
    for (const char *key : keys) {
      // Clearing the buffer keeps the previous key's text from being taken for this one, so a
      // missing key gives an empty string.
      value[0] = 0;
      SlCfgGetString(value, key, "", sizeof value);
      r.push_back(value);
    }
    records.push_back(r);
  }
  SlCfgClose();
  ASSERT_EQ(records.size(), 11u);  // through record 10, the second shotgun
  for (const std::vector<std::string> &r : records) {
    MDL3EX *gun = MDL3EX::Create((DataBuildFolder() + "\\" + r[0]).c_str());
    ASSERT_TRUE(gun && gun->geometry) << r[0];
    for (const char *node : {"Muzzle", "EjectionPort", "AttachScope"})
      EXPECT_NE(nullptr, gun->FindNode(node)) << r[0] << " " << node;
    VECTOR3 muzzle;
    gun->GetNodePosition("Muzzle", &muzzle);
    // The model's z axis points forward, so a muzzle ahead of the grip has a clearly positive z.
    EXPECT_GT(muzzle.z, 0.1f) << r[0];
    gun->Release();
    EXPECT_TRUE(loads(r[1])) << r[1];
    // A weapon may leave its case model blank, and the empty name then passes without a load. The
    // flash model above has no such exception.
    EXPECT_TRUE(r[2].empty() || loads(r[2])) << r[2];
    for (size_t s = 3; s < r.size(); ++s)
      EXPECT_TRUE(std::filesystem::exists(Shipped(asFile(r[s])))) << r[s];
  }
  for (const char *model : {"Models\\Gear\\BrassScope.md3", "Models\\Effects\\goldcoin.md3",
                            "Models\\Effects\\silvercoin.md3", "Models\\Effects\\bronzecoin.md3",
                            "Models\\Props\\TreasureChest.md3", "Models\\Weapons\\Ammo\\Shell12Gauge.md3",
                            "Models\\Weapons\\Ammo\\Shell50AE.md3", "Models\\Weapons\\Ammo\\Shell300WinMag.md3"})
    EXPECT_TRUE(loads(model)) << model;
  for (const char *sound : {"Sound\\Weapons\\GunDry1.wav", "Sound\\Weapons\\ShellFall1.wav",
                            "Sound\\Weapons\\ShellFall2.wav", "Sound\\Weapons\\ShellFall3.wav",
                            "Sound\\Qvr1LandedFish.wav", "Sound\\413226_FOLEYBANK__ca edit.wav"})
    EXPECT_TRUE(std::filesystem::exists(Shipped(asFile(sound)))) << sound;
}

// The join screens and the shop turn each weapon on a turntable (a vertical
// field of view of 0.785385 rad, the display's aspect, at least 4:3) at its
// "viewDist": seen broadside or turned towards the viewer, every gun stays
// inside the view. Turned by a, the end at half-length r from the turning
// axis lies at r cos a across and d - r sin a deep; across / deep peaks at
// r / sqrt(d^2 - r^2).
TEST_F(DataOnDevice, ShippedWeaponsFitTheTurntableViews) {
  CreateFullScreen(64, 48);
  // Half the view's size at depth 1: tan(0.3926925) is about 0.4142 up and, at 4:3, about 0.5523
  // across. A wider display only adds room at the sides, so 4:3 is the tightest case.
  const float halfHeight = std::tan(0.785385f / 2), halfWidth = halfHeight * 4 / 3;
  ASSERT_EQ(0, SlCfgOpen((DataBuildFolder() + "/WeaponData.ini").c_str()));
  std::vector<std::pair<std::string, float>> guns;
  char section[32], model[SL_CFG_VALUE_MAX];
  for (int i = 0; snprintf(section, sizeof section, "Weapon%03d", i), SlCfgFindSection(section) == 0; ++i) {
    SlCfgGetString(model, "modelFile", "", sizeof model);
    // A record without "viewDist" ends up with 0, which the distance check below rejects because r
    // is never negative.
    float distance = 0;
    SlCfgGetFloat(&distance, "viewDist", 0);
    guns.push_back({model, distance});
  }
  SlCfgClose();
  ASSERT_EQ(guns.size(), 11u);
  for (const auto &[name, distance] : guns) {
    MDL3EX *gun = MDL3EX::Create((DataBuildFolder() + "\\" + name).c_str());
    ASSERT_TRUE(gun && gun->geometry && gun->geometry->numNodes > 0) << name;
    // The root is a reference into the model's geometry, so the half sizes are worked out before
    // Release. r is half the box's diagonal seen from above, the furthest a corner gets from a
    // vertical axis through the box's centre.
    const MDL3NODE &root = gun->geometry->nodes[0];
    const float hx = (root.boundMax.x - root.boundMin.x) / 2, hy = (root.boundMax.y - root.boundMin.y) / 2,
                hz = (root.boundMax.z - root.boundMin.z) / 2, r = std::sqrt(hx * hx + hz * hz);
    gun->Release();
    // This keeps the value under the square root and the divisor distance - r above zero in the
    // two checks that follow.
    ASSERT_GT(distance, r) << name;
    // At a distance of 2, an r of 0.9 gives 0.9 / sqrt(3.19), about 0.504, and fits; an r of 1
    // gives about 0.577 and does not.
    EXPECT_LE(r / std::sqrt(distance * distance - r * r), halfWidth) << name << " at " << distance;
    // The height is judged where the gun comes nearest to the viewer, at depth distance - r. With
    // a distance of 2, an r of 0.9 and an hy of 0.4 that is 0.4 / 1.1, about 0.364, inside 0.4142.
    EXPECT_LE(hy / (distance - r), halfHeight) << name << " at " << distance;
  }
}

namespace {

// Pairs a thumbnail with the part of it that is shown; the texture itself can be larger than this
// tile.
struct THUMBCUT {
  std::string file;
  int width, height;  // the tile a reader cuts out of the texture's corner
};

// The thumbnails of a record list with the tile each is cut to: a primary
// weapon's 256 x 64 strip, a sidearm's and a scope-slot item's (typeId 2)
// 85 x 43, any other item's 43 x 43.
void ListThumbs(const char *table, const char *prefix, std::vector<THUMBCUT> *out) {
  // ASSERT needs a function that returns void, which is why the list comes back through a pointer.
  // A failure here leaves this function only, and the calling test goes on.
  ASSERT_EQ(0, SlCfgOpen((DataBuildFolder() + "/" + table).c_str())) << table;
  char section[32], thumb[SL_CFG_VALUE_MAX], primary[16];
  for (int i = 0; snprintf(section, sizeof section, "%s%03d", prefix, i), SlCfgFindSection(section) == 0; ++i) {
    SlCfgGetString(thumb, "thumbFile", "", sizeof thumb);
    SlCfgGetString(primary, "primaryWeapon", "FALSE", sizeof primary);
    int32_t type = 0;
    SlCfgGetInt(&type, "typeId", 0);
    // Only a weapon record can be a strip, and the flag has to read exactly "TRUE". Since every
    // weapon is at least wide, "typeId" matters for accessories alone.
    const bool weapon = strcmp(prefix, "Weapon") == 0, strip = weapon && strcmp(primary, "TRUE") == 0;
    const bool wide = weapon || type == 2;
    out->push_back({thumb, strip ? 256 : wide ? 85 : 43, strip ? 64 : 43});
  }
  SlCfgClose();
}

}  // namespace

// The menus and the hunt's icon bar cut a thumbnail's top-left tile out of
// a texture 64 high and 64, 128 or 256 wide (the tile's width rounded up):
// all of the picture lies in that tile, so nothing is cut off and no part
// of the picture repeats into a wide slot.
TEST(DataLint, EveryThumbnailFitsTheTileItsReadersCut) {
  // The pictures for empty slots are listed by hand, six in all, ahead of those taken from the
  // record tables.
  std::vector<THUMBCUT> thumbs = {{"Models\\Accessories\\ThumbBrelinNone.dds", 85, 43}};
  for (const char *none : {"Glasses", "Sunglasses", "Glove", "Scent", "Camo"})
    thumbs.push_back({std::string("Models\\Accessories\\Thumb") + none + "None.dds", 43, 43});
  ListThumbs("WeaponData.ini", "Weapon", &thumbs);
  ListThumbs("AccessoryData.ini", "Accessory", &thumbs);
  // With six fixed entries, more than 20 means that the tables gave at least 15, so the test
  // cannot pass on tables that were not read.
  ASSERT_GT(thumbs.size(), 20u);
  for (THUMBCUT &cut : thumbs) {
    std::replace(cut.file.begin(), cut.file.end(), '\\', '/');
    const std::string dds = TmbReadFile(Shipped(cut.file));
    ASSERT_GT(dds.size(), 128u) << cut.file;
    // Reads a 32-bit number stored low byte first, so 00 01 00 00 is 256. The casts to uint8_t
    // keep bytes above 127 from turning negative and spoiling the higher bits. The size check
    // above covers the header offsets read with it.
    auto word = [&](size_t at) {
      return static_cast<int>(static_cast<uint8_t>(dds[at]) | static_cast<uint8_t>(dds[at + 1]) << 8 |
                              static_cast<uint8_t>(dds[at + 2]) << 16 | static_cast<uint8_t>(dds[at + 3]) << 24);
    };
    // A DDS header keeps the height at offset 12 and the width at 16. The span rounds the tile's
    // width up: 43 gives 64, 85 gives 128 and 256 stays.
    const int height = word(12), width = word(16), span = cut.width <= 64 ? 64 : cut.width <= 128 ? 128 : 256;
    ASSERT_EQ(width, span) << cut.file;
    ASSERT_EQ(height, 64) << cut.file;
    // For an 85 wide tile this asks for 128 + 4 * 128 * 64 = 32896 bytes, which keeps the texel
    // reads below inside the file.
    ASSERT_GE(dds.size(), 128u + 4u * width * height) << cut.file;
    int outside = 0, inside = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // A texel counts as picture as soon as its alpha is above zero, however faint. Each one is
        // added to the inside or the outside count by its place.
        const bool shown = static_cast<uint8_t>(dds[128 + 4 * (y * width + x) + 3]) > 0;
        (x < cut.width && y < cut.height ? inside : outside) += shown;
      }
    EXPECT_EQ(outside, 0) << cut.file << ": picture outside its " << cut.width << " x " << cut.height << " tile";
    // At least a sixteenth of the tile must be exceeded: 115 texels for 43 x 43, 228 for 85 x 43
    // and 1024 for 256 x 64. A blank picture would pass the outside check but fails here.
    EXPECT_GT(inside, cut.width * cut.height / 16) << cut.file << ": too little picture";
  }
}

// The versus winner's line is formatted with the winners' numbers: one
// winner's string takes one, a tie of two, three or four that many.
TEST(DataLint, TheWinnerLinesOfEveryLanguageTakeTheirNumbers) {
  // Each row is a string's index in the table and how many numbers its text must take.
  const struct {
    int id, numbers;
  } kLines[] = {{224, 1}, {9, 2}, {10, 3}, {11, 4}};
  for (int language = 0; language <= 10; ++language) {
    LocSetLanguageId(language);
    const std::string name = std::string("Tmb1Localization.") + LocGetLanguageName() + ".dat";
    STRTABLE table;
    // Load returns the string count, and more than 224 strings means that all four indices are
    // valid.
    ASSERT_GT(table.Load(Shipped(name).c_str()), 224) << name;
    for (const auto &line : kLines) {
      const std::u16string text = table.GetString(line.id);
      int numbers = 0;
      // Counts each percent sign directly followed by d, so "%d - %d" gives 2 while "%s" adds
      // nothing. The size test comes first, so a percent sign at the very end is not followed past
      // the text.
      for (size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1))
        numbers += at + 1 < text.size() && text[at + 1] == u'd';
      EXPECT_EQ(numbers, line.numbers) << name << " string " << line.id;
    }
  }
  LocSetLanguageId(0);
}
