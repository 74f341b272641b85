/*
 * Places a three-colour bar from the control's position, size and alignment. Refresh computes the
 * rectangle and copies it into the bar, which is all that Draw uses, so a change of position, size
 * or alignment shows only after another Refresh.
 */
#include "gui/Ctl3StatBar3Color.h"

const EntClassInfo CTL3STATBAR3COLOR::classInfo("CTL3STATBAR3COLOR", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3STATBAR3COLOR::statics("Ctl3StatBar3Color");

static void StatBarDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(CTL3BASE, width), 0, VF_DEFAULT);
  if (VAR2 *align = db.AddInt("hAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT))
    align->SetIntRange(0, 4, 1);
}

intptr_t EcCtl3StatBar3Color(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3STATBAR3COLOR::statics, EntMake<CTL3STATBAR3COLOR>, StatBarDeclare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3STATBAR3COLOR::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  width = height = 0.1f;
  return 0;
}

int CTL3STATBAR3COLOR::Start() {
  Refresh();
  return 0;
}

// Alignment shifts only x; position.y is the top edge in every case. Centred at x 0.5 with width
// 0.1, the bar runs from 0.45 to 0.55; far alignment makes it 0.4 to 0.5.
int CTL3STATBAR3COLOR::Refresh() {
  float x = position.x;
  if (horizAlign == CTL3AL_CENTER)
    x -= width / 2;
  else if (horizAlign == CTL3AL_FAR)
    x -= width;
  screenRect = CTL3RECT{x, position.y, x + width, position.y + height};
  bar.x0 = screenRect.left;
  bar.y0 = screenRect.top;
  bar.x1 = screenRect.right;
  bar.y1 = screenRect.bottom;
  return 0;
}

int CTL3STATBAR3COLOR::Draw() {
  bar.Draw();
  return 1;
}
