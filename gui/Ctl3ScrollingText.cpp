/*
 * Scrolls a list of wide text lines through a band between topLimit and bottomLimit. SetLines
 * counts the caller's strings and has ParseLineTag split each into flags, colour and text. Update
 * moves position.y, from which Draw works out the height of every line it visits. Draw also
 * advances firstLine past lines that have left the band, and Update restarts the loop from that,
 * so a control that isn't drawn doesn't start over. Start stores the height to return to, so the
 * position has to be set before it.
 */
#include "gui/Ctl3ScrollingText.h"

#include <new>

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3SCROLLINGTEXT::classInfo("CTL3SCROLLINGTEXT", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3SCROLLINGTEXT::statics("ScrollingText");

static void ScrollingDeclare(VARDB2 *table) {
  Ctl3DeclareTextKeys(table);
  VARDB2 &db = *table;
  db.AddFloat("speed", VAR2_OFFSET(CTL3SCROLLINGTEXT, speed), 0, VF_DEFAULT);
  db.AddInt("numLines", VAR2_OFFSET(CTL3SCROLLINGTEXT, lineCount), 10, VF_DEFAULT);
  db.AddFloat("lineSpacing", VAR2_OFFSET(CTL3SCROLLINGTEXT, lineSpacing), 20, VF_DEFAULT);
  db.AddBool("loop", VAR2_OFFSET(CTL3SCROLLINGTEXT, loop), true, VF_DEFAULT);
}

intptr_t EcScrollingText(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3SCROLLINGTEXT::statics, EntMake<CTL3SCROLLINGTEXT>, ScrollingDeclare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3SCROLLINGTEXT::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  color = CTL3_COLOR_TEXT;
  charSpacing = 0;
  speed = 0;
  lineCount = 0;
  lineSpacing = 20;
  fadeHeight = 0;
  topLimit = bottomLimit = 0;
  // Draw shows nothing and retires no line while this is 0, so SetMaxLines has to be called.
  maxLines = 0;
  loop = true;
  firstLine = 0;
  lines = nullptr;
  startY = 0;
  return 0;
}

int CTL3SCROLLINGTEXT::Start() {
  Refresh();
  // The fraction is dropped: a control started at 100.7 begins its later rounds at 100.
  startY = static_cast<int32_t>(position.y);
  return 0;
}

int CTL3SCROLLINGTEXT::Shutdown() {
  Destroy();
  return 0;
}

int CTL3SCROLLINGTEXT::Destroy() {
  delete[] lines;
  lines = nullptr;
  lineCount = 0;
  return CTL3BASE::Destroy();
}

// A prefix test, case sensitive, so "bolder" also passes for "bold". The end of s counts as a
// mismatch, which keeps the scan inside the string.
static bool StartsWith(const char16_t *s, const char *word) {
  for (; *word; ++s, ++word)
    if (*s != static_cast<char16_t>(*word))
      return false;
  return true;
}

static int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= u'a' && c <= u'f')
    return c - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c - u'A' + 10;
  return -1;
}

// Stops at the first character that is no hex digit, such as the comma or '>' after the value. No
// digits give 0; beyond eight digits the earliest are shifted out.
static uint32_t ParseHex(const char16_t *s) {
  if (s[0] == u'0' && (s[1] == u'x' || s[1] == u'X'))
    s += 2;
  uint32_t value = 0;
  for (int d; (d = HexDigit(*s)) >= 0; ++s)
    value = value << 4 | static_cast<uint32_t>(d);
  return value;
}

void CTL3SCROLLINGTEXT::ParseLineTag(CTL3SCROLLLINE *line, const char16_t *source) {
  *line = CTL3SCROLLLINE{source, false, false, false, false, false, 0xFFFFFFFF};
  if (!source || source[0] != u'<')
    return;
  const char16_t *end = source;
  while (*end && *end != u'>')
    ++end;
  if (!*end) {
    line->text = end;  // a tag list without its end leaves an empty line
    return;
  }
  // In "<bold, color:0xFFCFCFCF>Hi" the first turn sets bold, the second the colour, and the text
  // becomes "Hi". Unknown tags are passed over. One space is allowed after a comma; with two, the
  // next tag would begin with a space and match nothing.
  for (const char16_t *tag = source + 1; tag < end;) {
    if (StartsWith(tag, "bold"))
      line->bold = true;
    else if (StartsWith(tag, "italic"))
      line->italic = true;
    else if (StartsWith(tag, "right"))
      line->right = true;
    else if (StartsWith(tag, "left"))
      line->left = true;
    else if (StartsWith(tag, "center"))
      line->center = true;
    else if (StartsWith(tag, "color:"))
      line->color = ParseHex(tag + 6);
    while (tag < end && *tag != u',')
      ++tag;
    if (tag < end)
      ++tag;
    if (tag < end && *tag == u' ')
      ++tag;
  }
  line->text = end + 1;
}

int CTL3SCROLLINGTEXT::SetLines(const char16_t *const *source) {
  delete[] lines;
  lines = nullptr;
  firstLine = 0;
  int n = 0;
  while (source && source[n])
    ++n;
  // Zeroed before the allocation and set again after parsing, so a failure leaves an empty list
  // rather than a count without records.
  lineCount = 0;
  if (n == 0)
    return 0;
  lines = new (std::nothrow) CTL3SCROLLLINE[static_cast<size_t>(n)];
  if (!lines)
    return -1;
  for (int i = 0; i < n; ++i)
    ParseLineTag(&lines[i], source[i]);
  lineCount = n;
  return 0;
}

int CTL3SCROLLINGTEXT::Update(float dt) {
  CTL3BASE::Update(dt);
  position.y -= speed * gCtl3RealDelta(dt);
  // With no lines the test holds at each update, which keeps the position at startY.
  if (loop && firstLine >= lineCount) {
    firstLine = 0;
    position.y = static_cast<float>(startY);
  }
  return 1;
}

// y has to lie within the band, as Draw ensures; outside it the result would be negative. With
// bottom 300 and fadeHeight 40, y = 290 gives 10 / 40 * 255, cut to 63. Where the two fades
// overlap, the bottom one wins.
int CTL3SCROLLINGTEXT::LineAlpha(float y) const {
  const float top = static_cast<float>(topLimit), bottom = static_cast<float>(bottomLimit);
  const float fade = static_cast<float>(fadeHeight);
  if (fade > 0 && y > bottom - fade)
    return static_cast<int>((bottom - y) / fade * 255);
  if (fade > 0 && y < top + fade)
    return static_cast<int>((y - top) / fade * 255);
  return 255;
}

int CTL3SCROLLINGTEXT::Draw() {
  // lines is tested because the numLines key can set lineCount while there are no records.
  if (!visible || !font || !TestFlag(EF_VISIBLE) || !lines)
    return 1;
  Ctl3SetFontState(font, this, horizAlign, vertAlign, charSpacing, color);
  int drawn = 0;
  for (int i = firstLine; i < lineCount && drawn < maxLines; ++i) {
    const float offset = static_cast<float>(i) * lineSpacing;
    const float y = speed >= 0 ? position.y + offset : position.y - offset;
    if (y < static_cast<float>(topLimit)) {
      if (speed >= 0)
        ++firstLine;
      continue;
    }
    if (y > static_cast<float>(bottomLimit)) {
      if (speed < 0)
        ++firstLine;
      continue;
    }
    CTL3SCROLLLINE &line = lines[i];
    // The alpha is written anew at each draw, so the alpha from a colour tag has no effect.
    line.color = (line.color & 0x00FFFFFFu) | static_cast<uint32_t>(LineAlpha(y)) << 24;
    const CTL3RECT point{position.x, y, position.x, y};
    CTL3RECT at;
    AnchorRect(&at, &point);
    font->DrawTextColor(at.left, at.top, line.color, line.text);
    ++drawn;
  }
  return 1;
}
