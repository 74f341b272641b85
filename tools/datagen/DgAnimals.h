// The animal family's content: for every species of DgAnimalKinds.h its
// skinned model files and hide under Models/Animals/, its sounds under
// Sound/Animals/, and the debris models and dust texture under
// Models/Effects/. The model ".ini" files are text sources in Data/.
#pragma once

// 0, or -1 after a message on standard error.
int DgAnimalsWriteAll(const char *outFolder);
// The model ".ini" of every species, male and female, into folder.
int DgAnimalIniWriteAll(const char *folder);
