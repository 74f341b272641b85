#include "tools/datagen/DgAnimalKinds.h"

// clang-format off
const DGANIMALKIND gDgAnimalKinds[SPECIES_COUNT] = {
//  stem          body L, H, W         legs  neck, angle  head, droop  horn          len   colour           second           hide             tile  voice  feet           plan          wing
  {"Wildebeest", 1.80f, 0.80f, 0.55f, 0.95f, 0.50f, 30, 0.52f, 50, DGHORN_PAIR,  0.35f, {92, 92, 98},    {52, 50, 54},    DGHIDE_STRIPES, 0.8f, 260, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Impala",     1.20f, 0.50f, 0.34f, 0.78f, 0.45f, 50, 0.34f, 40, DGHORN_PAIR,  0.45f, {166, 106, 58}, {236, 222, 204}, DGHIDE_PLAIN,   1.0f, 520, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Lion",       1.90f, 0.75f, 0.50f, 0.80f, 0.40f, 25, 0.55f, 20, DGHORN_NONE,  0.00f, {200, 160, 92},  {150, 104, 54},  DGHIDE_PLAIN,   1.0f, 160, DGFEET_PAWS,   DGPLAN_LEGS,  0.00f},
  {"Kudu",       1.80f, 0.72f, 0.50f, 1.00f, 0.60f, 55, 0.46f, 40, DGHORN_PAIR,  0.80f, {128, 112, 94}, {236, 232, 226}, DGHIDE_STRIPES, 1.6f, 340, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Gemsbok",    1.70f, 0.70f, 0.50f, 0.95f, 0.55f, 45, 0.46f, 40, DGHORN_PAIR,  0.90f, {186, 168, 142}, {40, 36, 34},    DGHIDE_PLAIN,   1.0f, 330, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Eland",      2.30f, 0.95f, 0.65f, 1.05f, 0.55f, 35, 0.50f, 45, DGHORN_PAIR,  0.60f, {184, 150, 110}, {238, 230, 214}, DGHIDE_STRIPES, 2.4f, 210, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Sable",      1.90f, 0.80f, 0.55f, 1.00f, 0.55f, 50, 0.48f, 40, DGHORN_PAIR,  1.00f, {44, 34, 30},    {232, 226, 218}, DGHIDE_PLAIN,   1.0f, 300, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Meerkat",    0.28f, 0.11f, 0.10f, 0.10f, 0.08f, 45, 0.09f, 20, DGHORN_NONE,  0.00f, {190, 166, 126}, {88, 70, 54},    DGHIDE_STRIPES, 0.2f, 900, DGFEET_PAWS,   DGPLAN_LEGS,  0.00f},
  {"SpurwingGoose", 0.62f, 0.28f, 0.30f, 0.30f, 0.32f, 60, 0.12f, 10, DGHORN_BEAK, 0.07f, {34, 38, 34},   {238, 236, 230}, DGHIDE_PATCHES, 0.5f, 700, DGFEET_WINGS,  DGPLAN_WINGS, 0.85f},
  {"Crocodile",  2.50f, 0.40f, 0.60f, 0.22f, 0.20f, 0,  0.90f, 0,  DGHORN_NONE,  0.00f, {74, 82, 52},    {120, 124, 80},  DGHIDE_SPOTS,   0.6f, 90,  DGFEET_PAWS,   DGPLAN_LEGS,  0.00f},
  {"Hippo",      3.00f, 1.30f, 1.20f, 0.50f, 0.30f, 10, 1.00f, 10, DGHORN_NONE,  0.00f, {112, 92, 96},  {176, 128, 120}, DGHIDE_PLAIN,   1.5f, 120, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Leopard",    1.30f, 0.45f, 0.36f, 0.55f, 0.30f, 25, 0.36f, 20, DGHORN_NONE,  0.00f, {212, 170, 92},  {40, 30, 24},    DGHIDE_SPOTS,   0.4f, 240, DGFEET_PAWS,   DGPLAN_LEGS,  0.00f},
  {"Rhino",      3.00f, 1.30f, 1.00f, 0.80f, 0.40f, 5,  0.90f, 20, DGHORN_NOSE,  0.55f, {140, 134, 128}, {112, 106, 100}, DGHIDE_PLAIN,   1.5f, 130, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Buffalo",    2.50f, 1.10f, 0.80f, 0.80f, 0.40f, 15, 0.62f, 40, DGHORN_PAIR,  0.45f, {52, 46, 46},    {36, 32, 32},    DGHIDE_PLAIN,   1.0f, 150, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Elephant",   3.20f, 1.80f, 1.40f, 1.60f, 0.40f, 20, 1.10f, 60, DGHORN_TRUNK, 1.30f, {122, 120, 118}, {96, 94, 92},    DGHIDE_PLAIN,   2.0f, 110, DGFEET_HOOVES, DGPLAN_LEGS,  0.00f},
  {"Hare",       0.45f, 0.20f, 0.16f, 0.18f, 0.08f, 50, 0.13f, 20, DGHORN_PAIR,  0.13f, {150, 124, 96},  {226, 216, 198}, DGHIDE_PLAIN,   0.5f, 1100, DGFEET_PAWS,  DGPLAN_LEGS,  0.00f},
  {"Vulture",    0.78f, 0.36f, 0.38f, 0.30f, 0.26f, 40, 0.14f, 30, DGHORN_BEAK,  0.08f, {96, 78, 62},    {224, 210, 188}, DGHIDE_PLAIN,   0.6f, 330, DGFEET_WINGS,  DGPLAN_WINGS, 1.15f},
};
// clang-format on
