/*
 * Pairs menu class procedures with the names scripts know them by. Its own header must stay
 * included: the extern declarations there give these const objects external linkage, without which
 * other sources could not link to them.
 */
#include "menus/MenuClasses.h"

#include "menus/MenuAchieveNotice.h"
#include "menus/MenuChangeNotice.h"
#include "menus/MenuConfirmExitEvent.h"
#include "menus/MenuDebug.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuGameRunning.h"
#include "menus/MenuInGame.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuMultiCoop.h"
#include "menus/MenuMultiVs.h"
#include "menus/MenuNoSaveSpace.h"
#include "menus/MenuPostStage.h"
#include "menus/MenuRoot.h"
#include "menus/MenuRoundDead.h"
#include "menus/MenuRoundIntro.h"
#include "menus/MenuRoundOver.h"
#include "menus/MenuSaveError.h"
#include "menus/MenuSystemError.h"
#include "menus/MenuUnlockNotice.h"
#include "menus/MenuWeaponChange.h"

// The text in a row repeats the procedure's identifier, and the compiler does not check that the
// two agree. One header may supply several rows, as MenuChangeNotice.h does for the accessory and
// scope notices. New rows go before the null row, which ends the list for a reader that walks it
// without the count.
const ENTCLASSGLOBAL gMenuClasses[] = {
    {EcMenuAccessoryChange, "EcMenuAccessoryChange"},
    {EcMenuAchieveNotice, "EcMenuAchieveNotice"},
    {EcMenuConfirmExitEvent, "EcMenuConfirmExitEvent"},
    {EcMenuDebug, "EcMenuDebug"},
    {EcMenuDebugLevels, "EcMenuDebugLevels"},
    {EcMenuFinalStage, "EcMenuFinalStage"},
    {EcMenuGameRunning, "EcMenuGameRunning"},
    {EcMenuInGame, "EcMenuInGame"},
    {EcMenuLoadScript, "EcMenuLoadScript"},
    {EcMenuMultiCoopRoundOver, "EcMenuMultiCoopRoundOver"},
    {EcMenuMultiCoopTotals, "EcMenuMultiCoopTotals"},
    {EcMenuMultiVsRoundOver, "EcMenuMultiVsRoundOver"},
    {EcMenuMultiVsWinner, "EcMenuMultiVsWinner"},
    {EcMenuNoSaveSpace, "EcMenuNoSaveSpace"},
    {EcMenuPostStage, "EcMenuPostStage"},
    {EcMenuRoot, "EcMenuRoot"},
    {EcMenuRoundDead, "EcMenuRoundDead"},
    {EcMenuRoundIntro, "EcMenuRoundIntro"},
    {EcMenuRoundOver, "EcMenuRoundOver"},
    {EcMenuSaveError, "EcMenuSaveError"},
    {EcMenuScopeChange, "EcMenuScopeChange"},
    {EcMenuSystemError, "EcMenuSystemError"},
    {EcMenuUnlockNotice, "EcMenuUnlockNotice"},
    {EcMenuWeaponChange, "EcMenuWeaponChange"},
    {nullptr, nullptr},
};
// The null row is left out: 25 array elements give a count of 24. The size comes from the array,
// so an added row is counted by itself.
const int gMenuClassCount = sizeof(gMenuClasses) / sizeof(gMenuClasses[0]) - 1;
