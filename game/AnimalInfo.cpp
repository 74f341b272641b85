/*
 * Ties the keys of an animal record to the members of AnimalInfo and gives the values they start
 * with. The constructor and the list's kind both point to the one table, so a key, its member and
 * its default are changed together in a single row.
 */
#include "game/AnimalInfo.h"

// Shorthands that fix the record type, so that a row names just its key, member and default.
#define A_I(key, m, d) RF_I(AnimalInfo, key, m, d)
#define A_F(key, m, d) RF_F(AnimalInfo, key, m, d)
#define A_B(key, m, d) RF_B(AnimalInfo, key, m, d)
#define A_S(key, m) RF_S(AnimalInfo, key, m)

// Rows bind by member name, so their order need not follow the struct. The true on the three texts
// marks them as localised. A numbered key fills one array element, so a longer array needs more
// rows. Ranged rows give default, least and greatest value: hitPoints starts at 100 and may not be
// below 0. With runMin and runMax both defaulting to 1, the spawn's speed factor changes nothing
// until a record sets them apart.
static const RECFIELD kAnimalFields[] = {
    RF_W(AnimalInfo, "name", name, true),
    RF_W(AnimalInfo, "shortName", shortName, true),
    RF_W(AnimalInfo, "description", description, true),
    A_S("modelFile", modelFile),
    A_S("animFile", animFile),
    A_F("animVisRange", animVisRange, 200.0f),
    A_S("smpGruntFile", smpGruntFile),
    A_S("smpCollapseFile.0", smpCollapseFile[0]),
    A_S("smpCollapseFile.1", smpCollapseFile[1]),
    A_S("smpCollapseFile.2", smpCollapseFile[2]),
    A_S("smpDeathFile.0", smpDeathFile[0]),
    A_S("smpDeathFile.1", smpDeathFile[1]),
    A_S("smpRunFile", smpRunFile),
    A_S("smpCallFile.0", smpCallFile[0]),
    A_S("smpCallFile.1", smpCallFile[1]),
    A_B("predator", predator, 0),
    A_F("callDelayMin", callDelayMin, 5.0f),
    A_F("callDelayMax", callDelayMax, 9.0f),
    A_B("male", male, 0),
    RF_IR(AnimalInfo, "femaleType", femaleType, 0, 0, RECORD_LIST_MAX - 1),
    A_F("runMin", runMin, 1.0f),
    A_F("runMax", runMax, 1.0f),
    A_F("walkMin", walkMin, 0.5f),
    A_F("walkMax", walkMax, 0.5f),
    RF_IR(AnimalInfo, "dropmax", dropmax, 0, 0, 1000),
    RF_IR(AnimalInfo, "droppct", droppct, 0, 0, 100),
    RF_IR(AnimalInfo, "hitPoints", hitPoints, 100, 0, RF_INT_LIMIT),
    A_I("score", score, 0),
    A_I("huntvision", huntvision, 0),
    A_F("aniDurDie", aniDurDie, 1.0f),
    A_F("aniDurFlinch", aniDurFlinch, 1.0f),
    A_F("aniDurAttStatic", aniDurAttStatic, 1.0f),
    A_F("aniDurAttStrafe", aniDurAttStrafe, 1.0f),
    A_F("dustRadInitial", dustRadInitial, 0.5f),
    A_F("dustRadFinal", dustRadFinal, 2.5f),
    A_F("dustRateWalk", dustRateWalk, 3.0f),
    A_F("dustRateRun", dustRateRun, 10.0f),
    A_B("makeDust", makeDust, 1),
    A_I("headShotBonus", headShotBonus, 0),
    A_I("headShotDamage", headShotDamage, 0),
    A_I("heartShotBonus", heartShotBonus, 0),
    A_I("heartShotDamage", heartShotDamage, 0),
    A_I("lungShotBonus", lungShotBonus, 0),
    A_I("lungShotDamage", lungShotDamage, 0),
    A_F("staticAttackDist", staticAttackDist, 3.0f),
    A_F("strafeAttackDist", strafeAttackDist, 3.0f),
    A_I("attackRepeat", attackRepeat, 0),
    A_B("chargeWhenShot", chargeWhenShot, 0),
    A_I("attackType", attackType, 0),
    A_F("staticAttackDelay", staticAttackDelay, 1.5f),
    A_F("strafeAttackDelay", strafeAttackDelay, 1.5f),
    A_F("postAttackDir", postAttackDir, 90.0f),
    A_B("postAttackRand", postAttackRand, 1),
    A_F("postAttackTimer", postAttackTimer, 2.0f),
    A_F("goneFadeTimer", goneFadeTimer, 0.5f),
    A_B("fadeIn", fadeIn, 1),
    A_B("allowVitalShots", allowVitalShots, 1),
};
const RECTABLE gAnimalInfoTable = {"AnimalInfo", kAnimalFields, RF_COUNT(kAnimalFields)};

// A member added to the struct needs a row in the table, or it is left unset here.
AnimalInfo::AnimalInfo() { RecordSetDefaults(&gAnimalInfoTable, this); }

const RECORDKIND ANIMALINFOLIST::kKind = {"Animal", "numAnimals", &gAnimalInfoTable, false};
