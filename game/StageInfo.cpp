/*
 * Describes a stage record to the shared record code: the field table gives each key its member
 * and default, the constructor applies those defaults, and kKind tells the list which sections to
 * read.
 */
#include "game/StageInfo.h"

#include <iterator>

// Records are single-inheritance classes with fixed member offsets.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static const RECFIELD kStageFields[] = {
    RF_W(STAGEINFO, "name", name, true),
    RF_W(STAGEINFO, "shortName", shortName, false),
    RF_W(STAGEINFO, "description", description, false),
    RF_B(STAGEINFO, "complete", complete, 0),
    RF_B(STAGEINFO, "debug", debug, 0),
    RF_IR(STAGEINFO, "gold", gold, 0, 0, RF_INT_LIMIT),
    RF_IR(STAGEINFO, "silver", silver, 0, 0, RF_INT_LIMIT),
    RF_IR(STAGEINFO, "bronze", bronze, 0, 0, RF_INT_LIMIT),
    RF_S(STAGEINFO, "hintTexFile", hintTexFile),
    RF_W(STAGEINFO, "hintText", hintText, false),
};
const RECTABLE gStageInfoTable = {"StageInfo", kStageFields, RF_COUNT(kStageFields)};

STAGEINFO::STAGEINFO() { RecordSetDefaults(&gStageInfoTable, this); }

// Each size is counted in char16_t elements, not bytes.
void STAGEINFO::WidenTexts() {
  BuyEquipWidenField(name, int(std::size(name)));
  BuyEquipWidenField(description, int(std::size(description)));
  BuyEquipWidenField(shortName, int(std::size(shortName)));
}

// Stage 2 of tournament 1 is record 1 x 7 + 2 = 9, read from section "Stage009".
const RECORDKIND STAGEINFOLIST::kKind = {"Stage", "numStages", &gStageInfoTable, true};
