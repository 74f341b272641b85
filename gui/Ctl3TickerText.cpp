/*
 * Counts a number up with game time and writes it into the text buffer of the static text it
 * derives from. Update adds to elapsed, derives curValue from it and calls WriteNumber when the
 * value has changed. The same method starts the tick sound and tells it to end at the final value.
 */
#include "gui/Ctl3TickerText.h"

#include <cstdio>

#include "Src/Ds2Device.h"
#include "Src/Ds2Voice.h"
#include "Src/Loc.h"

const EntClassInfo CTL3TICKERTEXT::classInfo("CTL3TICKERTEXT", &CTL3STATICTEXT::classInfo);
ENTCLASSSTATICS CTL3TICKERTEXT::statics("TickerText");

static const char16_t kEmptyText[] = u"";

static void TickerDeclare(VARDB2 *table) {
  Ctl3DeclareTextKeys(table);
  VARDB2 &db = *table;
  db.AddFloat("duration", VAR2_OFFSET(CTL3TICKERTEXT, duration), 0, VF_DEFAULT);
  db.AddInt("startValue", VAR2_OFFSET(CTL3TICKERTEXT, startValue), 0, VF_DEFAULT);
  db.AddInt("finalValue", VAR2_OFFSET(CTL3TICKERTEXT, finalValue), 0, VF_DEFAULT);
  db.AddInt("curValue", VAR2_OFFSET(CTL3TICKERTEXT, curValue), 0, VF_DEFAULT);
  db.AddBool("percentage", VAR2_OFFSET(CTL3TICKERTEXT, percentage), false, VF_DEFAULT);
  db.AddBool("useCommas", VAR2_OFFSET(CTL3TICKERTEXT, useCommas), true, VF_DEFAULT);
}

intptr_t EcTickerText(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3TICKERTEXT::statics, EntMake<CTL3TICKERTEXT>, TickerDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

void Ctl3FormatNumber(char16_t *out, int n, bool grouped) {
  char digits[16];
  // Widened first, because the lowest int, -2147483648, has no positive counterpart in an int.
  const long long value = n;
  snprintf(digits, sizeof digits, "%lld", value < 0 ? -value : value);
  const char16_t separator = LocGetThousandsSeparator()[0];
  int o = 0, count = 0;
  if (value < 0)
    out[o++] = u'-';
  for (const char *d = digits; *d; ++d)
    ++count;
  for (int i = 0; i < count; ++i) {
    // A separator goes where a multiple of three digits remains: 1234567 gets one at i = 1 (6
    // left) and i = 4 (3 left). The test i > 0 keeps 123456 from starting with one, and an empty
    // separator turns grouping off.
    if (grouped && separator && i > 0 && (count - i) % 3 == 0)
      out[o++] = separator;
    out[o++] = static_cast<char16_t>(digits[i]);
  }
  out[o] = 0;
}

int CTL3TICKERTEXT::Init(EntNode *entityNode) {
  CTL3STATICTEXT::Init(entityNode);
  color = CTL3_COLOR_TEXT;
  duration = elapsed = 0;
  startValue = finalValue = 0;
  curValue = startValue;
  textSource = kEmptyText;
  charSpacing = 0;
  tickSample = nullptr;
  tickVoice = nullptr;
  percentage = false;
  useCommas = true;
  tickPlaying = false;
  return 0;
}

int CTL3TICKERTEXT::Destroy() {
  if (tickPlaying && tickVoice)
    tickVoice->SetLoops(1);
  tickPlaying = false;
  return CTL3STATICTEXT::Destroy();
}

void CTL3TICKERTEXT::WriteNumber() {
  Ctl3FormatNumber(text, curValue, useCommas);
  if (percentage) {
    int n = 0;
    while (text[n])
      ++n;
    text[n] = u'%';
    text[n + 1] = 0;
  }
}

int CTL3TICKERTEXT::Update(float dt) {
  CTL3STATICTEXT::Update(dt);
  // Before any time has passed the number is written regardless, since the later test sees only
  // changes.
  if (elapsed == 0)
    WriteNumber();
  elapsed += dt;
  const int previous = curValue;
  if (duration > 0 && curValue <= finalValue) {
    const float r = elapsed / duration;
    // From 100 to 200 over 2 seconds, elapsed 0.5 gives 125. At 2.5 this yields 225, which the
    // limit below brings back to 200.
    curValue = startValue + static_cast<int>(r * static_cast<float>(finalValue - startValue));
  } else {
    curValue = finalValue;
  }
  if (curValue > finalValue)
    curValue = finalValue;
  if (curValue != previous)
    WriteNumber();
  if (tickSample) {
    // A failed play leaves tickVoice null, so the next Update tries again. After the stop the
    // pointer stays set, which keeps the tick from starting twice.
    if (!tickVoice) {
      tickVoice = Ds2Play2d(2, tickSample, 0, 1.0f, 0, 1.0f);
      tickPlaying = tickVoice != nullptr;
    } else if (curValue == finalValue && tickPlaying) {
      tickVoice->SetLoops(1);
      tickPlaying = false;
    }
  }
  return 1;
}
