// The 20 design settings a container stores for the control, read and
// written in one fixed order, each under its property's name, with its
// default, through the control's own properties.
#include <array>
#include <limits>

#include <QApplication>

#include "gridcontrol/cellsheet.h"
#include "gridcontrol/property_bag.h"

namespace cellworks {

using platform::OleColor;
using platform::raiseError;
namespace err = platform::err;

namespace {

// Stored values as the properties take them: booleans as booleans, the
// rest as 32-bit integers (colours as their 32 bits); anything else is
// "Type mismatch", a number beyond 32 bits "Overflow".
bool storedBool(const QVariant& v) {
  // A stored boolean may be a real bool, the word True or False in any case with spaces around it,
  // or any number, where only zero is false; for example the string "1" or the double 2.5 gives
  // true, and "yes" raises TypeMismatch.
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  }
  bool ok = false;
  const double number = v.toDouble(&ok);
  if (!ok) raiseError(err::TypeMismatch);
  return number != 0;
}

long long storedInteger(const QVariant& v) {
  // A bool read where an integer is wanted becomes -1 for true and 0 for false.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  bool ok = false;
  const long long number = v.toLongLong(&ok);
  if (!ok) raiseError(err::TypeMismatch);
  return number;
}

// For example, 2147483648 raises Overflow while -2147483648 passes.
int storedInt32(const QVariant& v) {
  const long long number = storedInteger(v);
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    raiseError(err::Overflow);
  return static_cast<int>(number);
}

// A colour accepts both the signed and the unsigned 32-bit range, so -1 and 0xFFFFFFFF both pass
// and give the same 32 bits, 0xFFFFFFFF.
OleColor storedColor(const QVariant& v) {
  const long long number = storedInteger(v);
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::uint32_t>::max())
    raiseError(err::Overflow);
  return static_cast<OleColor>(static_cast<std::uint32_t>(number));
}

// A font comes either as a QFont or as a string that QFont::fromString accepts; any other type, or
// a string it rejects, raises TypeMismatch.
QFont storedFont(const QVariant& v) {
  if (v.typeId() == QMetaType::QFont) return v.value<QFont>();
  QFont font;
  if (v.typeId() != QMetaType::QString || !font.fromString(v.toString())) raiseError(err::TypeMismatch);
  return font;
}

// The font of the window or frame the control sits on.
QFont containerFont(const CellSheet& sheet) {
  // A sheet with no parent widget falls back to the application's font.
  return sheet.parentWidget() ? sheet.parentWidget()->font() : QApplication::font();
}

// One stored setting: its key in the bag, its default (which can depend on the sheet, as the
// font's does), the put that takes a stored value, and the get whose value is written back.
struct Setting {
  const char* key;
  QVariant (*byDefault)(const CellSheet&);
  void (*apply)(CellSheet&, const QVariant&);
  QVariant (*current)(const CellSheet&);
};

// Each macro builds a Setting from a property name: the key is the name as text, and Name and
// set##Name are that property's get and put. Integers pass through storedInt32 and a cast to the
// property's type; colours are handed to the bag as unsigned.
#define BOOL_SETTING(Name, Default)                                           \
  Setting {                                                                    \
    #Name, [](const CellSheet&) { return QVariant(Default); },                 \
        [](CellSheet& s, const QVariant& v) { s.set##Name(storedBool(v)); },  \
        [](const CellSheet& s) { return QVariant(s.Name()); }                  \
  }
#define INT_SETTING(Name, Type, Default)                                                  \
  Setting {                                                                                \
    #Name, [](const CellSheet&) { return QVariant(Default); },                             \
        [](CellSheet& s, const QVariant& v) { s.set##Name(static_cast<Type>(storedInt32(v))); }, \
        [](const CellSheet& s) { return QVariant(static_cast<int>(s.Name())); }            \
  }
#define COLOR_SETTING(Name, Default)                                              \
  Setting {                                                                        \
    #Name, [](const CellSheet&) { return QVariant(static_cast<uint>(Default)); },  \
        [](CellSheet& s, const QVariant& v) { s.set##Name(storedColor(v)); },      \
        [](const CellSheet& s) { return QVariant(static_cast<uint>(s.Name())); }   \
  }

// ReadProperties applies these in array order and WriteProperties writes them in the same order.
// FixedRows comes before Rows here, so ReadProperties handles that pair itself.
const std::array<Setting, 20> Settings = {
    BOOL_SETTING(AllowBigSelection, true),
    COLOR_SETTING(BackColor, 0xFFFFFF),
    COLOR_SETTING(BackColorBkg, 0xC0C0C0),
    COLOR_SETTING(BackColorFixed, 0xE0E0E0),
    COLOR_SETTING(BackColorSel, 0xC0FFFF),
    INT_SETTING(Cols, int, 2),
    BOOL_SETTING(EditEnable, true),
    INT_SETTING(FixedCols, int, 1),
    INT_SETTING(FixedRows, int, 1),
    Setting{"Font", [](const CellSheet& s) { return QVariant(containerFont(s)); },
            [](CellSheet& s, const QVariant& v) { s.setFont(storedFont(v)); },
            [](const CellSheet& s) { return QVariant(s.Font()); }},
    COLOR_SETTING(ForeColor, 0),
    COLOR_SETTING(ForeColorFixed, 0),
    COLOR_SETTING(ForeColorSel, 0),
    COLOR_SETTING(GridColor, 0xC0C0C0),
    COLOR_SETTING(GridColorFixed, 0),
    BOOL_SETTING(GridEnabled, true),
    INT_SETTING(GridLines, FlexGridLines, GridFlat),
    INT_SETTING(Rows, int, 2),
    INT_SETTING(ScrollBars, FlexScrollBar, ScrollBarBoth),
    BOOL_SETTING(WordWrap, true),
};

#undef BOOL_SETTING
#undef INT_SETTING
#undef COLOR_SETTING

// Looks up a setting by key; a key not in the table raises InvalidProcedureCall.
const Setting& settingNamed(const char* key) {
  for (const Setting& s : Settings)
    if (qstrcmp(s.key, key) == 0) return s;
  raiseError(err::InvalidProcedureCall);
}

}  // namespace

void CellSheet::ReadProperties(const PropertyBag& bag) {
  // stored reads the bag again on every call, so Rows and FixedRows are read twice when Rows is
  // applied early.
  const auto stored = [&](const Setting& s) { return bag.ReadProperty(QLatin1String(s.key), s.byDefault(*this)); };
  const Setting& rows = settingNamed("Rows");
  bool rowsApplied = false;
  for (const Setting& s : Settings) {
    // When Rows was already applied ahead of FixedRows, it is not applied again.
    if (&s == &rows && rowsApplied) continue;
    // More fixed rows than the grid has yet: the row count, stored later,
    // comes first, or a design with several fixed rows would never load.
    if (qstrcmp(s.key, "FixedRows") == 0 && storedInt32(stored(s)) > Rows()) {
      // Example: the grid at 2 rows, a stored FixedRows of 3 and a stored Rows of 10. Rows 10 is
      // applied here, then FixedRows 3, and Rows is skipped when the loop reaches it.
      rows.apply(*this, stored(rows));
      rowsApplied = true;
    }
    s.apply(*this, stored(s));
  }
}

void CellSheet::WriteProperties(PropertyBag& bag) const {
  // Defaults are computed at write time, so the Font default follows the container's current font.
  for (const Setting& s : Settings) bag.WriteProperty(QLatin1String(s.key), s.current(*this), s.byDefault(*this));
}

}  // namespace cellworks
