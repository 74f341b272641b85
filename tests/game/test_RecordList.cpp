/*
 * Checks the weapon, accessory and stage lists that are read from INI tables. A test writes a
 * table into its own temporary folder, passes the path to Acquire, inspects the records and gives
 * the list back with Release. Acquire hands the same list to every holder of a good file, so a
 * table rewritten under the same name is read again only after the last Release or by an explicit
 * Reload. The captured log is the second output checked, since cut, clamped and missing input is
 * reported there. The last test leaves the files out and widens 8-bit texts directly in records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Src/Loc.h"
#include "Src/SlCfg.h"
#include "game/EquipInfo.h"
#include "game/StageInfo.h"
#include "GameTestSupport.h"

namespace {

class RecordListTest : public testing::Test {
protected:
  // Returns the full path because Acquire and Reload take one. Writing an existing name again
  // replaces its content, which the reload and sharing tests rely on.
  std::string Write(const std::string &name, const std::string &text) {
    std::string path = dir.File(name);
    // EXPECT and not ASSERT: ASSERT returns without a value, so it can't be used in a function
    // that returns a string.
    EXPECT_TRUE(TmbWriteFile(path, text));
    return path;
  }
  TmbTempDir dir;
  GameLogCapture log;
};

// Each section carries a decoy. cost.eng=9 must lose to cost=250, Weapon001 has only a plain name,
// and Weapon003 lies past the count of 0x3, which also shows that numbers may be hexadecimal.
const char kThreeWeapons[] =
    "[Weapon]\nnumWeapons=0x3\n"
    "[Weapon000]\nname.eng=Bushbuck .30\nname=Plain\ncost=250\ncost.eng=9\nclipCapacity=4\n"
    "offset=0.1 -0.2 0.35\nenabled=FALSE\nprimaryWeapon=0\n"
    "[Weapon001]\nname=Plain only\nsfxShotFile.1=Sound\\Shot2.wav\nweaponType=1\n"
    "[Weapon002]\ndamageNear=0x40\n"
    "[Weapon003]\nname.eng=Beyond the count\n";

TEST_F(RecordListTest, CountKeyPicksTheNumberedSections) {
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(Write("WeaponData.ini", kThreeWeapons).c_str());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  const WEAPONINFO *w0 = list->GetItem(0);
  EXPECT_EQ(Wide(w0->name), u"Bushbuck .30");  // the localised key, never the plain one
  EXPECT_EQ(w0->cost, 250);                    // cost has no localised form
  EXPECT_EQ(w0->clipCapacity, 4);
  EXPECT_FLOAT_EQ(w0->offset.x, 0.1f);
  EXPECT_FLOAT_EQ(w0->offset.y, -0.2f);
  EXPECT_FLOAT_EQ(w0->offset.z, 0.35f);
  EXPECT_FALSE(w0->enabled);
  EXPECT_FALSE(w0->primaryWeapon);
  EXPECT_EQ(Wide(list->GetItem(1)->name), u"");  // a plain key alone is not read
  // The suffix .1 is an index into the array, so element 1 is filled and element 0 keeps its empty
  // default.
  EXPECT_STREQ(list->GetItem(1)->sfxShotFile[1], "Sound\\Shot2.wav");
  EXPECT_STREQ(list->GetItem(1)->sfxShotFile[0], "");
  EXPECT_EQ(list->GetItem(1)->weaponType, 1);
  EXPECT_EQ(list->GetItem(2)->damageNear, 64);
  // Valid indexes run from 0 to GetCount() - 1. Anything else gives null, even though the file
  // does have a [Weapon003].
  EXPECT_EQ(list->GetItem(3), nullptr);
  EXPECT_EQ(list->GetItem(-1), nullptr);
  list->Release();
}

TEST_F(RecordListTest, ReloadAfterALanguageChangeReadsTheNewLanguage) {
  std::string path = Write("w.ini",
                           "[Weapon]\nnumWeapons=1\n[Weapon000]\nname.eng=Ranger\nname.ger=Jaeger\n"
                           "description.eng=Light\ncost=300\ncost.ger=1\n");
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(path.c_str());
  EXPECT_EQ(Wide(list->GetItem(0)->name), u"Ranger");
  // German is set only around the Reload. English is back before the checks, so the German name
  // proves that texts are chosen when the file is read and not when a record is looked at.
  LocSetLanguageId(LANG_GERMAN);
  EXPECT_EQ(list->Reload(path.c_str()), 0);
  LocSetLanguageId(LANG_ENGLISH);
  EXPECT_EQ(Wide(list->GetItem(0)->name), u"Jaeger");
  EXPECT_EQ(Wide(list->GetItem(0)->description), u"");  // no German text: the default, not the English one
  // cost.ger=1 is ignored just as cost.eng is: numbers come from the plain key in any language.
  EXPECT_EQ(list->GetItem(0)->cost, 300);
  list->Release();
}

TEST_F(RecordListTest, MissingKeysTakeTheirDefaults) {
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(Write("w.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\n").c_str());
  const WEAPONINFO *w = list->GetItem(0);
  EXPECT_EQ(w->damageNear, 100);
  EXPECT_EQ(w->damageFar, 100);
  EXPECT_TRUE(w->enabled);
  EXPECT_TRUE(w->primaryWeapon);
  EXPECT_EQ(w->cost, 100);
  EXPECT_EQ(w->clipCapacity, 5);
  EXPECT_EQ(w->ejectMode, 1);
  EXPECT_FLOAT_EQ(w->postShotPeriod, 0.25f);
  EXPECT_FLOAT_EQ(w->reloadPeriod, 3.0f);
  EXPECT_FLOAT_EQ(w->hitZoneScale, 1.0f);
  EXPECT_FLOAT_EQ(w->offset.y, 0.0f);
  EXPECT_EQ(Wide(w->name), u"");
  list->Release();
  // This table has the count but no [Accessory000] at all. The record still exists with its
  // defaults, and the difference from an empty section shows in the log.
  ACCINFOLIST *acc = ACCINFOLIST::Acquire(Write("a.ini", "[Accessory]\nnumAccessories=1\n").c_str());
  EXPECT_FLOAT_EQ(acc->GetItem(0)->viewDist, 1.0f);
  EXPECT_FLOAT_EQ(acc->GetItem(0)->hVColorOverlay[2], 1.0f);
  EXPECT_FLOAT_EQ(acc->GetItem(0)->hvDuration, 0.0f);
  acc->Release();
  EXPECT_NE(log.Text().find("[Accessory000] is missing"), std::string::npos);
}

// Numbers beyond what the rules can add or index with are brought inside
// their field's range; a float that is not a number takes its default.
TEST_F(RecordListTest, NumbersAreClampedToTheirFieldsRanges) {
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(
      Write("w.ini",
            "[Weapon]\nnumWeapons=1\n"
            "[Weapon000]\ncost=-5\ndamageNear=2147483647\nstageId=99\nweaponType=-1\nhitbox=-99999999999\n"
            "reloadPeriod=nan\nchamberPeriod=1e300\nviewDist=-inf\noffset=1e9 nan 0.5\nclipCapacity=12\n")
          .c_str());
  const WEAPONINFO *w = list->GetItem(0);
  EXPECT_EQ(w->cost, 0);
  // The largest 32-bit value is cut to RF_INT_LIMIT, which leaves room for later additions.
  EXPECT_EQ(w->damageNear, RF_INT_LIMIT);
  EXPECT_EQ(w->stageId, STAGE_COUNT - 1);
  EXPECT_EQ(w->weaponType, 0);
  // -99999999999 doesn't fit in 32 bits. It has to end at the lower limit and not wrap round to
  // some other number.
  EXPECT_EQ(w->hitbox, -RF_INT_LIMIT);
  // Only a NaN falls back to the default, here 3.0. The infinity and 1e300 below still have a
  // direction, so they go to the nearer end of their field's range.
  EXPECT_FLOAT_EQ(w->reloadPeriod, 3.0f);
  EXPECT_FLOAT_EQ(w->chamberPeriod, 3600.0f);
  EXPECT_FLOAT_EQ(w->viewDist, float(-RF_FLOAT_LIMIT));
  // A vector is checked one component at a time: x is clamped, the NaN in y becomes 0 and z keeps
  // its 0.5.
  EXPECT_FLOAT_EQ(w->offset.x, float(RF_FLOAT_LIMIT));
  EXPECT_FLOAT_EQ(w->offset.y, 0.0f);
  EXPECT_FLOAT_EQ(w->offset.z, 0.5f);
  EXPECT_EQ(w->clipCapacity, 12);
  list->Release();
  // The message names the key, the value read, the range and the value taken. 34 is STAGE_COUNT -
  // 1, the last stage index.
  EXPECT_NE(log.Text().find("stageId=99 is outside [0, 34], 34 taken"), std::string::npos) << log.Text();
  STAGEINFOLIST *stages =
      STAGEINFOLIST::Acquire(Write("s.ini", "[Stage]\nnumStages=1\n[Stage000]\nbronze=2147483600\n").c_str());
  // 2147483600 fits in an int but is still above the limit, so the clamp is tighter than the
  // type's own range.
  EXPECT_EQ(stages->GetItem(0)->bronze, RF_INT_LIMIT);
  stages->Release();
}

TEST_F(RecordListTest, BooleansAreFalseOnlyForZeroAndF) {
  struct Case {
    const char *text;
    bool value;
  } cases[] = {{"0", false}, {"false", false}, {"FALSE", false}, {"f", false},
               {"1", true},  {"TRUE", true},   {"yes", true},    {"2", true}};
  for (const Case &c : cases) {
    std::string text = std::string("[Weapon]\nnumWeapons=1\n[Weapon000]\nenabled=") + c.text + "\n";
    WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(Write("b.ini", text).c_str());
    EXPECT_EQ(list->GetItem(0)->enabled, c.value) << c.text;
    // All cases share the name b.ini. Without this Release the next Acquire would return the list
    // still held and never see the new text.
    list->Release();
  }
}

TEST_F(RecordListTest, CountBeyondTheSectionsGivesDefaultRecordsAndLogs) {
  std::string path = Write("StageData.ini", "[Stage]\nnumStages=4\n[Stage000]\nname.eng=Dry Pan\ngold=900\n");
  STAGEINFOLIST *list = STAGEINFOLIST::Acquire(path.c_str());
  ASSERT_EQ(list->GetCount(), 4);
  EXPECT_EQ(Wide(list->GetItem(0)->name), u"Dry Pan");
  EXPECT_EQ(list->GetItem(0)->gold, 900);
  // Record 3 has no section, yet it counts and can be read. The count key alone decides how many
  // records there are.
  EXPECT_EQ(list->GetItem(3)->gold, 0);
  EXPECT_EQ(Wide(list->GetItem(3)->name), u"");
  list->Release();
  std::string text = log.Text();
  EXPECT_NE(text.find("[Stage001] is missing"), std::string::npos);
  EXPECT_NE(text.find("[Stage003] is missing"), std::string::npos);
}

TEST_F(RecordListTest, SectionNamesHaveAtLeastThreeDigits) {
  std::string text = "[Accessory]\nnumAccessories=1001\n";
  // Index 0 is padded to Accessory000, 999 fills the three digits and 1000 simply grows to four.
  // Each cost is the index plus 1, so a section read into the wrong record shows.
  for (int i : {0, 999, 1000})
    text += "[Accessory" + std::string(i < 10 ? "00" : "") + std::to_string(i) + "]\ncost=" + std::to_string(i + 1) +
            "\n";
  ACCINFOLIST *list = ACCINFOLIST::Acquire(Write("acc.ini", text).c_str());
  ASSERT_EQ(list->GetCount(), 1001);
  EXPECT_EQ(list->GetItem(0)->cost, 1);
  EXPECT_EQ(list->GetItem(999)->cost, 1000);
  EXPECT_EQ(list->GetItem(1000)->cost, 1001);
  list->Release();
}

TEST_F(RecordListTest, HugeCountIsCutNotAllocated) {
  // 0x7fffffff is 2147483647. The count is cut to RECORD_LIST_MAX before records are made, and the
  // log gives the number as decimal.
  ACCINFOLIST *list = ACCINFOLIST::Acquire(Write("acc.ini", "[Accessory]\nnumAccessories=0x7fffffff\n").c_str());
  EXPECT_EQ(list->GetCount(), RECORD_LIST_MAX);
  list->Release();
  EXPECT_NE(log.Text().find("numAccessories=2147483647 is more than"), std::string::npos);
}

TEST_F(RecordListTest, OverlongTextsAreCutAndTerminated) {
  std::string maker(40, 'M');
  std::string model(400, 'p');
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(
      Write("w.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\nmfrName.eng=" + maker + "\nmodelFile=" + model + "\n")
          .c_str());
  const WEAPONINFO *w = list->GetItem(0);
  // 40 letters go into room for 31 and a terminator; below, 400 go into room for 259 and a
  // terminator.
  EXPECT_EQ(Wide(w->mfrName), std::u16string(31, u'M'));
  EXPECT_EQ(std::string(w->modelFile), model.substr(0, 259));
  EXPECT_EQ(w->cost, 100);  // the field after the cut text is untouched
  list->Release();
  EXPECT_NE(log.Text().find("mfrName is longer than 31 characters"), std::string::npos);
}

// Holders give back whatever Acquire handed out, the fallback included.
TEST_F(RecordListTest, FallbackListIsCountedOnItsOwn) {
  // Each case is a file that yields no usable count. Acquire still returns a list of one default
  // record, so callers need no null check, but they owe a Release for it.
  struct Case {
    const char *what;
    const char *text;  // null: no file
  } cases[] = {{"no file", nullptr},
               {"no kind section", "[Weapon000]\nname.eng=x\n"},
               {"no count key", "[Weapon]\n[Weapon000]\ncost=5\n"},
               {"zero count", "[Weapon]\nnumWeapons=0\n"},
               {"negative count", "[Weapon]\nnumWeapons=-3\n"},
               {"empty file", ""}};
  for (const Case &c : cases) {
    // The case's index makes the file name, fb0.ini to fb5.ini, so no case finds a file left by
    // another.
    std::string path = dir.File(std::string("fb") + std::to_string(&c - cases) + ".ini");
    if (c.text)
      TmbWriteFile(path, c.text);
    WEAPONINFOLIST *a = WEAPONINFOLIST::Acquire(path.c_str());
    WEAPONINFOLIST *b = WEAPONINFOLIST::Acquire(path.c_str());
    ASSERT_NE(a, nullptr) << c.what;
    EXPECT_NE(a, b) << c.what;  // not the shared list: each Acquire tries the file again
    ASSERT_EQ(a->GetCount(), 1) << c.what;
    EXPECT_EQ(a->GetItem(0)->damageFar, 100) << c.what;
    // The file is still unusable, so Reload fails on the fallback list too.
    EXPECT_EQ(a->Reload(path.c_str()), -1) << c.what;
    a->Release();
    // Releasing one fallback must leave the other readable, as the two are separate lists.
    EXPECT_EQ(b->GetItem(0)->cost, 100) << c.what;
    b->Release();
  }
  // Once the file is good the next Acquire reads it and shares it.
  std::string path = Write("fb0.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\ncost=7\n");
  // fb0.ini is the path of the "no file" case, on which Acquire has already fallen back twice. A
  // failure isn't remembered for the path.
  WEAPONINFOLIST *a = WEAPONINFOLIST::Acquire(path.c_str());
  WEAPONINFOLIST *b = WEAPONINFOLIST::Acquire(path.c_str());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetItem(0)->cost, 7);
  a->Release();
  b->Release();
}

TEST_F(RecordListTest, SharedListLivesUntilTheLastRelease) {
  std::string path = Write("w.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\ncost=1\n");
  WEAPONINFOLIST *a = WEAPONINFOLIST::Acquire(path.c_str());
  // The file changes while the first holder still has the list, so the cost tells where a record
  // came from: 1 is the shared list, 2 a fresh read.
  Write("w.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\ncost=2\n");
  WEAPONINFOLIST *b = WEAPONINFOLIST::Acquire(path.c_str());
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetItem(0)->cost, 1);  // shared, not read again
  a->Release();
  EXPECT_EQ(b->GetItem(0)->cost, 1);  // still held
  b->Release();
  WEAPONINFOLIST *c = WEAPONINFOLIST::Acquire(path.c_str());
  EXPECT_EQ(c->GetItem(0)->cost, 2);  // released to zero: the file is read again
  c->Release();
}

TEST_F(RecordListTest, ReloadRereadsWithinTheListsRecords) {
  std::string path = Write("s.ini", "[Stage]\nnumStages=2\n[Stage000]\nname.eng=One\n[Stage001]\nname.eng=Two\n");
  STAGEINFOLIST *list = STAGEINFOLIST::Acquire(path.c_str());
  Write("s.ini", "[Stage]\nnumStages=3\n[Stage000]\nname.eng=Uno\n[Stage001]\nbronze=5\n[Stage002]\ngold=1\n");
  EXPECT_EQ(list->Reload(path.c_str()), 0);
  ASSERT_EQ(list->GetCount(), 2);  // never more than the list holds
  EXPECT_EQ(Wide(list->GetItem(0)->name), u"Uno");
  EXPECT_EQ(Wide(list->GetItem(1)->name), u"");  // a key gone from the file is its default again
  EXPECT_EQ(list->GetItem(1)->bronze, 5);

  // A file that can't be opened, or one without the [Stage] section, makes Reload return -1 and
  // leaves the count at 2.
  EXPECT_EQ(list->Reload(dir.File("missing.ini").c_str()), -1);
  EXPECT_EQ(list->GetCount(), 2);
  Write("other.ini", "[Weapon]\nnumWeapons=1\n");
  EXPECT_EQ(list->Reload(dir.File("other.ini").c_str()), -1);
  EXPECT_EQ(list->GetCount(), 2);

  // A count of 0 also returns -1, but it empties the list. After a failed Reload, callers must
  // look at GetCount() before using a record. The emptied list is still owed its Release.
  Write("s.ini", "[Stage]\nnumStages=0\n");
  EXPECT_EQ(list->Reload(path.c_str()), -1);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetItem(0), nullptr);
  list->Release();
}

TEST_F(RecordListTest, AcquireKeepsAFileTheCallerHasOpen) {
  std::string path = Write("w.ini", "[Weapon]\nnumWeapons=1\n[Other]\nkey=7\n");
  // The caller opens the file first. Acquire then reads the same path and must leave it open, or
  // the lookups below would have nothing to search.
  ASSERT_EQ(SlCfgOpen(path.c_str()), 0);
  WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(path.c_str());
  // The section is selected after Acquire, so the key is looked up in [Other] whatever section the
  // list read last. The default of 0 would expose a failed lookup.
  EXPECT_EQ(SlCfgFindSection("Other"), 0);
  int32_t value = 0;
  SlCfgGetInt(&value, "key", 0);
  EXPECT_EQ(value, 7);
  list->Release();
  SlCfgClose();
}

TEST_F(RecordListTest, IndexOfKnowsOnlyItsOwnRecords) {
  STAGEINFOLIST *list = STAGEINFOLIST::Acquire(Write("s.ini", "[Stage]\nnumStages=3\n").c_str());
  // No stage has a section, so all three records hold the same defaults. Getting 2 back shows that
  // the match is by address and not by content.
  EXPECT_EQ(list->IndexOf(list->GetItem(2)), 2);
  STAGEINFO stranger;
  EXPECT_EQ(list->IndexOf(&stranger), -1);
  EXPECT_EQ(list->IndexOf(nullptr), -1);
  list->Release();
}

TEST_F(RecordListTest, CsvHasAHeaderAndOneLinePerRecord) {
  STAGEINFOLIST *stages = STAGEINFOLIST::Acquire(
      Write("s.ini", "[Stage]\nnumStages=1\n[Stage000]\nname.eng=Dry Pan\ngold=900\ncomplete=1\n").c_str());
  ASSERT_EQ(stages->WriteCsv(dir.File("s.csv").c_str()), 0);
  std::string csv = TmbReadFile(dir.File("s.csv"));
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "name,shortName,description,complete,debug,gold,silver,bronze,hintTexFile,hintText,");
  // Every stage field is quoted, flags are written as TRUE or FALSE, and each line ends with a
  // comma after the last field, as the header does.
  EXPECT_EQ(csv.substr(csv.find('\n') + 1), "\"Dry Pan\",\"\",\"\",\"TRUE\",\"FALSE\",\"900\",\"0\",\"0\",\"\",\"\",\n");
  stages->Release();

  WEAPONINFOLIST *weapons = WEAPONINFOLIST::Acquire(
      Write("w.ini", "[Weapon]\nnumWeapons=1\n[Weapon000]\npostShotPeriod=0.5\noffset=1 2 3\n").c_str());
  ASSERT_EQ(weapons->WriteCsv(dir.File("w.csv").c_str()), 0);
  csv = TmbReadFile(dir.File("w.csv"));
  EXPECT_NE(csv.find(",0.5,1.0,3.0,"), std::string::npos);  // floats keep one decimal at least
  // An offset takes one column: three numbers with six decimals, separated by spaces.
  EXPECT_NE(csv.find(",1.000000 2.000000 3.000000,"), std::string::npos);
  // WriteCsv doesn't create folders; a path it can't open gives -1.
  EXPECT_EQ(weapons->WriteCsv(dir.File("no/such/folder/w.csv").c_str()), -1);
  weapons->DumpAll();
  weapons->Release();
  EXPECT_NE(log.Text().find("Variable Database [WeaponInfo]"), std::string::npos);
}

TEST_F(RecordListTest, DamagedTablesNeverOverrun) {
  // Explicit lengths cut two tables short and keep the zero byte in the second of them. 43 bytes
  // end right after "name.eng=", and 52 end after the bare key "cost". The others break a section
  // bracket, leave values empty or put stray bytes where lines should start.
  const std::string cases[] = {
      std::string("[Weapon]\nnumWeapons=2\n[Weapon000]\nname.eng=Half", 43),
      "[Weapon]\nnumWeapons=2\n[Weapon000\nname.eng=x\n[Weapon001]\n",
      std::string("[Weapon]\nnumWeapons=1\n[Weapon000]\nmodelFile=a\0b\ncost=3\n", 52),
      "[Weapon]\nnumWeapons=1\n[Weapon000]\noffset=\nname.eng=\ncost=\n",
      "[Weapon]numWeapons=1\n\xff\xfe[Weapon000]\n=\n==\n",
  };
  for (const std::string &text : cases) {
    WEAPONINFOLIST *list = WEAPONINFOLIST::Acquire(Write("d.ini", text).c_str());
    ASSERT_NE(list, nullptr);
    // Whatever count came out, each name must end within its 64 units; a lost terminator would let
    // length() run on into the next field.
    for (int i = 0; i < list->GetCount(); ++i)
      EXPECT_LT(std::char_traits<char16_t>::length(list->GetItem(i)->name), 64u);
    list->Release();
  }
}

// Texts that hold 8-bit bytes become the same characters as UTF-16, each
// record kind its own three fields, cut to their room.
TEST(RecordWiden, EightBitTextsBecomeWideInPlace) {
  // Puts 8-bit text into a field declared as UTF-16. A field of 32 units has 64 bytes, so it can
  // hold up to 64 narrow characters, twice what it can hold wide. Zeroing first terminates shorter
  // texts.
  auto narrow = [](char16_t *field, size_t units, const std::string &text) {
    memset(field, 0, units * sizeof(char16_t));
    memcpy(field, text.data(), std::min(text.size(), units * sizeof(char16_t)));
  };
  WEAPONINFO weapon;
  narrow(weapon.name, 64, "Bushbuck \xe9");
  narrow(weapon.description, 128, "");
  narrow(weapon.shortName, 32, std::string(63, 'x'));  // longer than the field holds wide
  // The call goes through the base type but must use the sizes of the actual record: a description
  // has 128 units in a weapon and 256 in a stage. Widening in place also needs care, as the first
  // wide character covers bytes 0 and 1 and would destroy the second letter before it is read.
  BUYEQUIPINFO &record = weapon;
  record.WidenTexts();
  EXPECT_EQ(std::u16string(weapon.name), u"Bushbuck \u00e9");
  EXPECT_EQ(std::u16string(weapon.description), u"");
  // 63 narrow letters fit the 64 bytes, but wide there is room for only 31 and the terminator.
  EXPECT_EQ(std::u16string(weapon.shortName), std::u16string(31, u'x'));

  STAGEINFO stage;
  narrow(stage.name, 64, "Delta");
  narrow(stage.description, 256, "Morning on the river");
  narrow(stage.shortName, 32, "1-1");
  static_cast<BUYEQUIPINFO &>(stage).WidenTexts();
  EXPECT_EQ(std::u16string(stage.name), u"Delta");
  EXPECT_EQ(std::u16string(stage.description), u"Morning on the river");
  EXPECT_EQ(std::u16string(stage.shortName), u"1-1");
}

}  // namespace
