// What the tournament menu, the stage menu and the trade-show picker share:
// the medal sheet "Menu\Tmb1MenuMedals.dds" (rows of 64 texels in a
// 512-texel-high texture: 0 bronze, 1 silver, 2 gold, 3 locked, 4 no
// medal), the stage preview picture, the stage title and script path, and
// starting the chosen stage. Stages are numbered group 0-4 and number 0-6
// (index group x 7 + number); file names and titles count from 1.
// Window thread only.
#pragma once

#include <cstddef>

class CTL3BASE;
class ENTBASE;
class PROFILE;
class STAGEINFO;
class TMB1MENUBASE;

enum { MEDALROW_BRONZE = 0, MEDALROW_SILVER = 1, MEDALROW_GOLD = 2, MEDALROW_LOCKED = 3, MEDALROW_NONE = 4 };
enum : unsigned { STAGE_PREVIEW_LOCKED_COLOR = 0xFF5F5F5F };

// A 64 x 64 medal icon "Medals" at (x, y), centred horizontally, showing the
// whole sheet until a row is set; started. Null when it cannot be created.
CTL3BASE *MenuAddMedalIcon(int x, int y, ENTBASE *menu);
// Shows sheet row 0-4 on the icon; any other row shows nothing.
void MenuSetMedalRow(CTL3BASE *icon, int row);
// The row a best score earns against the stage's targets: gold, silver,
// bronze or none; locked for a locked stage, none without a record.
int MenuMedalRow(const PROFILE *profile, const STAGEINFO *stage, int index);
// The 350 x 200 preview "Preview" centred on (STAGE_PREVIEW_X,
// STAGE_PREVIEW_Y), the top-left part of a 512 x 256 texture; started
// without a texture.
enum { STAGE_PREVIEW_X = 0, STAGE_PREVIEW_Y = 10 };
CTL3BASE *MenuAddStagePreview(ENTBASE *menu);
// "Maps\StageG-N\preview.dds" on the preview, "Menu\Tmb1PreviewDefault.dds"
// when that does not load.
void MenuShowStagePreview(CTL3BASE *preview, int group, int number);
// String 227 printed with group + 1 and number + 1 (at most 64 characters).
void MenuFormatStageTitle(char16_t *out, int group, int number);
// Chooses stage (group, number) in the rules entity (ChooseStage: group,
// number, record and script path) and replaces self with nextClass. A stage
// script that is missing is logged and self stays: the walk code (1 when
// self stays).
int MenuStartStage(TMB1MENUBASE *self, int group, int number, const char *nextClass);
