#include "tools/datagen/DgAnimalKinds.h"

// clang-format off
const DGANIMALKIND gDgAnimalKinds[] = {
//  stem          body L, H, W         legs  neck, angle  head, droop  horn          len   colour           second           hide             tile  voice  feet
  {"Impala",     1.20f, 0.50f, 0.34f, 0.78f, 0.45f, 50, 0.34f, 40, DGHORN_PAIR,  0.45f, {166, 106, 58}, {236, 222, 204}, DGHIDE_PLAIN,   1.0f, 520, DGFEET_HOOVES},
  {"Gazelle",    1.00f, 0.42f, 0.30f, 0.66f, 0.40f, 50, 0.30f, 40, DGHORN_PAIR,  0.30f, {190, 140, 88}, {244, 236, 222}, DGHIDE_PLAIN,   1.0f, 600, DGFEET_HOOVES},
  {"Springbok",  1.10f, 0.46f, 0.32f, 0.72f, 0.40f, 50, 0.30f, 40, DGHORN_PAIR,  0.32f, {176, 124, 74}, {248, 244, 236}, DGHIDE_PLAIN,   1.0f, 560, DGFEET_HOOVES},
  {"Kudu",       1.80f, 0.72f, 0.50f, 1.00f, 0.60f, 55, 0.46f, 40, DGHORN_PAIR,  0.80f, {128, 112, 94}, {236, 232, 226}, DGHIDE_STRIPES, 1.6f, 340, DGFEET_HOOVES},
  {"Gemsbok",    1.70f, 0.70f, 0.50f, 0.95f, 0.55f, 45, 0.46f, 40, DGHORN_PAIR,  0.90f, {186, 168, 142}, {40, 36, 34},    DGHIDE_PLAIN,   1.0f, 330, DGFEET_HOOVES},
  {"Wildebeest", 1.80f, 0.80f, 0.55f, 0.95f, 0.50f, 30, 0.52f, 50, DGHORN_PAIR,  0.35f, {92, 92, 98},    {52, 50, 54},    DGHIDE_STRIPES, 0.8f, 260, DGFEET_HOOVES},
  {"Zebra",      1.90f, 0.80f, 0.55f, 0.95f, 0.65f, 40, 0.56f, 50, DGHORN_NONE,  0.00f, {240, 238, 232}, {24, 22, 22},    DGHIDE_STRIPES, 0.5f, 380, DGFEET_HOOVES},
  {"Giraffe",    1.90f, 0.90f, 0.60f, 1.80f, 1.90f, 70, 0.60f, 30, DGHORN_PAIR,  0.18f, {196, 140, 72}, {238, 226, 196}, DGHIDE_PATCHES, 0.9f, 200, DGFEET_HOOVES},
  {"Warthog",    1.10f, 0.55f, 0.40f, 0.36f, 0.20f, 10, 0.46f, 40, DGHORN_NOSE,  0.20f, {112, 96, 86},  {80, 68, 60},    DGHIDE_PLAIN,   1.0f, 300, DGFEET_HOOVES},
  {"Buffalo",    2.50f, 1.10f, 0.80f, 0.80f, 0.40f, 15, 0.62f, 40, DGHORN_PAIR,  0.45f, {52, 46, 46},    {36, 32, 32},    DGHIDE_PLAIN,   1.0f, 150, DGFEET_HOOVES},
  {"Elephant",   3.20f, 1.80f, 1.40f, 1.60f, 0.40f, 20, 1.10f, 60, DGHORN_TRUNK, 1.30f, {122, 120, 118}, {96, 94, 92},    DGHIDE_PLAIN,   2.0f, 110, DGFEET_HOOVES},
  {"Rhino",      3.00f, 1.30f, 1.00f, 0.80f, 0.40f, 5,  0.90f, 20, DGHORN_NOSE,  0.55f, {140, 134, 128}, {112, 106, 100}, DGHIDE_PLAIN,   1.5f, 130, DGFEET_HOOVES},
  {"Hippo",      3.00f, 1.30f, 1.20f, 0.50f, 0.30f, 10, 1.00f, 10, DGHORN_NONE,  0.00f, {112, 92, 96},  {176, 128, 120}, DGHIDE_PLAIN,   1.5f, 120, DGFEET_HOOVES},
  {"Crocodile",  2.50f, 0.40f, 0.60f, 0.22f, 0.20f, 0,  0.90f, 0,  DGHORN_NONE,  0.00f, {74, 82, 52},    {120, 124, 80},  DGHIDE_SPOTS,   0.6f, 90,  DGFEET_PAWS},
  {"Hyena",      1.20f, 0.55f, 0.36f, 0.70f, 0.35f, 30, 0.40f, 30, DGHORN_NONE,  0.00f, {162, 142, 104}, {64, 50, 40},    DGHIDE_SPOTS,   0.6f, 420, DGFEET_PAWS},
  {"Leopard",    1.30f, 0.45f, 0.36f, 0.55f, 0.30f, 25, 0.36f, 20, DGHORN_NONE,  0.00f, {212, 170, 92},  {40, 30, 24},    DGHIDE_SPOTS,   0.4f, 240, DGFEET_PAWS},
  {"Lion",       1.90f, 0.75f, 0.50f, 0.80f, 0.40f, 25, 0.55f, 20, DGHORN_NONE,  0.00f, {200, 160, 92},  {150, 104, 54},  DGHIDE_PLAIN,   1.0f, 160, DGFEET_PAWS},
};
// clang-format on
const int gDgAnimalKindCount = sizeof(gDgAnimalKinds) / sizeof(gDgAnimalKinds[0]);
