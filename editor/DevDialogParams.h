// DEVDIALOGPARAMS: the property grid of the entity pane. One row per typed
// property of an entity's property table (vectors and colours one per
// component), at most 200 rows. A row points into the entity: every edit is
// written straight into the field, after which the entity is refreshed and
// marked modified. The grid is rebuilt only when another entity is shown;
// the editor shows null before an entity it shows can go away.
#pragma once

#include <memory>

class ENTBASE;
class VAR2;
class VARDB2;

enum {
  DEV_GRID_ROWS_MAX = 200,
  DEV_ROW_PITCH = 21,  // row y = index x pitch + 2
  DEV_ROW_TEXT_MAX = 1023,  // longer texts of a string field are cut in the box
};

enum DEVROWKIND {
  DEVROW_LABEL,  // a property the grid cannot edit: its name only
  DEVROW_INT,
  DEVROW_FLOAT,
  DEVROW_UBYTE,
  DEVROW_STRING,
  DEVROW_BOOL,
  DEVROW_COMMAND,
  DEVROW_GROUP,  // a separator caption
};

struct DEVROW {
  int kind = DEVROW_LABEL;
  VAR2 *var = nullptr;
  ENTBASE *entity = nullptr;
  void *value = nullptr;  // the field in the entity
  int textSize = 0;       // string rows: the field's size, terminator included
  double minimum = 0, maximum = 0, step = 0;
  char label[96] = "*ERROR*";
  char text[DEV_ROW_TEXT_MAX + 1] = "";  // what the edit box shows
};

// Row operations (what the row's controls do)
void DevRowShowValue(DEVROW *row);  // the value into the edit text
// The edit's text changed: number rows parse it (0 when nothing parses),
// string rows copy it (bounded by the field); then NotifyChanged.
void DevRowTextChanged(DEVROW *row, const char *text);
void DevRowEditLeft(DEVROW *row);  // shows the value again; NotifyChanged
// The scroll bar: range and position of the bar for the row's value.
void DevRowScrollRange(const DEVROW *row, int *minimum, int *maximum, int *position);
// A scroll code (PLATPANE_SB_): 1 when it changed the value, else 0.
int DevRowScroll(DEVROW *row, int code, int position);
void DevRowSetBool(DEVROW *row, int checked);
void DevRowRunCommand(DEVROW *row);
void DevRowNotifyChanged(DEVROW *row);  // Refresh, then SetModified

class DEVDIALOGPARAMS {
public:
  DEVDIALOGPARAMS();
  ~DEVDIALOGPARAMS();
  DEVDIALOGPARAMS(const DEVDIALOGPARAMS &) = delete;
  DEVDIALOGPARAMS &operator=(const DEVDIALOGPARAMS &) = delete;

  void SetEntity(ENTBASE *entity);  // nothing when it is the one shown
  ENTBASE *GetEntity() const { return entity; }
  int BuildRows();  // 0, or -1 without a property table
  void AddRow(VAR2 *var);
  void ClearRows();
  int GetRowCount() const { return rowCount; }
  DEVROW *GetRow(int index) { return index >= 0 && index < rowCount ? rows[index].get() : nullptr; }
  const char *GetTitle() const { return title; }
  int GetContentHeight() const { return rowCount * DEV_ROW_PITCH + 2; }
  void Draw();
  // Control id of a row's part in the pane layer (0 label, 1 edit, 2 scroll bar, 3 box or button).
  static int RowControlId(int index, int part) { return 50000 + index * 8 + part; }

private:
  DEVROW *NewRow(int kind, VAR2 *var, const char *suffix, int offset);
  void DrawRow(int index);

  ENTBASE *entity = nullptr;
  VARDB2 *varDb = nullptr;
  int rowCount = 0;
  std::unique_ptr<DEVROW> rows[DEV_GRID_ROWS_MAX];
  char title[96] = "";
  int editing = -1;  // the row whose edit box has the keyboard
};
