/*
 * Pairs the game's entity class functions with the names they are published under, as constant
 * data walked by index up to the count.
 */
#include "game/GameClasses.h"

#include "game/Bird.h"
#include "game/EntAnimal1.h"
#include "game/EntCoin.h"
#include "game/EntReticleCursor1.h"
#include "game/EntScoreBlip.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Camera.h"
#include "game/EntTreasure.h"
#include "game/EntWeapon1.h"
#include "game/EntTmb1Game.h"

const ENTCLASSGLOBAL gGameClasses[] = {
    {EcTmb1Camera, "EcTmb1Camera"},
    {EcAnimal1, "EcAnimal1"},
    {EcBird, "EcBird"},
    {EcWeapon1, "EcWeapon1"},
    {EcReticleCursor1, "EcReticleCursor1"},
    {EcShooterPlayer, "EcShooterPlayer"},
    {EcCoin, "EcCoin"},
    {EcTreasure, "EcTreasure"},
    {EcEntScoreBlip, "EcEntScoreBlip"},
    {EcTmb1Game, "EcTmb1Game"},
};
// Taken from the array itself, so a new row needs no second edit; the header cannot do this, as it
// declares the array without a length.
const int gGameClassCount = sizeof(gGameClasses) / sizeof(gGameClasses[0]);
