// The reticle "ReticleCursor1": a player's aiming mark, one cell of a cursor
// texture drawn in 2D at a position in 2D-layer pixels (origin top left, y
// down). Cells are stacked downwards in the texture, each the height of the
// cell rectangle; each cell has a hot spot, the texel that sits on the
// position. Mouse position events move it within its limits; its shooter
// player moves it by normalised coordinates (-1..1, y up), unclamped.
//
// Which cell a reticle shows is one value shared by all of them
// (ReticleSetSharedCell), taken at its next draw, until the reticle is
// given a cell of its own (SetOwnCell): each shooter player gives its
// reticle the mark of its own clip, so that in a hunt of several one
// player's empty clip does not mark the others' reticles. -1 or a value at
// or above the cell count draws nothing. Window thread only.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DTEXTURE2;

enum { RETICLE_CELLS_MAX = 12, RETICLE_CELL_SHARED = -2 };

class ENTRETICLECURSOR1 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // table defaults, position 0, no texture, white; 0
  int Start() override;              // texture (re)loaded, the shared cell taken; 0
  int Destroy() override;            // releases the texture
  int Draw() override;               // the current cell in 2D; 1
  int OnInput(SLEVENT *e) override;  // SL_MOUSEPOS moves it, clamped; 1

  void SetTextureFile(const char *file);  // relative to the data folder; null clears
  void SetCellRect(int left, int top, int right, int bottom);  // cell 0, texels, inclusive
  void SetLimits(float minX, float minY, float maxX, float maxY);
  void SetCellCount(int count);  // cut to 0..RETICLE_CELLS_MAX
  void SetCellHotSpot(int cell, int x, int y);  // cells outside 0..11 ignored
  void SetColor(uint32_t argb) { color = argb; }
  void SetDraw(bool on) { draw = on ? 1 : 0; }
  // The cell drawn from the next draw on, whatever the shared cell says;
  // RETICLE_CELL_SHARED follows the shared cell again.
  void SetOwnCell(int cell) { ownCell = cell; }
  int GetWantedCell() const;  // the cell the next draw shows
  // nx, ny in -1..1 with y up, onto the 2D layer; not clamped.
  void SetNormalizedPos(float nx, float ny);
  void GetNormalizedPos(float *nx, float *ny) const;
  void GetPixelPos(float *px, float *py) const {
    *px = x;
    *py = y;
  }
  // Texture coordinates of cell c into the texture rectangle; nothing
  // without a texture.
  void SetCellUv(int c);

  // Properties
  float xRate, yRate;  // declared only
  float minX, maxX, minY, maxY;
  float cursorWidth, cursorHeight;  // declared only
  uint8_t draw;

  float x, y;
  char textureFile[260];
  I3DTEXTURE2 *texture;
  int32_t cellLeft, cellTop, cellRight, cellBottom;
  int32_t cellCount;
  int32_t hotSpot[RETICLE_CELLS_MAX][2];
  int32_t currentCell;
  int32_t ownCell;  // RETICLE_CELL_SHARED until set
  uint32_t color;
  float uvLeft, uvTop, uvRight, uvBottom;

private:
  void Clamp();
};

intptr_t EcReticleCursor1(EntNode *node, int kind, int a, void *p, int b);

// The cell every reticle draws from its next draw on.
void ReticleSetSharedCell(int cell);
int ReticleGetSharedCell();

// Width and height of the 2D layer in pixels: the screen width times the
// wide-screen scale, and the screen height.
void ReticleGetLayerSize(float *width, float *height);
