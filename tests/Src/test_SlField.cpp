/*
 * Tests tables that describe the members of a structure by name, type and offset, and so let
 * generic code read, write, print and pack it. The fixture builds one table for VIDEO; the tests
 * then pass values through INI files, text, setters by name and packed blocks, and compare the
 * members. Colours are split into one entry per channel, which affects table size, key names and
 * the order of output. Reading and writing go through the config and INI modules, whose state the
 * fixture clears afterwards.
 */
#include <gtest/gtest.h>

#include "Src/SlCfg.h"
#include "Src/SlField.h"
#include "Src/SlIni.h"
#include "Src/SlSys.h"
#include "support/TestSupport.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The table refers to these members by offset only, so a member's type and size must agree with
// the call that registers it.
struct VIDEO {
  int32_t width;
  uint8_t level;
  int32_t windowed;
  float gamma;
  char name[8];
  uint32_t tint;    // argb bytes
  float fog[4];     // r, g, b, a
  float sky[3];     // r, g, b
  float pos[3];
  void *owner;
  int32_t label;
};

class SlFieldTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // More places than the fourteen calls below, because a colour takes one for each channel.
    table = SlFieldTableCreate(24);
    ASSERT_NE(table, nullptr);
    // After the offset come the default, the lower and upper limits and the flags.
    ASSERT_EQ(SlFieldAddInt(table, "width", offsetof(VIDEO, width), 640, 320, 4096, 7), 0);
    ASSERT_EQ(SlFieldAddByte(table, "level", offsetof(VIDEO, level), 2, 0, 3, 0), 0);
    ASSERT_EQ(SlFieldAddBool(table, "windowed", offsetof(VIDEO, windowed), 1, 0), 0);
    ASSERT_EQ(SlFieldAddFloat(table, "gamma", offsetof(VIDEO, gamma), 1.0f, 0.5f, 2.0f, 0), 0);
    ASSERT_EQ(SlFieldAddString(table, "name", offsetof(VIDEO, name), sizeof(VIDEO::name), "anon", 0), 0);
    ASSERT_EQ(SlFieldAddColor4b(table, "tint", offsetof(VIDEO, tint), 0x80FF4020u, 0), 0);
    ASSERT_EQ(SlFieldAddColor4f(table, "fog", offsetof(VIDEO, fog), 0, 0), 0);
    ASSERT_EQ(SlFieldAddColor3f(table, "sky", offsetof(VIDEO, sky), 0xFF336699u, 0), 0);
    ASSERT_EQ(SlFieldAddFloat(table, "pos.x", offsetof(VIDEO, pos[0]), 0, -1e9f, 1e9f, 0), 0);
    ASSERT_EQ(SlFieldAddFloat(table, "pos.y", offsetof(VIDEO, pos[1]), 0, -1e9f, 1e9f, 0), 0);
    ASSERT_EQ(SlFieldAddFloat(table, "pos.z", offsetof(VIDEO, pos[2]), 0, -1e9f, 1e9f, 0), 0);
    ASSERT_EQ(SlFieldAddPointer(table, "owner", offsetof(VIDEO, owner), 0), 0);
    ASSERT_EQ(SlFieldAddSeparator(table, "---"), 0);
    ASSERT_EQ(SlFieldAddLabel(table, "label", offsetof(VIDEO, label), 0), 0);
    path = dir.File("Config.ini");
  }
  void TearDown() override
  {
    SlFieldTableFree(table);
    SlCfgClose();
    SlIniClearFile();
  }

  SLFIELDTABLE *table = nullptr;
  TmbTempDir dir;
  std::string path;
};

TEST_F(SlFieldTest, MissingKeysGiveDefaults)
{
  ASSERT_TRUE(TmbWriteFile(path, "[Video]\nwidth=800\n"));
  VIDEO v;
  // The fill pattern makes any member the read fails to set stand out.
  memset(&v, 0x55, sizeof(v));
  EXPECT_EQ(SlFieldTableReadConfig(table, path.c_str(), "Video", &v), 0);
  EXPECT_EQ(table->structure, &v);
  EXPECT_EQ(v.width, 800);
  EXPECT_EQ(v.level, 2);
  EXPECT_EQ(v.windowed, 1);
  EXPECT_FLOAT_EQ(v.gamma, 1.0f);
  EXPECT_STREQ(v.name, "anon");
  EXPECT_EQ(v.tint, 0x80FF4020u);
  // The fog colour was registered with default 0, and for float channels that comes out as 1.0.
  for (float c : v.fog)
    EXPECT_FLOAT_EQ(c, 1.0f);
  // The default 0xFF336699 is split into bytes and divided by 255, so red is 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(v.sky[0], 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(v.sky[1], 0x66 / 255.0f);
  EXPECT_FLOAT_EQ(v.sky[2], 0x99 / 255.0f);
  EXPECT_EQ(SlFieldTableFind(table, "width")->flags, 7);
}

TEST_F(SlFieldTest, IniRoundTripWithColors)
{
  // Another section, an unknown key and an old width are there first. Writing must keep the first
  // two, replace the width in place and add the new keys after it.
  ASSERT_TRUE(TmbWriteFile(path, "[Keep]\nforeign=1\n[Video]\nold=x\nwidth=1\n"));
  VIDEO out = {};
  out.width = 1280;
  out.level = 3;
  out.windowed = 1;
  out.gamma = 1.25f;
  strcpy(out.name, "Bob");
  out.tint = 0x11223344u;
  const float fog[4] = {0.25f, 0.75f, 1.0f, 0.5f};
  memcpy(out.fog, fog, sizeof(fog));
  out.sky[0] = 0.5f;
  out.sky[2] = 2.0f;
  out.pos[1] = -3.0f;
  SlIniSetFile(dir.File("Other.ini").c_str());
  EXPECT_EQ(SlFieldTableWriteIni(table, path.c_str(), "Video", &out), 0);
  // The write leaves no INI file selected, so a caller that had chosen one must set it again.
  EXPECT_STREQ(SlIniGetFile(), "");
  // The tint 0x11223344 comes out as 17, 34, 51 and 68, alpha first. Pointer, separator and label
  // entries have no line in the file.
  EXPECT_EQ(TmbReadFile(path), "[Keep]\nforeign=1\n[Video]\nold=x\nwidth=1280\n"
                               "level=3\nwindowed=1\ngamma=1.25\nname=Bob\n"
                               "tint.a=17\ntint.r=34\ntint.g=51\ntint.b=68\n"
                               "fog.a=0.5\nfog.r=0.25\nfog.g=0.75\nfog.b=1.0\n"
                               "sky.r=0.5\nsky.g=0.0\nsky.b=2.0\n"
                               "pos.x=0.0\npos.y=-3.0\npos.z=0.0\n");
  VIDEO in;
  memset(&in, 0, sizeof(in));
  EXPECT_EQ(SlFieldTableReadConfig(table, path.c_str(), "Video", &in), 0);
  EXPECT_EQ(in.width, out.width);
  EXPECT_EQ(in.level, out.level);
  EXPECT_EQ(in.windowed, out.windowed);
  EXPECT_EQ(in.gamma, out.gamma);
  EXPECT_STREQ(in.name, out.name);
  EXPECT_EQ(in.tint, out.tint);
  // Comparing bytes works because these fractions are exact in binary and print without loss.
  EXPECT_EQ(0, memcmp(in.fog, out.fog, sizeof(in.fog)));
  EXPECT_EQ(0, memcmp(in.sky, out.sky, sizeof(in.sky)));
  EXPECT_EQ(0, memcmp(in.pos, out.pos, sizeof(in.pos)));
}

TEST_F(SlFieldTest, ReadKeepsAFileTheCallerOpened)
{
  ASSERT_TRUE(TmbWriteFile(path, "[A]\nwidth=1\n[Video]\nwidth=2\n"));
  ASSERT_EQ(SlCfgOpen(path.c_str()), 0);
  VIDEO v = {};
  SlFieldTableReadConfig(table, path.c_str(), "Video", &v);
  EXPECT_EQ(v.width, 2);
  ASSERT_EQ(SlCfgFindSection("A"), 0);  // still loaded
  // A null path reads from the file that is already loaded.
  SlFieldTableReadConfig(table, nullptr, "A", &v);
  EXPECT_EQ(v.width, 1);
}

TEST_F(SlFieldTest, WholeColorTypes)
{
  SLFIELDTABLE *t = SlFieldTableCreate(2);
  ASSERT_EQ(SlFieldAddFloat(t, "c4", 0, 0, 0, 1, 0), 0);
  ASSERT_EQ(SlFieldAddFloat(t, "c3", 16, 0, 0, 1, 0), 0);
  // The types are changed by hand because the add functions for colours would create separate
  // channel entries. Here one entry covers the whole colour, four floats at offset 0 and three at
  // offset 16.
  t->field[0].type = SLFT_COLOR4F;
  t->field[1].type = SLFT_COLOR3F;
  float color[7] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  EXPECT_EQ(SlFieldTableWriteIni(t, path.c_str(), "C", color), 0);
  EXPECT_EQ(TmbReadFile(path), "[C]\nc4.a=0.4\nc4.r=0.1\nc4.g=0.2\nc4.b=0.3\nc3.r=0.5\nc3.g=0.6\nc3.b=0.7\n");
  ASSERT_TRUE(TmbWriteFile(path, "[C]\nc4.r=0.25\nc3.b=0.5\n"));
  float in[7];
  SlFieldTableReadConfig(t, path.c_str(), "C", in);
  // Channels missing from the file become 1, and in memory alpha comes last although it is written
  // first.
  const float expect[7] = {0.25f, 1, 1, 1, 1, 1, 0.5f};
  for (int i = 0; i < 7; i++)
    EXPECT_FLOAT_EQ(in[i], expect[i]) << i;
  char text[32];
  SlFieldToText(&t->field[0], in, text, sizeof(text));
  EXPECT_STREQ(text, "color4f value");
  SlFieldToText(&t->field[1], in, text, sizeof(text));
  EXPECT_STREQ(text, "color3f value");
  SlFieldTableFree(t);
}

TEST_F(SlFieldTest, TextForms)
{
  VIDEO v = {};
  // Above the upper limit of 3, yet printed as it is: text conversion does not apply the limits.
  v.level = 200;
  v.width = -5;
  v.windowed = 2;
  v.gamma = 2.5f;
  strcpy(v.name, "abc");
  struct {
    const char *field, *text;
  } cases[] = {{"level", "200"}, {"width", "-5"}, {"windowed", "1"}, {"gamma", "2.5"},
               {"name", "abc"},  {"---", ""},     {"owner", "keep"}, {"label", "keep"}};
  // Pointer and label entries leave the buffer untouched, while a separator empties it. A boolean
  // prints as 1 for any nonzero value.
  for (const auto &c : cases) {
    char text[32] = "keep";
    SlFieldToText(SlFieldTableFind(table, c.field), &v, text, sizeof(text));
    EXPECT_STREQ(text, c.text) << c.field;
  }

  struct {
    const char *field, *text;
  } inputs[] = {{"level", "300"}, {"width", "42"}, {"windowed", "7"}, {"gamma", "-0.5"}, {"name", "longer than eight"}};
  for (const auto &c : inputs)
    EXPECT_EQ(SlFieldFromText(SlFieldTableFind(table, c.field), &v, c.text), 0);
  // The byte keeps the low eight bits, so 300 becomes 44. The width of 42 and the gamma of -0.5
  // are also stored despite lying below their limits.
  EXPECT_EQ(v.level, 300 & 255);
  EXPECT_EQ(v.width, 42);
  EXPECT_EQ(v.windowed, 1);
  EXPECT_FLOAT_EQ(v.gamma, -0.5f);
  // Eight bytes hold seven characters and the zero.
  EXPECT_STREQ(v.name, "longer ");
}

TEST_F(SlFieldTest, Setters)
{
  VIDEO v = {};
  EXPECT_EQ(SlFieldSetInt(table, &v, "width", 9), 1);
  // A setter checks the type as well as the name, and returns 0 without a match.
  EXPECT_EQ(SlFieldSetInt(table, &v, "gamma", 9), 0);  // wrong type
  EXPECT_EQ(SlFieldSetFloat(table, &v, "gamma", 1.5f), 1);
  EXPECT_EQ(SlFieldSetBool(table, &v, "windowed", 5), 1);
  EXPECT_EQ(SlFieldSetLabel(table, &v, "label", 3), 1);
  EXPECT_EQ(SlFieldSetString(table, &v, "name", "0123456789"), 1);
  EXPECT_EQ(SlFieldSetString(table, &v, "nothing", "x"), 0);
  EXPECT_EQ(v.width, 9);
  EXPECT_FLOAT_EQ(v.gamma, 1.5f);
  EXPECT_EQ(v.windowed, 1);
  EXPECT_EQ(v.label, 3);
  EXPECT_STREQ(v.name, "0123456");

  EXPECT_EQ(SlFieldSetColor(table, &v, "tint", 0.5f, 1.0f, 2.0f), 1);
  // Alpha is set to 255, 0.5 * 255 = 127.5 is cut to 127, and 2.0 is held at 255.
  EXPECT_EQ(v.tint, 0xFF7FFFFFu);
  EXPECT_EQ(SlFieldSetColor(table, &v, "sky", 0.1f, 0.2f, 0.3f), 1);
  EXPECT_FLOAT_EQ(v.sky[1], 0.2f);
  EXPECT_EQ(SlFieldSetColor(table, &v, "width", 1, 1, 1), 0);
  // The bare name stands for the three entries pos.x, pos.y and pos.z.
  EXPECT_EQ(SlFieldSetVector(table, &v, "pos", 1, 2, 3), 1);
  EXPECT_FLOAT_EQ(v.pos[2], 3.0f);
}

TEST_F(SlFieldTest, PackAndUnpackRoundTrip)
{
  VIDEO v = {640, 2, 5, 1.25f, "abc", 0x80FF4020u, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 2, 3}, {4, 5, 6}, &v, 9};
  int size = -1;
  uint8_t *block = static_cast<uint8_t *>(SlFieldTablePack(table, &v, &size));
  ASSERT_NE(block, nullptr);
  // int, byte, bool, float, "abc" and its end, four colour bytes, 4 + 3 + 3
  // floats, a pointer, a label.
  EXPECT_EQ(size, 4 + 1 + 1 + 4 + 4 + 4 + 40 + static_cast<int>(sizeof(void *)) + 4);
  EXPECT_EQ(block[5], 1) << "a boolean packs as one byte";
  // The text starts after the int, byte, boolean and float: 4 + 1 + 1 + 4 = 10.
  EXPECT_STREQ(reinterpret_cast<char *>(block + 10), "abc");
  VIDEO back = {};
  ASSERT_EQ(SlFieldTableUnpack(table, &back, block, size), 0);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.level, 2);
  EXPECT_EQ(back.windowed, 1);
  EXPECT_FLOAT_EQ(back.gamma, 1.25f);
  EXPECT_STREQ(back.name, "abc");
  EXPECT_EQ(back.tint, v.tint);
  EXPECT_EQ(std::memcmp(back.fog, v.fog, sizeof v.fog), 0);
  EXPECT_EQ(std::memcmp(back.pos, v.pos, sizeof v.pos), 0);
  // The pointer is stored as a plain address, so it means something only within the running
  // process.
  EXPECT_EQ(back.owner, &v);
  EXPECT_EQ(back.label, 9);
  // A block cut anywhere is refused without reading past its end.
  for (int cut : {0, 3, 9, 12, size - 1}) {
    // A copy of exactly this length lets a memory checker catch a read past the cut. The cuts fall
    // at the start, in the int, in the float, in the string before its zero, and in the last
    // entry.
    std::vector<uint8_t> shorter(block, block + cut);
    VIDEO partial = {};
    EXPECT_EQ(SlFieldTableUnpack(table, &partial, shorter.data(), cut), -1) << cut;
  }
  // The packed block belongs to the caller.
  SlFree(block);
}

TEST(SlFieldTable, FullTablesAndLongNames)
{
  SLFIELDTABLE *t = SlFieldTableCreate(4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(SlFieldAddInt(t, "a", 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(SlFieldAddColor4b(t, "c", 4, 0, 0), -1);  // needs four
  // A colour that does not fit adds none of its channels, so the next free entry is still the
  // second.
  EXPECT_EQ(SlFieldTableNextFree(t), &t->field[1]);
  // Names may have 31 characters. A colour adds two for its channel suffix, so 30 is too long and
  // 29 just fits.
  EXPECT_EQ(SlFieldAddInt(t, std::string(32, 'n').c_str(), 0, 0, 0, 1, 0), -1);
  EXPECT_EQ(SlFieldAddColor3b(t, std::string(30, 'n').c_str(), 4, 0, 0), -1);
  EXPECT_EQ(SlFieldAddColor3b(t, std::string(29, 'n').c_str(), 4, 0, 0), 0);
  // One int and three colour channels fill the four places.
  EXPECT_EQ(SlFieldTableNextFree(t), nullptr);
  EXPECT_EQ(SlFieldAddSeparator(t, "s"), -1);
  EXPECT_NE(SlFieldTableFind(t, (std::string(29, 'n') + ".g").c_str()), nullptr);
  EXPECT_EQ(SlFieldTableFind(t, "b"), nullptr);
  SlFieldTableFree(t);
  SlFieldTableFree(nullptr);
}

}  // namespace
