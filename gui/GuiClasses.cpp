/*
 * Lists the class procedures of the controls in one constant table, each beside its own name as a
 * string, with a pair of nulls at the end. The control headers are needed here for the
 * declarations of those procedures. A reader can walk to the nulls or use the count, and both give
 * the same rows. The table's own header must stay included: a const object is local to its source
 * file in C++ unless an extern declaration has been seen before it.
 */
#include "gui/GuiClasses.h"

#include "gui/Ctl3AnimGraphic.h"
#include "gui/Ctl3Custom.h"
#include "gui/Ctl3DevScreen.h"
#include "gui/Ctl3EditLine.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3GraphicCheckBox.h"
#include "gui/Ctl3IncDecButton.h"
#include "gui/Ctl3ListBox.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3MultiStaticGraphic.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3SlideShow.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StatBar3Color.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3Teletype.h"
#include "gui/Ctl3TextButton.h"
#include "gui/Ctl3TextButton2.h"
#include "gui/Ctl3TextCheckBox.h"
#include "gui/Ctl3TickerText.h"
#include "gui/Ctl3ZoneButton.h"
#include "gui/MouseCursor1.h"

// The control base registers nothing itself; leaf classes add their rows
// before the end marker.
const ENTCLASSGLOBAL gGuiClasses[] = {
    {EcAnimGraphic, "EcAnimGraphic"},
    {EcCtl3Model2, "EcCtl3Model2"},
    {EcCtl3Slideshow, "EcCtl3Slideshow"},
    {EcCtl3StatBar3Color, "EcCtl3StatBar3Color"},
    {EcCustom, "EcCustom"},
    {EcDevControls, "EcDevControls"},
    {EcEditLine, "EcEditLine"},
    {EcGraphicButton, "EcGraphicButton"},
    {EcGraphicCheckBox, "EcGraphicCheckBox"},
    {EcIncDecButton, "EcIncDecButton"},
    {EcListBox, "EcListBox"},
    {EcMouseCursor1, "EcMouseCursor1"},
    {EcMultiStaticGraphic, "EcMultiStaticGraphic"},
    {EcScalableGraphicButton, "EcScalableGraphicButton"},
    {EcScrollingText, "EcScrollingText"},
    {EcSlider, "EcSlider"},
    {EcStaticGraphic, "EcStaticGraphic"},
    {EcStaticText, "EcStaticText"},
    {EcStaticTextBox, "EcStaticTextBox"},
    {EcTeletype, "EcTeletype"},
    {EcTextButton, "EcTextButton"},
    {EcTextButton2, "EcTextButton2"},
    {EcTextCheckBox, "EcTextCheckBox"},
    {EcTickerText, "EcTickerText"},
    {EcZoneButton, "EcZoneButton"},
    {nullptr, nullptr},
};
// The end marker is not counted: 26 rows less 1 give 25 classes. The size comes from the table, so
// a new row needs no change here.
const int gGuiClassCount = sizeof(gGuiClasses) / sizeof(gGuiClasses[0]) - 1;
