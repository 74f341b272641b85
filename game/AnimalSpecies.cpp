#include "game/AnimalSpecies.h"

#include "game/AnimalInfo.h"
#include "game/VoiceLines.h"

namespace {

// Records of "AnimalData.ini" in the order of the AID_* constants.
enum {
  AID_LION_M = 4,
  AID_MEERKAT_M = 14,
  AID_NILECROC_M = 18,
  AID_HIPPO_M = 20,
  AID_LEOPARD_M = 22,
  AID_RHINO_M = 24,
  AID_BUFFALO_M = 26,
  AID_ELEPHANT_M = 28,
  AID_HARE_M = 30,
};

struct CHARGEVOICES {
  int record;
  int count;
  int rows[2];
};

// The males of the dangerous species have their own lines; every other
// charge gets a general warning.
const CHARGEVOICES kChargeVoices[] = {
    {AID_LION_M, 2, {VOX_LION, VOX_LION_CHARGING}},
    {AID_NILECROC_M, 1, {VOX_LOOK_SHARP_CROC, 0}},
    {AID_HIPPO_M, 2, {VOX_HIPPO, VOX_HIPPO_CHARGING}},
    {AID_LEOPARD_M, 2, {VOX_LEOPARD, VOX_LEOPARD_ATTACKING}},
    {AID_RHINO_M, 2, {VOX_RHINO, VOX_RHINO_CHARGING}},
    {AID_BUFFALO_M, 2, {VOX_BUFFALO, VOX_BUFFALO_CHARGING}},
    {AID_ELEPHANT_M, 2, {VOX_ELEPHANT, VOX_ELEPHANT_ATTACKING}},
};

}  // namespace

bool AnimalRecordValid(int record) { return record >= 0 && record < ANIMAL_RECORDS; }

int AnimalChargeVoiceRows(int record, const int **rows) {
  for (const CHARGEVOICES &v : kChargeVoices)
    if (v.record == record) {
      *rows = v.rows;
      return v.count;
    }
  *rows = nullptr;
  return 0;
}

bool AnimalThrowsFur(int record) { return record == AID_MEERKAT_M || record == AID_HARE_M; }

float AnimalBoxTop(int record, float modelTop) { return record == AID_MEERKAT_M ? 0.8f : modelTop; }
