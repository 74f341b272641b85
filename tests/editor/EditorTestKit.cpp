/*
 * Registers two entity classes for the editor's tests and builds the fixture that uses them.
 * EdTestDeclare describes ENTEDTEST's fields to a variable table by offset, and both class
 * procedures pass it to EntTypicalClassProc, so the coin class, which derives from ENTEDTEST,
 * offers the same properties. SetUp registers both classes on top of the base fixture before it
 * makes the DEVWIN, and TearDown destroys the DEVWIN before the base fixture goes.
 */
#include "EditorTestKit.h"

#include <cstring>

#include "entity/EntClass.h"
#include "entity/VarDb2.h"
#include "world/BirdFlock.h"
#include "world/EntTerrain2.h"

const EntClassInfo ENTEDTEST::classInfo("ENTEDTEST", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTEDTEST::statics("EdTest");
const EntClassInfo ENTEDCOIN::classInfo("ENTEDCOIN", &ENTEDTEST::classInfo);
ENTCLASSSTATICS ENTEDCOIN::statics("coin");

int ENTEDTEST::SetParamFloat(const char *name, float value) {
  // The match is exact, letter case included; any other name returns -1 and leaves yaw as it was.
  if (strcmp(name, "Yaw") != 0)
    return -1;
  yaw = value;
  return 1;
}

int ENTEDTEST::GetParamFloat(const char *name, float *out) {
  if (strcmp(name, "Yaw") != 0)
    return -1;
  *out = yaw;
  return 1;
}

namespace {

int EdTestCommand(void *entity) {
  ++static_cast<ENTEDTEST *>(entity)->commands;
  return 0;
}

void EdTestDeclare(VARDB2 *db) {
  if (db->GetFirstVar())
    return;  // declared by an earlier registration
  db->AddVector3("pos", VAR2_OFFSET(ENTEDTEST, position), VF_DEFAULT);
  db->AddSeparator("Settings");
  // The scroll tests count on these numbers: one arrow step moves count by 5 and speed by 0.5.
  db->AddInt("count", VAR2_OFFSET(ENTEDTEST, count), 0, VF_DEFAULT)->SetIntRange(0, 50, 5);
  db->AddFloat("speed", VAR2_OFFSET(ENTEDTEST, speed), 0, VF_DEFAULT)->SetFloatRange(0, 10, 0.5f);
  db->AddAngle("heading", VAR2_OFFSET(ENTEDTEST, heading), 0, VF_DEFAULT);
  db->AddString("label", VAR2_OFFSET(ENTEDTEST, label), sizeof(ENTEDTEST::label), VF_DEFAULT);
  db->AddBool("enabled", VAR2_OFFSET(ENTEDTEST, enabled), false, VF_DEFAULT);
  db->AddCommand("Poke", EdTestCommand, VF_DEFAULT);
  db->AddVector3("offset", VAR2_OFFSET(ENTEDTEST, offset), VF_DEFAULT);
  db->AddColor3("tint", VAR2_OFFSET(ENTEDTEST, tint), VF_DEFAULT);
  db->AddColor4("glow", VAR2_OFFSET(ENTEDTEST, glow), VF_DEFAULT);
  db->AddColor4b("argb", VAR2_OFFSET(ENTEDTEST, argb), VF_DEFAULT);
  // The size is in char16_t elements, matching wide[8], while label above gives its size in bytes.
  db->AddWString("wide", VAR2_OFFSET(ENTEDTEST, wide), 8, VF_DEFAULT);
  db->AddVoid("link", VAR2_OFFSET(ENTEDTEST, link), nullptr, VF_DEFAULT);
}

intptr_t EcEdTest(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTEDTEST::statics, EntMake<ENTEDTEST>, EdTestDeclare, node, kind, a, p, b);
}

intptr_t EcEdCoin(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTEDCOIN::statics, EntMake<ENTEDCOIN>, EdTestDeclare, node, kind, a, p, b);
}

}  // namespace

void EditorTest::SetUp() {
  WorldTest::SetUp();
  ASSERT_EQ(EntCreateClass(EcEdTest, dir.Path().c_str(), 0), 0);
  ASSERT_EQ(EntCreateClass(EcEdCoin, dir.Path().c_str(), 0), 0);
  // The flags are static and outlive the fixture, so they are saved before a DEVWIN exists.
  birdFlags = BIRDFLOCK::statics.classFlags;
  terrainFlags = ENTTERRAIN2::statics.classFlags;
  editor.reset(new DEVWIN());
  editor->SetRoot(root);
}

void EditorTest::TearDown() {
  editor.reset();
  BIRDFLOCK::statics.classFlags = birdFlags;
  ENTTERRAIN2::statics.classFlags = terrainFlags;
  WorldTest::TearDown();
}
