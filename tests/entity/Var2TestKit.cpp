/*
 * Supplies the pieces for checking property tables against a plain struct. Var2DeclareAllTypes
 * describes the fields of ALLTYPES by byte offset, Var2FillAllTypes gives an object values away
 * from the declared defaults, and Var2SameValues tells whether two objects agree. A field added to
 * ALLTYPES has to be taken into these three functions together, or a difference in it goes
 * unnoticed.
 */
#include "Var2TestKit.h"

#include <cstddef>
#include <cstring>
#include <string>

static int Var2Bump(void *obj) {
  static_cast<ALLTYPES *>(obj)->commands++;
  return 7;
}

void Var2DeclareAllTypes(VARDB2 *db) {
  db->AddInt("count", offsetof(ALLTYPES, count), 5, VF_DEFAULT);
  db->AddFloat("speed", offsetof(ALLTYPES, speed), 1.5f, VF_DEFAULT);
  db->AddAngle("yaw", offsetof(ALLTYPES, yaw), 0.25f, VF_DEFAULT);
  db->AddStringDefault("label", offsetof(ALLTYPES, label), "none", sizeof(ALLTYPES::label), VF_DEFAULT);
  db->AddBool("on", offsetof(ALLTYPES, on), true, VF_DEFAULT);
  db->AddColor4Values("tint4", offsetof(ALLTYPES, tint4), 0.5f, 1, 0.25f, 0, VF_DEFAULT);
  db->AddColor3Rgb("tint3", offsetof(ALLTYPES, tint3), 0.1f, 0.2f, 0.3f, VF_DEFAULT);
  db->AddColor4bDefault("argb", offsetof(ALLTYPES, argb), 0xFF102030, VF_DEFAULT);
  db->AddSeparator("Group:");
  db->AddVector3Xyz("pos", offsetof(ALLTYPES, pos), 1, 2, 3, VF_DEFAULT);
  // The 12 counts char16_t units, as in title[12], not its 24 bytes.
  db->AddWString("title", offsetof(ALLTYPES, title), 12, VF_DEFAULT | VF_LANGKEY);
  db->AddVoid("user", offsetof(ALLTYPES, user), nullptr, VF_DEFAULT);
  db->AddCommand("bump", Var2Bump, VF_DEFAULT);
}

// The assignment of an empty object also clears user and commands, which get no value below. The
// fractions are sums of powers of two, so they are held exactly.
void Var2FillAllTypes(ALLTYPES *o) {
  *o = ALLTYPES{};
  o->count = -42;
  o->speed = 0.75f;
  o->yaw = 3.5f;
  strcpy(o->label, "hello world");
  o->on = false;
  const float tint4[4] = {0.25f, 0.5f, 0.75f, 0.125f};
  memcpy(o->tint4, tint4, sizeof tint4);
  const float tint3[3] = {0.5f, 0.0625f, 1};
  memcpy(o->tint3, tint3, sizeof tint3);
  o->argb = 0x80FF0001;
  const float pos[3] = {-4.5f, 150, 2048};
  memcpy(o->pos, pos, sizeof pos);
  // Five characters and the terminator, 12 bytes; sizeof counts the terminator as well.
  memcpy(o->title, u"Jagd\u00e4", sizeof(u"Jagd\u00e4"));
}

// The label is compared up to its terminator, the title over its full 12 units, so leftovers
// behind a shorter title count as a difference. The fields user and commands are not compared.
bool Var2SameValues(const ALLTYPES &a, const ALLTYPES &b) {
  return a.count == b.count && a.speed == b.speed && a.yaw == b.yaw &&
         strcmp(a.label, b.label) == 0 && a.on == b.on &&
         memcmp(a.tint4, b.tint4, sizeof a.tint4) == 0 &&
         memcmp(a.tint3, b.tint3, sizeof a.tint3) == 0 && a.argb == b.argb &&
         memcmp(a.pos, b.pos, sizeof a.pos) == 0 &&
         std::char_traits<char16_t>::compare(a.title, b.title, 12) == 0;
}
