/*
 * Pairs each sound class procedure with its name, and counts the pairs.
 */
#include "world/SoundClasses.h"

#include "world/EntMusic.h"
#include "world/EntSound.h"

const ENTCLASSGLOBAL gSoundClasses[] = {
    {EcMusic, "EcMusic"},
    {EcSound, "EcSound"},
};
const int gSoundClassCount = sizeof(gSoundClasses) / sizeof(gSoundClasses[0]);
