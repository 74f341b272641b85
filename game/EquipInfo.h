// Shop records: the base of everything the shop sells (BUYEQUIPINFO) and the
// accessory and weapon kinds read from "AccessoryData.ini" and
// "WeaponData.ini". Each kind has a class record naming its base, for the kind
// test the shop uses. Records are plain values; none owns another object.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"
#include "game/RecordList.h"

struct BUYEQUIPCLASS {
  const char *name;
  const BUYEQUIPCLASS *base;
};

extern const BUYEQUIPCLASS gBuyEquipInfoClass;  // "BUYEQUIPINFO"
extern const BUYEQUIPCLASS gAccInfoClass;       // "ACCINFO"
extern const BUYEQUIPCLASS gWeaponInfoClass;    // "WEAPONINFO"
extern const BUYEQUIPCLASS gStageInfoClass;     // "STAGEINFO"

class BUYEQUIPINFO {
public:
  virtual const BUYEQUIPCLASS *GetClassInfo() const { return &gBuyEquipInfoClass; }
  virtual ~BUYEQUIPINFO() = default;
  // name, description and shortName holding 8-bit text become UTF-16 in
  // place (Latin-1), cut to their fields.
  virtual void WidenTexts();

  char16_t name[64] = {};
  char16_t description[128] = {};
  char16_t mfrName[32] = {};  // maker's name, at most 31 characters
  char16_t shortName[32] = {};
  char modelFile[260] = {};
  char thumbFile[260] = {};
  int32_t cost = 0;
  int32_t category = 0;  // shop page
  int32_t typeId = 0;
  bool primaryWeapon = false;
  float viewDist = 0.0f;
};

// The field's bytes, read as 8-bit text, widened in place; the last unit
// stays the terminator.
void BuyEquipWidenField(char16_t *field, int units);

// False for a null record; else whether the record's class or one of its
// bases is classInfo.
bool BuyEquipInfoIsKindOf(const BUYEQUIPCLASS *classInfo, const BUYEQUIPINFO *record);

class ACCINFO : public BUYEQUIPINFO {
public:
  ACCINFO();
  const BUYEQUIPCLASS *GetClassInfo() const override { return &gAccInfoClass; }

  // Added to the round's factors (each starting at 1) while equipped.
  float hvDuration = 0.0f;
  float hvFillRate = 0.0f;
  float hvScoreMult = 0.0f;
  float reloadRate = 0.0f;
  float manualZoom = 0.0f;
  int32_t heartBonus = 0;
  int32_t attackDefense = 0;  // animal record index of the species that spares the player
  bool coinsInHv = false;
  int32_t stageId = 0;  // the stage whose bronze score unlocks it
  float yaw = 0.0f;
  float hVColorOverlay[3] = {};  // hunter-vision tint r, g, b
};

class WEAPONINFO : public BUYEQUIPINFO {
public:
  WEAPONINFO();
  const BUYEQUIPCLASS *GetClassInfo() const override { return &gWeaponInfoClass; }

  char shellModelFile[260] = {};
  char mzlFlashModelFile[260] = {};
  char animFile[260] = {};
  char sfxShotFile[2][260] = {};
  char sfxChamberFile[260] = {};
  char sfxReloadFile[260] = {};
  int32_t reloadRepeat = 0;
  int32_t hitbox = 0;
  int32_t damageNear = 0;
  int32_t damageMid = 0;
  int32_t damageFar = 0;
  float postShotPeriod = 0.0f;
  float chamberPeriod = 0.0f;
  float reloadPeriod = 0.0f;
  float viewRecoilMag = 0.0f;
  float gunRecoilMag = 0.0f;
  int32_t clipCapacity = 0;
  float hitZoneScale = 0.0f;
  int32_t ammo = 0;
  int32_t scope = 0;
  int32_t weaponType = 0;  // 0 and 2 rifles, 1 pistols
  bool enabled = false;
  int32_t ejectMode = 0;
  int32_t stageId = 0;
  VECTOR3 offset = {0.0f, 0.0f, 0.0f};
};

extern const RECTABLE gAccInfoTable;     // "ACCINFO"
extern const RECTABLE gWeaponInfoTable;  // "WeaponInfo"

class ACCINFOLIST : public RECORDLIST<ACCINFO, ACCINFOLIST> {
public:
  static const RECORDKIND kKind;
};

class WEAPONINFOLIST : public RECORDLIST<WEAPONINFO, WEAPONINFOLIST> {
public:
  static const RECORDKIND kKind;
};
