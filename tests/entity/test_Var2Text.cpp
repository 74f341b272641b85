// Text forms of every property type, read with FromText and written back
// with ToText.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "Var2TestKit.h"

namespace {

// Reads texts into properties found by key, then checks the text they print and the values in the
// object's fields. The fixture declares all types and resets the object to the declared defaults
// before each test, so defaults can be checked without further setup. RoundTrip joins FromText and
// ToText on that one object and returns a copy of the text, because the next call prints into the
// same buffer. Fields keep their values between calls within a test.
class Var2Text : public ::testing::Test {
protected:
  void SetUp() override {
    Var2DeclareAllTypes(&db);
    db.ResetDefaults(&obj);
  }
  std::string RoundTrip(const char *key, const char *text) {
    VAR2 *var = db.FindVar(key);
    EXPECT_NE(var, nullptr) << key;
    EXPECT_TRUE(var->FromText(&obj, text)) << key;
    const char *out = var->ToText(&obj, buf);
    // ToText returns null for a property without a text form, and a std::string must not be built
    // from null.
    return out ? out : "(none)";
  }
  VARDB2 db;
  ALLTYPES obj = {};
  char buf[VAR2_TEXT_MAX];
};

// Numbers that do not parse become 0, and an int too large stops at 2147483647. A single float
// prints at least one decimal ("2" gives "2.0"), while colours and vectors print six for each
// component. argb is read as hex with or without 0x. For a bool "0", "f" and "FALSE" give false;
// "no" and even the empty text give true.
TEST_F(Var2Text, ReadAndWrittenBack) {
  struct Case {
    const char *key, *text, *written;
  } cases[] = {
      {"count", "31", "31"},
      {"count", "0x1F", "31"},
      {"count", "0X1f", "31"},
      {"count", "-7", "-7"},
      {"count", "abc", "0"},
      {"count", "99999999999", "2147483647"},
      {"speed", "0.5", "0.5"},
      {"speed", "2", "2.0"},
      {"speed", "0.125", "0.125"},
      {"speed", " -1.75e1", "-17.5"},
      {"speed", "not a number", "0.0"},
      {"yaw", "3.25", "3.25"},
      {"on", "0", "FALSE"},
      {"on", "f", "FALSE"},
      {"on", "FALSE", "FALSE"},
      {"on", "TRUE", "TRUE"},
      {"on", "no", "TRUE"},
      {"on", "", "TRUE"},
      {"label", "grass", "grass"},
      {"label", "a text longer than fifteen", "a text longer t"},
      {"tint3", "0.5 1 0", "0.500000 1.000000 0.000000"},
      {"tint3", "0.5", "0.500000 0.000000 0.000000"},
      {"tint4", "0.5 1 0 0.25", "0.500000 1.000000 0.000000 0.250000"},
      {"argb", "0x80FF0000", "0x80FF0000"},
      {"argb", "1f", "0x1F"},
      {"pos", "1 2 3", "1.000000 2.000000 3.000000"},
      {"pos", "\t-1.5\n2e2  3", "-1.500000 200.000000 3.000000"},
      {"title", "Jagd\xe4", "Jagd\xe4"},
      {"title", "twelve chars and more", "twelve char"},
  };
  // The cases share one object, so their order matters: tint3 holds 0.5 1 0 when "0.5" is read,
  // and the green of 0 shows that a missing component is cleared, not kept.
  for (const Case &c : cases)
    EXPECT_EQ(RoundTrip(c.key, c.text), c.written) << c.key << " = \"" << c.text << "\"";
}

TEST_F(Var2Text, FieldsHoldWhatTheTextSays) {
  // The text runs alpha, red, green, blue but the field red, green, blue, alpha: the leading 0.5
  // lands at index 3 and the closing 0.25 at index 2.
  RoundTrip("tint4", "0.5 1 0 0.25");  // alpha first
  EXPECT_EQ(obj.tint4[0], 1.0f);
  EXPECT_EQ(obj.tint4[2], 0.25f);
  EXPECT_EQ(obj.tint4[3], 0.5f);
  RoundTrip("label", "a text longer than fifteen");
  EXPECT_EQ(obj.label[15], 0) << "always terminated";
  RoundTrip("title", "twelve chars and more");
  EXPECT_EQ(obj.title[11], 0);
  EXPECT_EQ(RoundTrip("on", "0"), "FALSE");
  EXPECT_EQ(obj.on, false);
}

// 1e300 fits a double but not a float, whose largest value is about 3.4e38, so it is held at
// FLT_MAX with its sign kept. Vectors do this for each component. A written "inf" is not clamped.
TEST_F(Var2Text, NumbersBeyondTheFloatRangeSaturate) {
  RoundTrip("speed", "1e300");
  EXPECT_EQ(obj.speed, FLT_MAX);
  RoundTrip("speed", "-1e300");
  EXPECT_EQ(obj.speed, -FLT_MAX);
  RoundTrip("pos", "1e39 -1e39 2");
  EXPECT_EQ(obj.pos[0], FLT_MAX);
  EXPECT_EQ(obj.pos[1], -FLT_MAX);
  EXPECT_EQ(obj.pos[2], 2.0f);
  RoundTrip("speed", "inf");
  EXPECT_TRUE(std::isinf(obj.speed)) << "left for the readers that refuse it";
}

TEST_F(Var2Text, WideCharactersBeyondLatin1PrintAsQuestionMarks) {
  db.FindVar("title")->SetWString(&obj, u"\u0141\u00f3d\u017a");
  // U+00F3 fits in one byte and is kept, while U+0141 and U+017A do not. The literal is split
  // because a d right after \xf3 would be read as a further hex digit.
  EXPECT_STREQ(db.FindVar("title")->ToText(&obj, buf), "?\xf3" "d?");
}

TEST_F(Var2Text, PointerPrintsInHexAndIsNeverRead) {
  VAR2 *user = db.FindVar("user");
  // An invented address that is only printed and compared, never followed.
  obj.user = reinterpret_cast<void *>(0xABC123);
  EXPECT_STREQ(user->ToText(&obj, buf), "ABC123");
  // True although nothing is stored: reading a pointer is skipped without counting as a failure,
  // whereas separators and commands return false.
  EXPECT_TRUE(user->FromText(&obj, "0"));
  EXPECT_EQ(obj.user, reinterpret_cast<void *>(0xABC123));
}

TEST_F(Var2Text, SeparatorAndCommandHaveNoText) {
  for (const char *key : {"Group:", "bump"}) {
    VAR2 *var = db.FindVar(key);
    EXPECT_EQ(var->ToText(&obj, buf), nullptr) << key;
    EXPECT_FALSE(var->FromText(&obj, "1")) << key;
    EXPECT_EQ(var->GetSize(&obj), 0) << key;
  }
}

// The size of a text follows its present content and includes the terminator: "abc" takes 3 + 1 =
// 4 bytes, and the wide "xy" takes (2 + 1) x 2 = 6.
TEST_F(Var2Text, TypeNamesAndSizes) {
  obj.label[0] = 0;
  strcpy(obj.label, "abc");
  memcpy(obj.title, u"xy", sizeof(u"xy"));
  struct Case {
    const char *key, *type;
    int size;
  } cases[] = {
      {"count", "int", 4},    {"speed", "float", 4},     {"yaw", "angle", 4},
      {"label", "string", 4}, {"on", "bool", 1},         {"tint4", "COLOR4F", 16},
      {"tint3", "COLOR3F", 12}, {"argb", "COLOR4B", 4},  {"pos", "VECTOR3", 12},
      {"title", "wcs", 6},    {"user", "void", sizeof(void *)}, {"Group:", "separator", 0},
      {"bump", "command", 0},
  };
  for (const Case &c : cases) {
    VAR2 *var = db.FindVar(c.key);
    ASSERT_NE(var, nullptr) << c.key;
    EXPECT_STREQ(var->GetTypeName(), c.type) << c.key;
    EXPECT_EQ(var->GetSize(&obj), c.size) << c.key;
  }
}

TEST_F(Var2Text, DefaultsAreTheDeclaredOnes) {
  EXPECT_EQ(obj.count, 5);
  EXPECT_EQ(obj.speed, 1.5f);
  EXPECT_EQ(obj.yaw, 0.25f);
  EXPECT_STREQ(obj.label, "none");
  EXPECT_TRUE(obj.on);
  EXPECT_EQ(obj.tint4[0], 1.0f);
  EXPECT_EQ(obj.tint4[3], 0.5f);
  EXPECT_EQ(obj.tint3[2], 0.3f);
  EXPECT_EQ(obj.argb, 0xFF102030u);
  EXPECT_EQ(obj.pos[1], 2.0f);
  EXPECT_EQ(obj.title[0], 0);
  EXPECT_EQ(obj.user, nullptr);
}

}  // namespace
