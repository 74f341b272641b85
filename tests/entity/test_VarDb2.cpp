// Property tables: declarations, typed access by key, packed blocks and the
// registry of tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntTestKit.h"
#include "Src/SlSys.h"
#include "Var2TestKit.h"

namespace {

// Exercises a property table as a whole: keeping and finding declarations, reading and writing
// fields by key and type, packing an object into a block, and finding the table itself by name.
// The fixture names the table, declares all types and only then resets the object, since the
// defaults come from the declarations. A property refers to its field by offset, so one table
// serves several objects, and the block tests save from one and load into another. SaveBlob hands
// its block to the caller, who releases it with SlFree.
class VarDb2 : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetName("AllTypes");
    Var2DeclareAllTypes(&db);
    db.ResetDefaults(&obj);
  }
  VARDB2 db;
  ALLTYPES obj = {};
};

TEST_F(VarDb2, KeysAreOneKeyWhenTheirFirst24CharactersAgree) {
  VARDB2 t;
  EXPECT_NE(t.AddInt("position", 0, 0, VF_DEFAULT), nullptr);
  EXPECT_NE(t.AddInt("position2", 4, 0, VF_DEFAULT), nullptr);
  EXPECT_EQ(t.FindVar("position")->offset, 0);
  EXPECT_EQ(t.FindVar("position2")->offset, 4);
  // The two keys differ only in their 25th character, so the second declaration is refused with
  // null, even with another type, and looking up either finds offset 8. "position" and "position2"
  // differ within the first 24 and stay apart.
  const std::string stem(24, 'k');
  EXPECT_NE(t.AddInt((stem + "A").c_str(), 8, 0, VF_DEFAULT), nullptr);
  EXPECT_EQ(t.AddFloat((stem + "B").c_str(), 12, 0, VF_DEFAULT), nullptr);
  EXPECT_EQ(t.FindVar((stem + "B").c_str())->offset, 8) << "the first declaration stays";
  EXPECT_EQ(t.FindVar("Position"), nullptr) << "case counts";
}

TEST_F(VarDb2, DeclarationsKeepTheirOrderAndRanges) {
  // The walk also passes the separator and the command, which hold no value, so code that follows
  // GetNext must expect them.
  std::string keys;
  for (VAR2 *v = db.GetFirstVar(); v; v = v->GetNext())
    keys += std::string(v->GetName()) + " ";
  EXPECT_EQ(keys, "count speed yaw label on tint4 tint3 argb Group: pos title user bump ");
  // FindVar returns the base type and static_cast checks nothing, so the class named here must
  // match the declared type of the key.
  auto *speed = static_cast<VAR2FLOAT *>(db.FindVar("speed"));
  EXPECT_EQ(speed->maxValue, 1000.0f);
  EXPECT_EQ(speed->step, 1.0f);
  auto *yaw = static_cast<VAR2ANGLE *>(db.FindVar("yaw"));
  EXPECT_EQ(yaw->maxValue, 6.283185f);
  auto *count = static_cast<VAR2INT *>(db.FindVar("count"));
  EXPECT_EQ(count->maxValue, 100);
  count->SetIntRange(0, 4, 1);
  EXPECT_EQ(count->maxValue, 4);
  auto *pos = static_cast<VAR2VECTOR3 *>(db.FindVar("pos"));
  // One call sets the range of all three components, which is why other indexes are checked below.
  pos->SetFloatRange(-1, 1, 0.5f);
  EXPECT_EQ(pos->minValue[2], -1.0f);
  EXPECT_EQ(pos->step[1], 0.5f);
  EXPECT_EQ(speed->GetHelpText(), nullptr);
  // Returns the property itself, so help text can be attached in the same expression as a
  // declaration.
  EXPECT_EQ(speed->SetHelpText("How fast it goes."), speed);
  EXPECT_STREQ(speed->GetHelpText(), "How fast it goes.");
}

TEST_F(VarDb2, AccessNeedsTheKeyAndItsType) {
  EXPECT_TRUE(db.SetInt(&obj, "count", 12));
  EXPECT_TRUE(db.SetFloat(&obj, "speed", 2.5f));
  // The type must match exactly, not just the storage: yaw is a float field of 4 bytes, yet
  // SetFloat refuses it and leaves the value alone. Likewise SetColor3 refuses pos, though both
  // are three floats.
  EXPECT_FALSE(db.SetFloat(&obj, "yaw", 1.0f)) << "an angle is not a float here";
  EXPECT_EQ(obj.yaw, 0.25f);
  EXPECT_FALSE(db.SetInt(&obj, "speed", 1));
  EXPECT_FALSE(db.SetInt(&obj, "missing", 1));
  EXPECT_TRUE(db.SetString(&obj, "label", "abc"));
  EXPECT_TRUE(db.SetBool(&obj, "on", false));
  EXPECT_TRUE(db.SetVector3(&obj, "pos", 7, 8, 9));
  EXPECT_TRUE(db.SetColor3(&obj, "tint3", 0, 0.5f, 1));
  EXPECT_TRUE(db.SetColor4b(&obj, "argb", 0x01020304));
  EXPECT_TRUE(db.SetVoid(&obj, "user", &obj));
  EXPECT_FALSE(db.SetColor3(&obj, "pos", 0, 0, 0));

  int i;
  float f, x, y, z;
  bool b;
  // Holds the longest label, 15 characters and a terminator; GetString is given no size, so the
  // caller must provide enough room.
  char text[16];
  void *p;
  float *address;
  EXPECT_TRUE(db.GetInt(&obj, "count", &i));
  EXPECT_EQ(i, 12);
  EXPECT_TRUE(db.GetFloat(&obj, "speed", &f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(db.GetFloat(&obj, "yaw", &f));
  EXPECT_TRUE(db.GetBool(&obj, "on", &b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(db.GetString(&obj, "label", text));
  EXPECT_STREQ(text, "abc");
  EXPECT_TRUE(db.GetVoid(&obj, "user", &p));
  EXPECT_EQ(p, &obj);
  EXPECT_TRUE(db.GetVector3Xyz(&obj, "pos", &x, &y, &z));
  EXPECT_EQ(y, 8.0f);
  // Gives the address of the field inside the object, not a copy as GetVector3Xyz does, so it is
  // valid only as long as the object is.
  EXPECT_TRUE(db.GetVector3(&obj, "pos", &address));
  EXPECT_EQ(address, obj.pos);
  EXPECT_EQ(obj.tint3[1], 0.5f);
  EXPECT_EQ(obj.argb, 0x01020304u);
  EXPECT_FALSE(db.GetInt(&obj, "label", &i));
}

TEST_F(VarDb2, CommandRunsItsCallbackOnTheObject) {
  // The 7 comes from the callback, and the count of 1 shows that it ran once on this object. A key
  // of another type and an unknown key both give 0, so a caller cannot tell them from a command
  // that returns 0.
  EXPECT_EQ(db.Command(&obj, "bump"), 7);
  EXPECT_EQ(obj.commands, 1);
  EXPECT_EQ(db.Command(&obj, "count"), 0);
  EXPECT_EQ(db.Command(&obj, "nothing"), 0);
}

TEST_F(VarDb2, BlobCarriesEveryFieldToAFreshObject) {
  ALLTYPES from;
  Var2FillAllTypes(&from);
  // A pointer travels as a bare address: the loaded object points to the same place, and what it
  // points to is not packed.
  from.user = &from;
  void *block = db.SaveBlob(&from);
  ASSERT_NE(block, nullptr);
  ALLTYPES to = {};
  EXPECT_TRUE(db.LoadBlob(&to, block));
  SlFree(block);
  EXPECT_TRUE(Var2SameValues(from, to));
  EXPECT_EQ(to.user, &from);
}

// A block of known size is read only when every field, texts to their
// terminators, lies inside it.
TEST_F(VarDb2, SizedBlobRefusesEveryCutAndReadsTheWhole) {
  ALLTYPES from;
  Var2FillAllTypes(&from);
  void *block = db.SaveBlob(&from);
  ASSERT_NE(block, nullptr);
  size_t size = 0;
  // SaveBlob does not report a size, so it is added up from the fields: texts count with their
  // terminators, separators and commands as 0.
  for (VAR2 *var = db.GetFirstVar(); var; var = var->GetNext())
    size += size_t(var->GetSize(&from));
  for (size_t cut = 0; cut < size; ++cut) {
    // Each cut is copied into a buffer of exactly its length, so a read past the end would leave
    // the allocation instead of finding the rest of the block.
    std::vector<char> part(static_cast<char *>(block), static_cast<char *>(block) + cut);
    ALLTYPES to = {};
    EXPECT_FALSE(db.LoadBlob(&to, part.data(), part.size())) << cut;
    // count is the first property declared, so a loader that stored fields while still checking
    // would have changed it before reaching the cut.
    EXPECT_EQ(to.count, 0) << "nothing read from a refused block";
  }
  ALLTYPES to = {};
  EXPECT_TRUE(db.LoadBlob(&to, block, size));
  SlFree(block);
  EXPECT_TRUE(Var2SameValues(from, to));
}

TEST_F(VarDb2, BlobOfUnterminatedTextsStaysInStep) {
  Var2FillAllTypes(&obj);
  // Filling every place forces the save to shorten the texts to 15 and 11 characters. If saving
  // and loading disagreed on those lengths, the fields packed behind label, on and argb among
  // them, would be read from the wrong place.
  memset(obj.label, 'z', sizeof obj.label);  // no terminators in the fields
  for (char16_t &c : obj.title)
    c = u'w';
  void *block = db.SaveBlob(&obj);
  ALLTYPES to = {};
  db.LoadBlob(&to, block);
  SlFree(block);
  EXPECT_EQ(std::string(to.label), std::string(15, 'z'));
  EXPECT_EQ(std::u16string(to.title), std::u16string(11, u'w'));
  EXPECT_EQ(to.on, obj.on) << "the fields behind the texts";
  EXPECT_EQ(to.argb, obj.argb);
}

TEST_F(VarDb2, RegistryFindsLiveTablesByExactName) {
  EXPECT_EQ(VarDbFind("AllTypes"), &db);
  EXPECT_EQ(VarDbFind("alltypes"), nullptr);
  {
    // Lives only in this block: its destructor must take it off the registry, or the lookup after
    // the block would return a dangling pointer.
    VARDB2 temporary;
    temporary.SetName("Temporary");
    EXPECT_EQ(VarDbFind("Temporary"), &temporary);
  }
  EXPECT_EQ(VarDbFind("Temporary"), nullptr);
  EXPECT_EQ(VarDbFind("AllTypes"), &db);
}

TEST_F(VarDb2, DumpListsEveryValue) {
  // Other debug output collects in the same string, so it is emptied to leave only what Dump
  // writes.
  gEntTestDebug.clear();
  obj.count = 31;
  db.Dump(&obj);
  EXPECT_NE(gEntTestDebug.find("Variable Database [AllTypes] of object at 0x"), std::string::npos);
  // The spaces are part of the check: names are right-aligned in 16 places and types in 12. A
  // separator has no text, so its last brackets stay empty.
  EXPECT_NE(gEntTestDebug.find("  [           count]  [         int] [  4 bytes] [31]\n"),
            std::string::npos)
      << gEntTestDebug;
  EXPECT_NE(gEntTestDebug.find("[          Group:]  [   separator] [  0 bytes] []"), std::string::npos);
}

}  // namespace
