// The species in the order of "AnimalData.ini", the one list the game, the
// content generator and the tests share: species k is records 2k (male)
// and 2k + 1 (female), and the scripts know them as AID_<id>_M and
// AID_<id>_F.
#pragma once

enum ANIMALSPECIES {
  SPECIES_WILDEBEEST,
  SPECIES_IMPALA,
  SPECIES_LION,
  SPECIES_KUDU,
  SPECIES_GEMSBOK,
  SPECIES_ELAND,
  SPECIES_SABLE,
  SPECIES_MEERKAT,
  SPECIES_SPURWINGGOOSE,
  SPECIES_NILECROC,
  SPECIES_HIPPO,
  SPECIES_LEOPARD,
  SPECIES_RHINO,
  SPECIES_BUFFALO,
  SPECIES_ELEPHANT,
  SPECIES_HARE,
  SPECIES_VULTURE,
  SPECIES_COUNT,
};

// The species' part of its AID_* ids.
inline constexpr const char *kAnimalSpeciesIds[SPECIES_COUNT] = {
    "WILDEBEEST", "IMPALA", "LION",     "KUDU",  "GEMSBOK", "ELAND",   "SABLE", "MEERKAT",  "SPURWINGGOOSE",
    "NILECROC",   "HIPPO",  "LEOPARD",  "RHINO", "BUFFALO", "ELEPHANT", "HARE", "VULTURE",
};

inline constexpr int AnimalMaleRecord(int species) { return 2 * species; }
