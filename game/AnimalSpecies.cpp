#include "game/AnimalSpecies.h"

#include "game/AnimalInfo.h"
#include "game/VoiceLines.h"

namespace {

// Species numbers (record / 2) of "AnimalData.ini".
enum {
  SPECIES_BUFFALO = 9,
  SPECIES_ELEPHANT = 10,
  SPECIES_RHINO = 11,
  SPECIES_HIPPO = 12,
  SPECIES_CROCODILE = 13,
  SPECIES_HYENA = 14,
  SPECIES_LEOPARD = 15,
  SPECIES_LION = 16,
};

struct CHARGEVOICES {
  int species;
  int count;
  int rows[2];
};

const CHARGEVOICES kChargeVoices[] = {
    {SPECIES_LION, 2, {VOX_LION, VOX_LION_CHARGING}},
    {SPECIES_CROCODILE, 1, {VOX_LOOK_SHARP_CROC, 0}},
    {SPECIES_HIPPO, 2, {VOX_HIPPO, VOX_HIPPO_CHARGING}},
    {SPECIES_LEOPARD, 2, {VOX_LEOPARD, VOX_LEOPARD_ATTACKING}},
    {SPECIES_RHINO, 2, {VOX_RHINO, VOX_RHINO_CHARGING}},
    {SPECIES_BUFFALO, 2, {VOX_BUFFALO, VOX_BUFFALO_CHARGING}},
    {SPECIES_ELEPHANT, 2, {VOX_ELEPHANT, VOX_ELEPHANT_ATTACKING}},
};

}  // namespace

bool AnimalRecordValid(int record) { return record >= 0 && record < ANIMAL_RECORDS; }

int AnimalChargeVoiceRows(int record, const int **rows) {
  if (AnimalRecordValid(record))
    for (const CHARGEVOICES &v : kChargeVoices)
      if (v.species == record / 2) {
        *rows = v.rows;
        return v.count;
      }
  *rows = nullptr;
  return 0;
}

bool AnimalThrowsFur(int record) {
  return AnimalRecordValid(record) && (record / 2 == SPECIES_HYENA || record / 2 == SPECIES_LEOPARD);
}
