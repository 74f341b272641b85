// The foliage entity "Foliage2": many small models of up to 12 plant types
// over the world square from the origin. Every plant is a 16-bit record
// (FoliagePlant.h) in one array, kept in the plant data file `dataFile`
// (read at Start, written by SaveIni). Drawn either as merged tile meshes
// culled by the frustum and maxDist, or, with drawIndividual, only the
// plants within visFactor of the eye in x and z, one by one and swaying.
// Every plant is drawn with the texture of type 0's model. Plants come from
// greyscale placement maps ("BuildFromTga") or the editor's spray brush.
// The entity stands at the origin: plant coordinates are world coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/FoliagePlant.h"
#include "world/FoliageTiles.h"

class I3DMESH;
class I3DTEXTURE2;

struct FOLTYPE {
  char model[260];
  uint8_t normalsUp;
  uint8_t swaySynch;
  float swayMag;     // lean per unit of model height
  float swayPeriod;  // radians per second inside the sine
  uint8_t selected;  // takes part in spraying
  float scaleMin, scaleMax;
  float pitchMin, pitchMax;
  char tgaFile[260];

  I3DMESH *mesh;  // owned; null when the model did not load
  I3DTEXTURE2 *texture;  // one reference; the model's first material's
  int32_t sprayWeight;
};

class ENTFOLIAGE2 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;
  // Loads every type's model anew, reads the plants, rebuilds the tiles; 1.
  // The build reports progress between its pieces (SlProgress): told to
  // stop, the foliage is left empty.
  int Start() override;
  int Refresh() override;  // back to the origin, cursor onto the ground; 1
  int Update(float dt) override;  // the sway clock; 1
  int Draw() override;            // 1
  int SaveIni(const char *file) override;  // the section, then the plant file; 1
  int Destroy() override;
  void EditEvent(const SLEVENT *e) override;
  void EditUpdate(float dt) override;
  void EditDraw() override;

  // Adds one plant of type t at (x, z) on the ground with random scale,
  // pitch and heading drawn in that order from the type's ranges.
  void AddPlant(int type, float x, float z);
  // The plant record placed for type t at (x, z), as AddPlant makes it.
  FOLPLANT MakePlant(int type, float x, float z);
  // Takes tileDim. Refused by the payer or told to stop (SlProgress) on
  // the way, the foliage is left empty (ClearBuild).
  void RebuildTiles();
  // Plants from every type's map, then the tiles; the count added.
  int BuildFromTga();
  void SnapToTerrain();
  // Whether the last EditEvent was consumed (a key taken by dragging or an
  // edit mode). EditEvent's event is read-only and every event still
  // reaches every stage of the input pump, so the mark is kept here.
  bool LastEditEventConsumed() const { return editConsumed; }

  uint8_t drawIndividual;
  float maxDist, minDist;
  int32_t tileDim;
  float worldSizeX, worldSizeZ;
  char dataFile[260];
  float visFactor;
  float tgaScale;
  uint8_t fastMode;
  FOLTYPE types[FOL_TYPES];
  float sprayRate;

  std::vector<FOLPLANT> plants;
  FOLTILEGRID grid;
  uint32_t vertexFormat;  // the last loaded type's; 0 before any
  float swayClock;
  uint8_t spraying;
  float sprayTimer;
  uint8_t dirty;  // tiles wait for a rebuild after an edit
  uint8_t editConsumed;

private:
  void FreeTypes();
  void ClearBuild();  // no types, plants or tiles, nothing held
  void StopBuild();   // told to stop: said, and cleared
  void LoadType(FOLTYPE *type);
  void DrawIndividual();
  void DrawTiles();
  float GroundHeight(float x, float z);
  int HandleEditEvent(const SLEVENT *e);
  void EditChooseType(int type);
  void EditDelete(bool underBrush);
  void EditMouseMove(int dx, int dy);
  void EditMousePosition(float x, float y);
  void EditSprayOne();
};

intptr_t EcFoliage2(EntNode *node, int kind, int a, void *p, int b);

// The editor's painting state, shared by every foliage entity.
struct FOLEDITSTATE {
  ENTFOLIAGE2 *owner;  // whose plant is selected; null with none
  int selected;        // plant index in owner's array
  bool dragging, headingEdit, pitchEdit, scaleEdit;
  float brushRadius;
  int mouseX, mouseY;
  VECTOR3 cursor;
};
FOLEDITSTATE *FolEditState();
void FolEditReset();
