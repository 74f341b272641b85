/*
 * Runs the writers of the animal content in turn and stops at the first failure, leaving the files
 * already written. The model ".ini" texts have their own entry point and are not part of the main
 * run.
 */
#include "tools/datagen/DgAnimals.h"

#include <string>

#include "tools/datagen/DgAnimalEffects.h"
#include "tools/datagen/DgAnimalModel.h"
#include "tools/datagen/DgAnimalSounds.h"
#include "tools/datagen/DgFile.h"

int DgAnimalsWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  for (int k = 0; k < SPECIES_COUNT; ++k)
    if (DgAnimalWriteModel(gDgAnimalKinds[k], (out + "/Models/Animals/").c_str()) != 0)
      return -1;
  if (DgAnimalSoundsWriteAll((out + "/Sound/Animals/").c_str()) != 0)
    return -1;
  return DgAnimalEffectsWriteAll(outFolder);
}

int DgAnimalIniWriteAll(const char *folder) {
  for (int k = 0; k < SPECIES_COUNT; ++k)
    for (bool female : {false, true}) {
      // The separator is added here, so folder needs none at its end.
      const std::string path = std::string(folder) + "/" + gDgAnimalKinds[k].stem + (female ? "F" : "") + ".ini";
      const std::string text = DgAnimalIni(gDgAnimalKinds[k], female);
      if (DgFileWrite(path.c_str(), text.data(), text.size()) != 0)
        return -1;
    }
  return 0;
}
