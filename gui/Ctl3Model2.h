// The model view "Ctl3Model2": a model drawn in a viewport of its own,
// centred on the control's anchored position, turning on a turntable (real
// time) and lit by one light. A new model goes into the hidden slot; the
// shown one darkens over fadeTime of game time, the slots swap and the new
// one brightens over fadeTime. `state` carries the change (0 fading out,
// 1 fading in, 2 idle) and `timer` the time left of the running half.
// With autoFit the camera stands where the model's largest extent fills the
// field of view.
#pragma once

#include "gui/Ctl3Class.h"

class MDL3EX;
class SHADER1;

enum { CTL3MODEL_FADEOUT = 0, CTL3MODEL_FADEIN = 1, CTL3MODEL_IDLE = 2 };

class CTL3MODEL2 : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Color"

  int Init(EntNode *node) override;
  int Shutdown() override;  // Destroy, once
  int Destroy() override;
  int Update(float dt) override;  // the change sequence; 1
  int Draw() override;            // 1

  // Into the hidden slot (its old model given back); starts or turns round
  // the change without a jump in brightness.
  void SetModel(const char *fileName);
  void SetViewDistance(float d) { viewDistance[1 - current] = d; }
  void SetLightColor(float r, float g, float b);
  CTL3MODEL2 *SetOtherLightColor(float r, float g, float b);
  void SetAutoFit(bool on) { autoFit = on; }
  void SetKeepOrigin(bool on) { keepOrigin = on; }
  void SwapModel();
  CTL3MODEL2 *SetViewport(int x, int y, int w, int h);
  CTL3MODEL2 *SetFadeTime(float t) { fadeTime = t; return this; }
  CTL3MODEL2 *SetFov(float radians) { fov = radians; return this; }
  CTL3MODEL2 *SetSpinRate(float radiansPerSecond) { spinRate = radiansPerSecond; return this; }
  // The most of the view's height a model turned about its middle may take
  // (0: no bound): one too tall for its distance is seen from further back.
  CTL3MODEL2 *SetHeightShare(float share) { heightShare = share; return this; }
  // Camera distance for the shown model: fitted to its box, else the slot's;
  // further back when the height share asks.
  float GetCameraDistance() const;
  // Where the shown model's box falls on the screen over a whole turn, in
  // menu units; false without a model.
  bool GetModelBounds(CTL3RECT *out) const;

  MDL3EX *models[2];
  float viewDistance[2];
  int32_t current;
  float fadeTime;
  float fov;
  float heightShare;
  bool autoFit;
  bool keepOrigin;
  float blend;
  int32_t viewport[4];  // x, y (kept, not used), width, height
  float spinAngle, spinRate;
  float lightColor[2][3];
  bool shutDown;

private:
  void DrawModel(const MDL3EX *model);
  // The viewport the model is drawn in, in back-buffer pixels.
  void GetViewRect(int *left, int *top, int *width, int *height) const;
};

intptr_t EcCtl3Model2(EntNode *node, int kind, int a, void *p, int b);
