// The lodge's colours (red, green, blue, alpha in 0..1), shared by its rooms,
// its gear and its trophies.
#pragma once

// Each colour is an array of four floats, the form in which DgModel's AddMaterial takes one, and
// all are opaque. Being const at namespace scope, they are private to each source file that
// includes them. Several files can therefore share the header without clashing at link time.
const float kPlank[4] = {0.55f, 0.4f, 0.26f, 1}, kLog[4] = {0.5f, 0.36f, 0.22f, 1}, kDark[4] = {0.28f, 0.19f, 0.12f, 1},
            kStone[4] = {0.5f, 0.48f, 0.45f, 1}, kSoot[4] = {0.08f, 0.07f, 0.06f, 1},
            kEmber[4] = {1.0f, 0.45f, 0.1f, 1}, kRug[4] = {0.32f, 0.1f, 0.08f, 1},
            kSteel[4] = {0.22f, 0.23f, 0.25f, 1}, kStock[4] = {0.42f, 0.25f, 0.12f, 1},
            kFelt[4] = {0.16f, 0.3f, 0.2f, 1}, kHide[4] = {0.62f, 0.46f, 0.3f, 1}, kHorn[4] = {0.85f, 0.8f, 0.68f, 1},
            kBronze[4] = {0.7f, 0.45f, 0.2f, 1}, kGold[4] = {0.9f, 0.72f, 0.25f, 1}, kRed[4] = {0.75f, 0.15f, 0.12f, 1},
            kWhite[4] = {0.92f, 0.9f, 0.85f, 1}, kBlack[4] = {0.1f, 0.1f, 0.1f, 1},
            kCloth[4] = {0.45f, 0.42f, 0.3f, 1}, kGlass[4] = {0.35f, 0.5f, 0.6f, 1},
            kJade[4] = {0.3f, 0.6f, 0.45f, 1}, kBlue[4] = {0.2f, 0.3f, 0.65f, 1};
