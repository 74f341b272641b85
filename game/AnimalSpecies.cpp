/*
 * Answers species questions from a record index alone. The special cases compare with male
 * records, so a female falls through to the general answer: a lioness, at the lion's index plus 1,
 * has no charge line of her own.
 */
#include "game/AnimalSpecies.h"

#include "game/AnimalInfo.h"
#include "game/VoiceLines.h"

namespace {

// The male records the animal code singles out.
enum {
  AID_LION_M = AnimalMaleRecord(SPECIES_LION),
  AID_MEERKAT_M = AnimalMaleRecord(SPECIES_MEERKAT),
  AID_NILECROC_M = AnimalMaleRecord(SPECIES_NILECROC),
  AID_HIPPO_M = AnimalMaleRecord(SPECIES_HIPPO),
  AID_LEOPARD_M = AnimalMaleRecord(SPECIES_LEOPARD),
  AID_RHINO_M = AnimalMaleRecord(SPECIES_RHINO),
  AID_BUFFALO_M = AnimalMaleRecord(SPECIES_BUFFALO),
  AID_ELEPHANT_M = AnimalMaleRecord(SPECIES_ELEPHANT),
  AID_HARE_M = AnimalMaleRecord(SPECIES_HARE),
};

// count says how many rows are in use; the 0 that fills the crocodile's second place is not a line
// to play.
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

// The rows handed out belong to the constant table: they stay valid, and the caller must not free
// them. With a count of 0 the pointer is null.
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
