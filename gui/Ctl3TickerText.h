// The ticker text "TickerText": a static text that counts from startValue
// to finalValue over `duration` seconds of game time (truncating), with
// digit groups and an optional "%", and a tick sound looping while it
// counts. It counts up once; a start above the final value, or no duration,
// shows the final value at once. Until the text source is cleared (the
// factory does so) it shows an empty text.
#pragma once

#include "gui/Ctl3StaticText.h"

class DS2SAMPLE;
class DS2VOICE;

class CTL3TICKERTEXT : public CTL3STATICTEXT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  int Destroy() override;         // lets a looping tick end after its pass
  int Update(float dt) override;  // 1

  CTL3TICKERTEXT *SetDuration(float s) { duration = s; return this; }
  CTL3TICKERTEXT *SetStartValue(int v) { startValue = v; return this; }
  CTL3TICKERTEXT *SetFinalValue(int v) { finalValue = v; return this; }
  CTL3TICKERTEXT *SetCurValue(int v) { curValue = v; return this; }
  CTL3TICKERTEXT *SetTickSample(DS2SAMPLE *s) { tickSample = s; return this; }  // not owned
  CTL3TICKERTEXT *SetPercentage(bool on) { percentage = on; return this; }
  void WriteNumber();

  DS2SAMPLE *tickSample = nullptr;
  DS2VOICE *tickVoice;
  float duration;
  float elapsed;
  int32_t finalValue, startValue, curValue;
  bool percentage;
  bool useCommas;
  bool tickPlaying;
};

intptr_t EcTickerText(EntNode *node, int kind, int a, void *p, int b);

// n in decimal into out (room for 32 characters), with the language's
// thousands separator between groups of three when grouped; a minus sign
// stands before the groups.
void Ctl3FormatNumber(char16_t *out, int n, bool grouped);
