// datagen: writes the generated part of the data folder (textures, bitmap
// fonts, terrain, animals). See kUsage.
#include <cstdio>
#include <cstring>

#include "tools/datagen/DgAnimals.h"
#include "tools/datagen/DgBanner.h"
#include "tools/datagen/DgControls.h"
#include "tools/datagen/DgEnviro.h"
#include "tools/datagen/DgFont.h"
#include "tools/datagen/DgFrontEnd.h"
#include "tools/datagen/DgProfiles.h"
#include "tools/datagen/DgGrass.h"
#include "tools/datagen/DgHints.h"
#include "tools/datagen/DgHud.h"
#include "tools/datagen/DgLandscapes.h"
#include "tools/datagen/DgLodge.h"
#include "tools/datagen/DgTrophies.h"
#include "tools/datagen/DgMedals.h"
#include "tools/datagen/DgMenuAudio.h"
#include "tools/datagen/DgMenus.h"
#include "tools/datagen/DgModels.h"
#include "tools/datagen/DgPlants.h"
#include "tools/datagen/DgSky.h"
#include "tools/datagen/DgSounds.h"
#include "tools/datagen/DgStageArt.h"
#include "tools/datagen/DgTerrain.h"
#include "tools/datagen/DgPlaced.h"
#include "tools/datagen/DgTextures.h"
#include "tools/datagen/DgTutorial.h"
#include "tools/datagen/DgVehicle.h"
#include "tools/datagen/DgWeaponSounds.h"
#include "tools/datagen/DgWeapons.h"
#include "tools/datagen/DgVoices.h"

// Turns the command line into one of three jobs: print the help, write the animals' text sources,
// or run the generators one after another into a single output folder. The generators share one
// convention, zero for success, and main turns any other result into exit status 2. They run in a
// fixed order and the first failure ends the run. The text below is the program's only help, so a
// new option, default path, exit status or kind of output has to be entered here as well as in
// main.
static const char kUsage[] =
    "usage: datagen OUTPUT [FACES]\n"
    "       datagen --animal-ini FOLDER\n"
    "\n"
    "Writes the generated content of the data folder into OUTPUT:\n"
    "  DefaultTexture.dds, Particles.dds, Menu/Tmb1Cursors.dds, the control\n"
    "  textures under Menu/ (buttons, check box, spinner, frame, slides), and for each\n"
    "  bitmap font Fonts/<name>.abc with its texture Fonts/<name>.dds, the\n"
    "  start world's terrain Maps/Start/ (elevation, tile and base textures)\n"
    "  with Textures/TerrainDetail.dds and Textures/Clouds.dds; the other\n"
    "  tournament landscapes' ground, plant maps and foliage files (Maps/Delta/,\n"
    "  Maps/Highlands/, Maps/DesertPan/, Maps/GreatRift/);\n"
    "  the animals' skinned models and hides (Models/Animals/), their sounds\n"
    "  (Sound/Animals/), debris models and dust (Models/Effects/); the\n"
    "  models and textures of the placed objects (Models/...); the hunters'\n"
    "  vehicle drawn before the rail camera (Models/Vehicles/HuntTruck.md3);\n"
    "  the sky's and the weather's textures, the bird and fly models\n"
    "  (Models/Birds/, Models/Insects/), the weather and bird sounds\n"
    "  (Sound/Weather/, Sound/Birds/); the guns, muzzle flash, spent cases\n"
    "  and scope (Models/Weapons/, Models/Weapons/Ammo/, Models/Gear/), the\n"
    "  coins and the treasure chest (Models/Effects/, Models/Props/), the\n"
    "  weapon and pickup sounds (Sound/Weapons/, Sound/); the plant models\n"
    "  and atlas (Foliage/), the grass texture Textures/Grass.dds, the start\n"
    "  world's placement and grass maps, foliage data files and grass\n"
    "  position file StartGrass.fol; the menu screens' buttons, dialog\n"
    "  frames, background, locked icons, loading animation and medal strip\n"
    "  (Menu/), their click sounds (Sound/), the menu music (Music/*.ogg) and\n"
    "  the result screens' medals (Models/Props/Treasure/);\n"
    "  the hunt HUD's textures (TMB1Hud*.dds, ZoomMask1.dds, Tmb1HudDamage*.dds)\n"
    "  with the cartridge and empty-slot thumbnails (Models/Accessories/)\n"
    "  and the message burst's sound (Sound/Hud/); the loading screen's hint\n"
    "  pictures (Textures/Hints/); the hunting lodge's rooms and furniture\n"
    "  (Models/Lodge/), its trophies (Models/Trophies/), the gear's turning\n"
    "  models (Models/Gear/) and the shop thumbnails (Textures/Shop/); the\n"
    "  launcher's banner ConfigBanner.bmp.\n"
    "  FACES     folder of the DejaVu TrueType faces the fonts are rendered\n"
    "            from (default /usr/share/fonts/truetype/dejavu).\n"
    "The same inputs always give the same bytes.\n"
    "\n"
    "--animal-ini writes the animals' model \".ini\" files (<species>.ini and\n"
    "<species>F.ini) into FOLDER: the text sources kept in Data/Models/Animals,\n"
    "to be written again when the animal family changes.\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 a face could not be read or\n"
    "an output could not be written.\n";

int main(int argc, char **argv) {
  // Help that was asked for goes to standard output with status 0, so it can be piped. This test
  // comes before the general case, where a single argument is taken as the output folder and
  // "--help" would become its name.
  if (argc == 2 && (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help"))) {
    fputs(kUsage, stdout);
    return 0;
  }
  // This form also has three entries in argv, so it must be recognised before the general case.
  // Otherwise "--animal-ini" would be taken for OUTPUT and the folder for FACES. It writes the
  // text sources alone; none of the generators further down run.
  if (argc == 3 && !strcmp(argv[1], "--animal-ini"))
    return DgAnimalIniWriteAll(argv[2]) == 0 ? 0 : 2;
  // argc counts the program's name too: 2 means OUTPUT alone, 3 means OUTPUT and FACES. Passing
  // this check is what makes reading argv[1] below valid.
  if (argc != 2 && argc != 3) {
    // After a wrong call the text goes to standard error, which keeps it out of redirected output.
    fputs(kUsage, stderr);
    return 1;
  }
  const char *out = argv[1];
  // The default path is also spelled out in kUsage; change both together.
  const char *faces = argc == 3 ? argv[2] : "/usr/share/fonts/truetype/dejavu";
  // The chain runs from left to right and stops at the first non-zero result. If DgFontWriteAll
  // cannot read a face, for example, the textures and controls have already been written and stay
  // in the folder, while the terrain and what follows are not started. Only the fonts and the
  // banner, which comes last, take the faces folder. A new generator needs its own term here with
  // the same test against zero, or its failure would go unnoticed.
  if (DgTexturesWriteAll(out) != 0 || DgControlsWriteAll(out) != 0 || DgFontWriteAll(faces, out) != 0 ||
      DgTerrainWriteAll(out) != 0 || DgLandscapesWriteAll(out) != 0 || DgAnimalsWriteAll(out) != 0 || DgPlacedWriteAll(out) != 0 ||
      DgVehicleWriteAll(out) != 0 || DgSkyWriteAll(out) != 0 || DgModelsWriteAll(out) != 0 ||
      DgSoundsWriteAll(out) != 0 || DgWeaponsWriteAll(out) != 0 || DgWeaponSoundsWriteAll(out) != 0 ||
      DgPlantsWriteAll(out) != 0 || DgGrassWriteAll(out) != 0 || DgVoicesWriteAll(out) != 0 ||
      DgMenusWriteAll(out) != 0 || DgMenuAudioWriteAll(out) != 0 ||
      DgMedalsWriteAll(out) != 0 || DgHudWriteAll(out) != 0 || DgFrontEndWriteAll(out) != 0 ||
      DgProfilesWriteAll(out) != 0 || DgHintsWriteAll(out) != 0 || DgStageArtWriteAll(out) != 0 ||
      DgTutorialWriteAll(out) != 0 || DgEnviroWriteAll(out) != 0 ||
      DgLodgeWriteAll(out) != 0 || DgTrophiesWriteAll(out) != 0 || DgBannerWrite(faces, out) != 0)
    return 2;
  // Reached only when each call in the chain returned 0, so status 0 means a complete set of
  // output.
  return 0;
}
