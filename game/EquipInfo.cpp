/*
 * Gives the shop's record kinds their class chain, their field tables and their default values.
 * Each kind has a constant class record linked to its base by address, and the kind test walks
 * that chain. A field table describes a record's members by key, with defaults and, for some,
 * bounds; the constructors apply it, and the list kinds at the end name the same table, so both go
 * by one description. Text widening stands apart from the tables and works on a record whose texts
 * already hold 8-bit characters.
 */
#include "game/EquipInfo.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "game/Profile.h"
#include "game/StageInfo.h"

// Records are single-inheritance classes with fixed member offsets.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

const BUYEQUIPCLASS gBuyEquipInfoClass = {"BUYEQUIPINFO", nullptr};
const BUYEQUIPCLASS gAccInfoClass = {"ACCINFO", &gBuyEquipInfoClass};
const BUYEQUIPCLASS gWeaponInfoClass = {"WEAPONINFO", &gBuyEquipInfoClass};
const BUYEQUIPCLASS gStageInfoClass = {"STAGEINFO", &gBuyEquipInfoClass};

// Two-byte units are written over the very bytes being read, so the source is copied first;
// without the copy, writing unit 0 would destroy byte 1 before it was read. The bytes 41 42 00
// become the units 0041 0042 0000. The field must really have the given number of units, since all
// of its bytes are copied.
void BuyEquipWidenField(char16_t *field, int units) {
  if (units <= 0)
    return;
  std::vector<unsigned char> bytes(sizeof(char16_t) * size_t(units));
  memcpy(bytes.data(), field, bytes.size());
  int i = 0;
  // Stops one short of the end to leave room for the terminator: a 64-unit name keeps at most 63
  // characters, though its 128 bytes could hold more.
  for (; i < units - 1 && bytes[size_t(i)]; ++i)
    field[i] = bytes[size_t(i)];
  field[i] = 0;
}

// Run this once on 8-bit text only. On text already in UTF-16, the zero high byte of the first
// Latin letter would end the loop and cut the text to one character. The maker's name is not
// touched here.
void BUYEQUIPINFO::WidenTexts() {
  BuyEquipWidenField(name, int(std::size(name)));
  BuyEquipWidenField(description, int(std::size(description)));
  BuyEquipWidenField(shortName, int(std::size(shortName)));
}

// Compares addresses, not names, so a kind must be tested against the one global class record. A
// weapon record tested against gBuyEquipInfoClass fails on its own class, matches on the base and
// gives true; against gAccInfoClass it runs off the chain and gives false.
bool BuyEquipInfoIsKindOf(const BUYEQUIPCLASS *classInfo, const BUYEQUIPINFO *record) {
  if (!record)
    return false;
  for (const BUYEQUIPCLASS *c = record->GetClassInfo(); c; c = c->base)
    if (c == classInfo)
      return true;
  return false;
}

// Accessories have no row for description or primaryWeapon, so those members keep what the class
// initialisers gave them.
static const RECFIELD kAccFields[] = {
    RF_W(ACCINFO, "name", name, true),
    RF_W(ACCINFO, "shortName", shortName, false),
    RF_W(ACCINFO, "mfrName", mfrName, true),
    RF_S(ACCINFO, "modelFile", modelFile),
    RF_IR(ACCINFO, "cost", cost, 0, 0, RF_INT_LIMIT),
    RF_I(ACCINFO, "category", category, 0),
    RF_F(ACCINFO, "hvDuration", hvDuration, 0.0f),
    RF_F(ACCINFO, "hvFillRate", hvFillRate, 0.0f),
    RF_F(ACCINFO, "hvScoreMult", hvScoreMult, 0.0f),
    RF_F(ACCINFO, "reloadRate", reloadRate, 0.0f),
    RF_F(ACCINFO, "manualZoom", manualZoom, 0.0f),
    RF_IR(ACCINFO, "heartBonus", heartBonus, 0, 0, 100),
    RF_IR(ACCINFO, "attackDefense", attackDefense, 0, 0, RECORD_LIST_MAX - 1),
    RF_IR(ACCINFO, "typeId", typeId, 0, 0, PROFILE_EQUIP_SLOTS - 1),
    RF_F(ACCINFO, "viewDist", viewDist, 1.0f),
    RF_F(ACCINFO, "yaw", yaw, 0.0f),
    RF_B(ACCINFO, "coinsInHv", coinsInHv, 0),
    RF_F(ACCINFO, "hVColorOverlay.r", hVColorOverlay[0], 1.0f),
    RF_F(ACCINFO, "hVColorOverlay.g", hVColorOverlay[1], 1.0f),
    RF_F(ACCINFO, "hVColorOverlay.b", hVColorOverlay[2], 1.0f),
    RF_S(ACCINFO, "thumbFile", thumbFile),
    RF_IR(ACCINFO, "stageId", stageId, 0, 0, STAGE_COUNT - 1),
};
const RECTABLE gAccInfoTable = {"ACCINFO", kAccFields, RF_COUNT(kAccFields)};

// Several defaults differ from the zeros of the class initialisers: a weapon that sets nothing has
// a clip of 5, damage 100 at each range and ejectMode 1, which is WEAPON_EJECT_ON_FIRE.
static const RECFIELD kWeaponFields[] = {
    RF_W(WEAPONINFO, "name", name, true),
    RF_W(WEAPONINFO, "shortName", shortName, true),
    RF_W(WEAPONINFO, "mfrName", mfrName, true),
    RF_W(WEAPONINFO, "description", description, true),
    RF_S(WEAPONINFO, "modelFile", modelFile),
    RF_S(WEAPONINFO, "mzlFlashModelFile", mzlFlashModelFile),
    RF_S(WEAPONINFO, "shellModelFile", shellModelFile),
    RF_S(WEAPONINFO, "animFile", animFile),
    RF_S(WEAPONINFO, "sfxShotFile.0", sfxShotFile[0]),
    RF_S(WEAPONINFO, "sfxShotFile.1", sfxShotFile[1]),
    RF_S(WEAPONINFO, "sfxReloadFile", sfxReloadFile),
    RF_S(WEAPONINFO, "sfxChamberFile", sfxChamberFile),
    RF_IR(WEAPONINFO, "reloadRepeat", reloadRepeat, 0, 0, 1000),
    RF_I(WEAPONINFO, "hitbox", hitbox, 0),
    RF_IR(WEAPONINFO, "damageNear", damageNear, 100, 0, RF_INT_LIMIT),
    RF_IR(WEAPONINFO, "damageMid", damageMid, 100, 0, RF_INT_LIMIT),
    RF_IR(WEAPONINFO, "damageFar", damageFar, 100, 0, RF_INT_LIMIT),
    RF_FR(WEAPONINFO, "postShotPeriod", postShotPeriod, 0.25f, 0, 3600),
    RF_FR(WEAPONINFO, "chamberPeriod", chamberPeriod, 1.0f, 0, 3600),
    RF_FR(WEAPONINFO, "reloadPeriod", reloadPeriod, 3.0f, 0, 3600),
    RF_F(WEAPONINFO, "viewRecoilMag", viewRecoilMag, 0.02f),
    RF_F(WEAPONINFO, "gunRecoilMag", gunRecoilMag, 0.12f),
    RF_IR(WEAPONINFO, "clipCapacity", clipCapacity, 5, 0, 1000),
    RF_I(WEAPONINFO, "ejectMode", ejectMode, 1),
    RF_I(WEAPONINFO, "ammo", ammo, 0),
    RF_I(WEAPONINFO, "scope", scope, 0),
    RF_B(WEAPONINFO, "enabled", enabled, 1),
    RF_IR(WEAPONINFO, "cost", cost, 100, 0, RF_INT_LIMIT),
    RF_V(WEAPONINFO, "offset", offset),
    RF_I(WEAPONINFO, "category", category, 0),
    RF_IR(WEAPONINFO, "weaponType", weaponType, 0, 0, 2),
    RF_B(WEAPONINFO, "primaryWeapon", primaryWeapon, 1),
    RF_F(WEAPONINFO, "viewDist", viewDist, 1.0f),
    RF_S(WEAPONINFO, "thumbFile", thumbFile),
    RF_FR(WEAPONINFO, "hitZoneScale", hitZoneScale, 1.0f, 0, 100),
    RF_IR(WEAPONINFO, "stageId", stageId, 0, 0, STAGE_COUNT - 1),
};
const RECTABLE gWeaponInfoTable = {"WeaponInfo", kWeaponFields, RF_COUNT(kWeaponFields)};

// The member initialisers run before this body, so the table's defaults have the last word. The
// table's offsets hold for exactly this type; pairing it with another record type would write to
// the wrong members.
ACCINFO::ACCINFO() { RecordSetDefaults(&gAccInfoTable, this); }
WEAPONINFO::WEAPONINFO() { RecordSetDefaults(&gWeaponInfoTable, this); }

const RECORDKIND ACCINFOLIST::kKind = {"Accessory", "numAccessories", &gAccInfoTable, false};
const RECORDKIND WEAPONINFOLIST::kKind = {"Weapon", "numWeapons", &gWeaponInfoTable, false};
