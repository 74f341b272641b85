// The mouse pointer "MouseCursor1": a world-type entity under "Cursors"
// that follows the absolute pointer position clamped to a rectangle and
// draws one of several shapes cut from one texture (shape n's cell lies n
// cell heights below shape 0's), each with its own hot spot on the pointer
// position. Module state makes it the pointer service: the last clamped
// position (MouseCursorGetNormalized), the shape every pointer shows
// (MouseCursorSetShape; -1 hides) and MouseCursorHidden, which hides them
// all. Every pointer passes every event on.
#pragma once

#include "Src/Color4f.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DTEXTURE2;
class SHADER1;

enum { MOUSECURSOR_MAX_SHAPES = 12 };

extern float MouseCursorLastX, MouseCursorLastY;
extern int MouseCursorShape;
extern bool MouseCursorHidden;

void MouseCursorSetShape(int shape);
// The last position in -1..1: x to the right over the back buffer's width
// times the wide scale, y upwards.
void MouseCursorGetNormalized(float *x, float *y);

class ENTMOUSECURSOR1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static SHADER1 *shader;  // "DifTex", held while declared

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // table defaults, then the pointer's; 0
  int Start() override;              // texture and the current shape's cell; 0
  int Destroy() override;
  int OnInput(SLEVENT *ev) override;  // follows SL_MOUSEPOS; 1
  int Draw() override;                // once placed; 1

  int SetHotSpot(int shape, int x, int y);  // other shape numbers ignored; the shape
  ENTMOUSECURSOR1 *SetTexture(const char *file);  // null clears it
  ENTMOUSECURSOR1 *SetCellRect(int left, int top, int right, int bottom);
  ENTMOUSECURSOR1 *SetBounds(float minX, float minY, float maxX, float maxY);
  ENTMOUSECURSOR1 *SetShapeCount(int count);  // at most 12
  // The quad drawn for the current shape: (x - hx, y - hy) to
  // (x - hx + cell width - 1, y - hy + cell height - 1).
  COLOR4F GetDrawRect() const;

  bool draw;
  char textureName[260];
  float xRate, yRate, cursorWidth, cursorHeight;
  int32_t cellTop, cellLeft, cellBottom, cellRight;
  int32_t shapeCount;
  int32_t hotSpots[MOUSECURSOR_MAX_SHAPES][2];
  float x, y;
  // A pointer position has come: until then nothing is drawn, so a
  // keyboard player sees no pointer cut in the top left corner.
  bool placed;
  float minX, maxX, minY, maxY;
  I3DTEXTURE2 *texture;
  int32_t currentShape;
  COLOR4F cellUv;
  uint32_t color;

private:
  void TakeShape(int shape);
};

intptr_t EcMouseCursor1(EntNode *node, int kind, int a, void *p, int b);
