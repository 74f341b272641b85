// The control textures, drawn in code: button cells, the three-slice menu
// button rows with the keyboard's key cells, check-box cells, the spinner's
// background and arrows, a nine-piece frame and a short slide series. Cells are laid out as the
// controls cut them: each state one cell height below the last.
#pragma once

struct IMAGE;

enum {
  DG_BUTTON_WIDTH = 128, DG_BUTTON_HEIGHT = 36,  // Menu/Tmb1Buttons: 4 cells
  DG_MENUBUTTON_PITCH = 41,                      // Menu/Qvr1MenuButtons rows, 42 texels each
  DG_CHECK_CELL = 32,                            // Menu/Tmb1CheckBox: 8 cells, as the menus cut them
  DG_SLIDES = 3,                                 // Menu/DevSlide00..02
};

IMAGE *DgMakeButtons();
IMAGE *DgMakeMenuButtons();
IMAGE *DgMakeCheckBox();
IMAGE *DgMakeSpinner();
IMAGE *DgMakeArrow(bool up);
IMAGE *DgMakeFrame();
IMAGE *DgMakeSlide(int index);

// Writes every control texture under outFolder/Menu/: 0, or -1 after a message.
int DgControlsWriteAll(const char *outFolder);
