/*
 * Puts a prefix for the checked state before a plain button text, chosen anew at each Draw, and
 * leaves drawing and measuring to the functions of the simple text button.
 */
#include "gui/Ctl3TextCheckBox.h"

#include "gui/Ctl3TextButton2.h"

const EntClassInfo CTL3TEXTCHECKBOX::classInfo("CTL3TEXTCHECKBOX", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3TEXTCHECKBOX::statics("TextCheckBox");

static void TextCheckBoxDeclare(VARDB2 *table) { Ctl3DeclareButtonTextKeys(table, "x"); }

intptr_t EcTextCheckBox(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3TEXTCHECKBOX::statics, EntMake<CTL3TEXTCHECKBOX>,
                                TextCheckBoxDeclare, nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3TEXTCHECKBOX::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  width = 0.1f;
  color = 0xFFFFFFFF;
  checkedPrefix = u"X ";
  uncheckedPrefix = u"O ";
  return 1;
}

int CTL3TEXTCHECKBOX::Start() {
  CTL3BUTTONBASE::Start();
  Refresh();
  return 0;
}

int CTL3TEXTCHECKBOX::Draw() { return Ctl3DrawPlainButtonText(this, checked ? checkedPrefix : uncheckedPrefix); }

int CTL3TEXTCHECKBOX::Refresh() {
  // Measured with the checked prefix in both states, so toggling does not change the hit rectangle
  // and needs no Refresh.
  Ctl3PlainButtonRect(this, checkedPrefix);
  return 1;
}
