/*
 * Turns an entity's property table into rows of edit controls and writes what the user enters into
 * the entity's fields. SetEntity drops the old rows, and BuildRows walks the variables while
 * AddRow gives each one or more rows holding a pointer to the field. Draw then passes over the
 * rows, and DrawRow hands what the pane layer reports to the DevRow functions, which convert the
 * input, store it and notify the entity. The editing index ties these together: it names the row
 * whose text must not be refreshed from the field while someone types.
 */
#include "editor/DevDialogParams.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "editor/DevEditor.h"
#include "entity/EntBase.h"
#include "entity/Var2.h"
#include "entity/VarDb2.h"
#include "platform/dialog/PlatPanes.h"

namespace {

// Row geometry (pixels)
enum {
  ROW_LABEL_X = 2,
  ROW_LABEL_WIDTH = 80,
  ROW_CONTROL_X = 84,
  ROW_NUMBER_EDIT_WIDTH = 64,
  ROW_SCROLL_WIDTH = 200,
  ROW_STRING_WIDTH = 275,
  ROW_BUTTON_WIDTH = 72,
  ROW_GROUP_WIDTH = 160,
};

// Valid only for the matching row kind: AddRow pairs the kind with the field's type, and command,
// group and label rows have no field at all.
float &RowFloat(DEVROW *row) { return *static_cast<float *>(row->value); }
int &RowInt(DEVROW *row) { return *static_cast<int *>(row->value); }
uint8_t &RowByte(DEVROW *row) { return *static_cast<uint8_t *>(row->value); }

double RowValue(DEVROW *row) {
  switch (row->kind) {
  case DEVROW_INT: return RowInt(row);
  case DEVROW_FLOAT: return RowFloat(row);
  case DEVROW_UBYTE: return RowByte(row);
  default: return 0;
  }
}

// A typed number beyond the int range (or not a number) would not convert.
int ClampToInt(double value) {
  // NaN is the one value that differs from itself.
  if (!(value == value))
    return 0;
  if (value <= (double)INT_MIN)
    return INT_MIN;
  if (value >= (double)INT_MAX)
    return INT_MAX;
  return (int)value;
}

// minimum and maximum are not applied here; they shape the scroll bar. A byte row keeps the low
// eight bits, so typing 300 stores 44 and stepping up from 255 stores 0.
void RowWrite(DEVROW *row, double value) {
  switch (row->kind) {
  case DEVROW_INT: RowInt(row) = ClampToInt(value); break;
  case DEVROW_FLOAT: RowFloat(row) = (float)value; break;
  case DEVROW_UBYTE: RowByte(row) = (uint8_t)ClampToInt(value); break;  // steps wrap as a byte
  default: break;
  }
}

}  // namespace

void DevRowNotifyChanged(DEVROW *row) {
  if (!row->entity)
    return;
  row->entity->Refresh();
  row->entity->SetModified();
}

void DevRowShowValue(DEVROW *row) {
  switch (row->kind) {
  // The text carries six decimals while the field keeps its full value, since showing a row does
  // not write to it.
  case DEVROW_FLOAT:
    snprintf(row->text, sizeof row->text, "%f", RowFloat(row));
    SlTrimZeros(row->text);
    break;
  case DEVROW_INT: snprintf(row->text, sizeof row->text, "%i", RowInt(row)); break;
  case DEVROW_UBYTE: snprintf(row->text, sizeof row->text, "%i", RowByte(row)); break;
  case DEVROW_STRING: snprintf(row->text, sizeof row->text, "%s", static_cast<const char *>(row->value)); break;
  default: break;
  }
}

void DevRowTextChanged(DEVROW *row, const char *text) {
  switch (row->kind) {
  case DEVROW_INT:
  // A half-typed number is stored as far as it parses: "-" gives 0 and "12x" gives 12.
  case DEVROW_UBYTE: RowWrite(row, (double)strtol(text, nullptr, 10)); break;
  case DEVROW_FLOAT: RowWrite(row, strtod(text, nullptr)); break;
  case DEVROW_STRING: snprintf(static_cast<char *>(row->value), (size_t)row->textSize, "%s", text); break;
  default: return;
  }
  // DrawRow passes row->text itself, and snprintf must not copy a buffer onto itself.
  if (text != row->text)
    snprintf(row->text, sizeof row->text, "%s", text);
  DevRowNotifyChanged(row);
}

// Replaces the typed text with what was stored, so "300" in a byte row turns into "44".
void DevRowEditLeft(DEVROW *row) {
  if (row->kind != DEVROW_INT && row->kind != DEVROW_FLOAT && row->kind != DEVROW_UBYTE)
    return;
  DevRowShowValue(row);
  DevRowNotifyChanged(row);
}

void DevRowScrollRange(const DEVROW *row, int *minimum, int *maximum, int *position) {
  DEVROW *r = const_cast<DEVROW *>(row);
  if (row->kind != DEVROW_FLOAT) {
    *minimum = ClampToInt(row->minimum);
    *maximum = ClampToInt(row->maximum);
    *position = ClampToInt(RowValue(r));
    return;
  }
  *minimum = 0;
  *maximum = 1024;
  // Float rows map the value to 0 to 1024. In a range from -1 to 3, a value of 0 gives t = 1 / 4
  // and position 256; a value outside the range puts the thumb at the nearer end.
  double span = row->maximum - row->minimum;
  double value = RowFloat(r);
  // A range without width puts the thumb at its start.
  double t = span != 0 ? (value - row->minimum) / span : 0;
  t = value < row->minimum ? 0 : value > row->maximum ? 1 : t;
  *position = (int)(1024 * t);
}

int DevRowScroll(DEVROW *row, int code, int position) {
  if (row->kind != DEVROW_INT && row->kind != DEVROW_FLOAT && row->kind != DEVROW_UBYTE)
    return 0;
  bool isFloat = row->kind == DEVROW_FLOAT;
  double value = RowValue(row);
  double span = row->maximum - row->minimum;
  // A page is a tenth of the range, in whole numbers for integer and byte rows: 0 to 255 gives 25.
  double page = isFloat ? span * 0.1 : (double)((long long)span / 10);
  switch (code) {
  case PLATPANE_SB_LINELEFT: value -= row->step; break;
  case PLATPANE_SB_LINERIGHT: value += row->step; break;
  case PLATPANE_SB_PAGELEFT: value -= page; break;
  case PLATPANE_SB_PAGERIGHT: value += page; break;
  // The reverse of DevRowScrollRange: position 256 in a float range from -1 to 3 gives -1 + 4 *
  // 256 / 1024 = 0. Other rows take the position as the value.
  case PLATPANE_SB_THUMBTRACK: value = isFloat ? row->minimum + span * position / 1024.0 : position; break;
  default: return 0;
  }
  RowWrite(row, value);
  DevRowShowValue(row);
  DevRowNotifyChanged(row);
  if (isFloat)
    DevNotifyChange();
  return 1;
}

void DevRowSetBool(DEVROW *row, int checked) {
  if (row->kind != DEVROW_BOOL)
    return;
  RowByte(row) = checked ? 1 : 0;
  DevRowNotifyChanged(row);
}

void DevRowRunCommand(DEVROW *row) {
  if (row->kind != DEVROW_COMMAND)
    return;
  VAR2COMMAND *command = static_cast<VAR2COMMAND *>(row->var);
  // A command run from the editor may write the data folder ("Compile").
  SlDataBeginWrites();
  if (command->callback)
    command->callback(row->entity);
  SlDataEndWrites();
  DevRowNotifyChanged(row);
}

DEVDIALOGPARAMS::DEVDIALOGPARAMS() = default;
DEVDIALOGPARAMS::~DEVDIALOGPARAMS() = default;

void DEVDIALOGPARAMS::SetEntity(ENTBASE *shown) {
  if (shown == entity)
    return;
  ClearRows();
  entity = shown;
  title[0] = 0;
  varDb = nullptr;
  if (!entity)
    return;
  snprintf(title, sizeof title, "%s (%s)", entity->GetName(), entity->GetClassName());
  varDb = entity->GetVarDb();
  BuildRows();
}

int DEVDIALOGPARAMS::BuildRows() {
  if (!varDb)
    return -1;
  ClearRows();
  for (VAR2 *var = varDb->GetFirstVar(); var; var = var->GetNext())
    AddRow(var);
  return 0;
}

void DEVDIALOGPARAMS::ClearRows() {
  for (int i = 0; i < rowCount; ++i)
    rows[i].reset();
  rowCount = 0;
  // An index kept from the old rows would stop the new row at that position from showing its
  // value.
  editing = -1;
}

// A row for var (suffix added to its name) on the field at the var's offset
// plus offset bytes; null when the table is full.
DEVROW *DEVDIALOGPARAMS::NewRow(int kind, VAR2 *var, const char *suffix, int offset) {
  if (rowCount >= DEV_GRID_ROWS_MAX)
    return nullptr;
  DEVROW *row = new DEVROW();
  row->kind = kind;
  row->var = var;
  row->entity = entity;
  // Offsets count bytes from the ENTBASE pointer, hence the char cast. AddRow sets the pointer
  // back to null for rows without a field.
  row->value = reinterpret_cast<char *>(entity) + var->offset + offset;
  snprintf(row->label, sizeof row->label, "%s%s", var->GetName(), suffix);
  // The table owns the row; the returned pointer holds until ClearRows.
  rows[rowCount++].reset(row);
  return row;
}

void DEVDIALOGPARAMS::AddRow(VAR2 *var) {
  struct Component {
    const char *suffix;
    int index;  // the float or byte within the field
  };
  static const Component kXyz[] = {{".x", 0}, {".y", 1}, {".z", 2}};
  static const Component kRgb[] = {{".r", 0}, {".g", 1}, {".b", 2}};
  static const Component kArgb4f[] = {{".a", 3}, {".r", 0}, {".g", 1}, {".b", 2}};  // fields r, g, b, a
  static const Component kArgb4b[] = {{".a", 3}, {".r", 2}, {".g", 1}, {".b", 0}};  // word bytes: a r g b
  DEVROW *row = nullptr;
  switch (var->GetType()) {
  case VT_INT: {
    VAR2INT *v = static_cast<VAR2INT *>(var);
    // NewRow gives null once DEV_GRID_ROWS_MAX rows exist, so limits are set only on a row that
    // was made; the cases below test the same way.
    if ((row = NewRow(DEVROW_INT, var, "", 0)))
      row->minimum = v->minValue, row->maximum = v->maxValue, row->step = v->step;
    break;
  }
  case VT_FLOAT:
  case VT_ANGLE: {
    VAR2FLOAT *v = static_cast<VAR2FLOAT *>(var);
    if ((row = NewRow(DEVROW_FLOAT, var, "", 0)))
      row->minimum = v->minValue, row->maximum = v->maxValue, row->step = v->step;
    break;
  }
  case VT_STRING:
    if ((row = NewRow(DEVROW_STRING, var, "", 0)))
      row->textSize = static_cast<VAR2STRING *>(var)->maxLength;
    break;
  case VT_BOOL: row = NewRow(DEVROW_BOOL, var, "", 0); break;
  case VT_COMMAND:
    if ((row = NewRow(DEVROW_COMMAND, var, "", 0)))
      row->value = nullptr;
    break;
  case VT_SEPARATOR:
    if ((row = NewRow(DEVROW_GROUP, var, "", 0)))
      row->value = nullptr;
    break;
  case VT_VECTOR3:
  case VT_COLOR3F: {
    VAR2FLOAT3 *v = static_cast<VAR2FLOAT3 *>(var);
    // Each component becomes a float row on its own four bytes: .z has index 2 and lies 8 bytes
    // into the field.
    for (const Component &c : var->GetType() == VT_VECTOR3 ? kXyz : kRgb)
      if ((row = NewRow(DEVROW_FLOAT, var, c.suffix, 4 * c.index)))
        row->minimum = v->minValue[c.index], row->maximum = v->maxValue[c.index], row->step = v->step[c.index];
    break;
  }
  case VT_COLOR4F: {
    VAR2COLOR4F *v = static_cast<VAR2COLOR4F *>(var);
    for (const Component &c : kArgb4f)
      if ((row = NewRow(DEVROW_FLOAT, var, c.suffix, 4 * c.index)))
        row->minimum = v->minValue[c.index], row->maximum = v->maxValue[c.index], row->step = v->step[c.index];
    break;
  }
  // One byte row per channel, alpha first. With the word 0x80FF4020 on a little-endian machine, .a
  // shows 128, .r 255, .g 64 and .b 32.
  case VT_COLOR4B:
    for (const Component &c : kArgb4b)
      if ((row = NewRow(DEVROW_UBYTE, var, c.suffix, c.index)))
        row->minimum = 0, row->maximum = 255, row->step = 1;
    break;
  default:
    if ((row = NewRow(DEVROW_LABEL, var, "", 0)))
      row->value = nullptr;
    break;
  }
  for (int i = 0; i < rowCount; ++i)
    if (rows[i]->var == var)
      DevRowShowValue(rows[i].get());
}

void DEVDIALOGPARAMS::DrawRow(int index) {
  DEVROW *row = rows[index].get();
  const int y = index * DEV_ROW_PITCH + 2;
  PlatPaneSetCursor(ROW_LABEL_X, y);
  if (row->kind == DEVROW_GROUP) {
    PlatPaneBoxedText(RowControlId(index, 0), row->label, ROW_GROUP_WIDTH);
    return;
  }
  PlatPaneBoxedText(RowControlId(index, 0), row->label, ROW_LABEL_WIDTH);
  PlatPaneSetCursor(ROW_CONTROL_X, y);
  switch (row->kind) {
  case DEVROW_INT:
  case DEVROW_FLOAT:
  case DEVROW_UBYTE: {
    // While the user types, the box keeps the typed text; refreshing it on each draw would replace
    // a half-typed "1." before the next digit.
    if (editing != index)
      DevRowShowValue(row);
    PlatPaneNextWidth(ROW_NUMBER_EDIT_WIDTH);
    int edit = PlatPaneEdit(RowControlId(index, 1), row->text, sizeof row->text);
    // Change is handled before leave, so text that changes in the frame the box loses the keyboard
    // is stored before the value is shown again.
    if (edit & PLATPANE_EDIT_CHANGED) {
      editing = index;
      DevRowTextChanged(row, row->text);
    }
    if (edit & PLATPANE_EDIT_LEFT) {
      editing = -1;
      DevRowEditLeft(row);
    }
    int minimum, maximum, position;
    DevRowScrollRange(row, &minimum, &maximum, &position);
    PlatPaneSetCursor(ROW_CONTROL_X + ROW_NUMBER_EDIT_WIDTH + 2, y);
    PlatPaneNextWidth(ROW_SCROLL_WIDTH);
    int code = PlatPaneScrollBar(RowControlId(index, 2), minimum, maximum, &position);
    // A negative code means the bar was not used.
    if (code >= 0)
      DevRowScroll(row, code, position);
    break;
  }
  case DEVROW_STRING: {
    if (editing != index)
      DevRowShowValue(row);
    PlatPaneNextWidth(ROW_STRING_WIDTH);
    // The smaller of the field and the text buffer, terminator included: a 64-byte field takes 63
    // characters.
    int size = row->textSize < (int)sizeof row->text ? row->textSize : (int)sizeof row->text;
    int edit = PlatPaneEdit(RowControlId(index, 1), row->text, size);
    if (edit & PLATPANE_EDIT_CHANGED) {
      editing = index;
      DevRowTextChanged(row, row->text);
    }
    if (edit & PLATPANE_EDIT_LEFT)
      editing = -1;
    break;
  }
  case DEVROW_BOOL: {
    int checked = RowByte(row) != 0;
    if (PlatPaneCheckbox(RowControlId(index, 3), "", &checked))
      DevRowSetBool(row, checked);
    break;
  }
  case DEVROW_COMMAND:
    if (PlatPaneButton(RowControlId(index, 3), row->label, ROW_BUTTON_WIDTH))
      DevRowRunCommand(row);
    break;
  default: break;
  }
}

void DEVDIALOGPARAMS::Draw() {
  // A row may end the grid (a command that changes the selection): draw from what is current.
  ENTBASE *shown = entity;
  for (int i = 0; i < rowCount && entity == shown; ++i)
    DrawRow(i);
  // Ends the content below the last row, even when the loop stopped early: 10 rows give 10 * 21 +
  // 2 = 212.
  PlatPaneSetCursor(0, GetContentHeight());
}
