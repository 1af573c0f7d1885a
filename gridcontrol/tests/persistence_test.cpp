// The stored design settings: their defaults, their fixed order, and a
// control re-created from what another one stored.
#include "gridcontrol/tests/sheet_fixture.h"

namespace cellworks::test {
namespace {

// The exact names and order that WriteProperties must put in the bag when every one of the twenty
// settings differs from its default. The names are in alphabetical order, so Rows, which is set
// first, is still stored after GridLines.
const QStringList SettingOrder = {
    "AllowBigSelection", "BackColor",  "BackColorBkg", "BackColorFixed", "BackColorSel",
    "Cols",              "EditEnable", "FixedCols",    "FixedRows",      "Font",
    "ForeColor",         "ForeColorFixed", "ForeColorSel", "GridColor",  "GridColorFixed",
    "GridEnabled",       "GridLines",  "Rows",         "ScrollBars",     "WordWrap"};

// A sheet made from an empty bag reports the design defaults. Writing that sheet back must leave
// the bag empty, so a setting still at its default is not stored.
TEST(Persistence, EmptyBag_GivesTheDesignDefaultsAndStoresNothingBack) {
  QWidget container;
  // The container gets a font of its own so that the check against container.font() shows the
  // sheet takes its container's font, not a fixed one.
  container.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
  std::unique_ptr<CellSheet> sheet(createCellSheet(PropertyBag{}, &container));

  EXPECT_TRUE(sheet->AllowBigSelection());
  EXPECT_EQ(sheet->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(sheet->BackColorBkg(), 0xC0C0C0u);
  EXPECT_EQ(sheet->BackColorFixed(), 0xE0E0E0u);
  EXPECT_EQ(sheet->BackColorSel(), 0xC0FFFFu);
  EXPECT_EQ(sheet->Cols(), 2);
  EXPECT_TRUE(sheet->EditEnable());
  EXPECT_EQ(sheet->FixedCols(), 1);
  EXPECT_EQ(sheet->FixedRows(), 1);
  EXPECT_EQ(sheet->Font(), container.font());
  EXPECT_EQ(sheet->ForeColor(), 0u);
  EXPECT_EQ(sheet->ForeColorFixed(), 0u);
  EXPECT_EQ(sheet->ForeColorSel(), 0u);
  EXPECT_EQ(sheet->GridColor(), 0xC0C0C0u);
  EXPECT_EQ(sheet->GridColorFixed(), 0u);
  EXPECT_TRUE(sheet->GridEnabled());
  EXPECT_EQ(sheet->GridLines(), GridFlat);
  EXPECT_EQ(sheet->Rows(), 2);
  EXPECT_EQ(sheet->ScrollBars(), ScrollBarBoth);
  EXPECT_TRUE(sheet->WordWrap());

  PropertyBag stored;
  sheet->WriteProperties(stored);
  // If the check fails, the streamed text lists the names that were stored.
  EXPECT_TRUE(stored.names().isEmpty()) << stored.names().join(",").toStdString();
}

TEST(Persistence, RoundTrip_StoresTwentySettingsInOrderAndRestoresThem) {
  QWidget container;
  // Every setting in SettingOrder is then moved off its default, so that each one must be stored.
  std::unique_ptr<CellSheet> first(createCellSheet(PropertyBag{}, &container));
  first->setRows(12);
  first->setCols(7);
  first->setFixedRows(3);
  first->setFixedCols(2);
  first->setAllowBigSelection(false);
  first->setBackColor(0x102030);
  first->setBackColorBkg(0x405060);
  first->setBackColorFixed(0x8000000F);  // a system colour keeps its flag
  first->setBackColorSel(0x708090);
  first->setEditEnable(false);
  first->setFont(QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Bold));
  first->setForeColor(0x0000FF);
  first->setForeColorFixed(0x00FF00);
  first->setForeColorSel(0xFF0000);
  first->setGridColor(0x111111);
  first->setGridColorFixed(0x222222);
  first->setGridEnabled(false);
  first->setGridLines(GridRaised);
  first->setScrollBars(ScrollBarVertical);
  first->setWordWrap(false);
  // Not stored: these come back at their defaults.
  first->setEditTextLength(8);
  first->setAutoFixCol(true);
  first->setAddWidth(300);
  first->setRecordAlignment(7);

  PropertyBag bag;
  first->WriteProperties(bag);
  // The list must match in both content and order, not just as a set of names.
  EXPECT_EQ(bag.names(), SettingOrder);

  // The second sheet is built only from the bag, so each value checked below must have been stored
  // and read back.
  std::unique_ptr<CellSheet> second(createCellSheet(bag, &container));
  EXPECT_EQ(second->Rows(), 12);
  EXPECT_EQ(second->Cols(), 7);
  EXPECT_EQ(second->FixedRows(), 3);
  EXPECT_EQ(second->FixedCols(), 2);
  EXPECT_FALSE(second->AllowBigSelection());
  EXPECT_EQ(second->BackColor(), 0x102030u);
  EXPECT_EQ(second->BackColorBkg(), 0x405060u);
  EXPECT_EQ(second->BackColorFixed(), 0x8000000Fu);
  EXPECT_EQ(second->BackColorSel(), 0x708090u);
  EXPECT_FALSE(second->EditEnable());
  // The check compares against the first sheet's Font() rather than the QFont passed in, so it
  // tests that the font survives the trip whatever the first sheet made of it.
  EXPECT_EQ(second->Font(), first->Font());
  EXPECT_EQ(second->ForeColor(), 0x0000FFu);
  EXPECT_EQ(second->ForeColorFixed(), 0x00FF00u);
  EXPECT_EQ(second->ForeColorSel(), 0xFF0000u);
  EXPECT_EQ(second->GridColor(), 0x111111u);
  EXPECT_EQ(second->GridColorFixed(), 0x222222u);
  EXPECT_FALSE(second->GridEnabled());
  EXPECT_EQ(second->GridLines(), GridRaised);
  EXPECT_EQ(second->ScrollBars(), ScrollBarVertical);
  EXPECT_FALSE(second->WordWrap());
  // EditTextLength, AutoFixCol, AddWidth and RecordAlignment are set above but are not in
  // SettingOrder, so they come back as 0 or false.
  EXPECT_EQ(second->EditTextLength(), 0);
  EXPECT_FALSE(second->AutoFixCol());
  EXPECT_EQ(second->AddWidth(), 0);
  EXPECT_EQ(second->RecordAlignment(), 0);
}

// Reading a bag that names only Cols and Rows still raises thirteen PropertyChanged notices, in
// alphabetical order. The settings not in the bag are also applied through their puts.
// AllowBigSelection, FixedCols, FixedRows, GridEnabled, GridLines, ScrollBars and WordWrap do not
// appear in the list, which matches their puts raising no notice in properties_test.
TEST(Persistence, Read_AppliesThroughThePutsInTheFixedOrder) {
  CellSheet sheet;
  EventLog log(sheet);
  sheet.ReadProperties(PropertyBag{{"Cols", 5}, {"Rows", 4}});
  EXPECT_EQ(log.take(), (std::vector<std::string>{
                            "PropertyChanged BackColor", "PropertyChanged BackColorBkg",
                            "PropertyChanged BackColorFixed", "PropertyChanged BackColorSel", "PropertyChanged Cols",
                            "PropertyChanged EditEnable", "PropertyChanged Font", "PropertyChanged ForeColor",
                            "PropertyChanged ForeColorFixed", "PropertyChanged ForeColorSel",
                            "PropertyChanged GridColor", "PropertyChanged GridColorFixed", "PropertyChanged Rows"}));
  // Every column has a type and an empty list of its own; a list's editor
  // is made when first needed.
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(sheet.columnType(c), etextbox) << c;
    EXPECT_EQ(sheet.ComboBoxListCount(c), 0) << c;
    EXPECT_EQ(sheet.ComboBoxListIndex(c), -1) << c;
  }
  // Cols is 5, so the columns are 0 to 4 and 5 is one past the last.
  EXPECT_EQ(errorOf([&] { sheet.ComboBoxListCount(5); }), platform::err::SubscriptOutOfRange);
  // comboOf only finds a direct child named for the column, so null here means no combo editor
  // exists yet.
  EXPECT_EQ(comboOf(sheet, 1), nullptr);
  sheet.ComboBoxAddItem(1, QStringLiteral("cod"));
  ASSERT_NE(comboOf(sheet, 1), nullptr);
  EXPECT_EQ(comboOf(sheet, 1)->count(), 1);
}

TEST(Persistence, Read_RefusesValuesOfTheWrongKind) {
  const struct {
    const char* name;
    PropertyBag bag;
    int error;
  } cases[] = {
      {"a count that is no number", PropertyBag{{"Cols", "many"}}, platform::err::TypeMismatch},
      {"a flag that is no flag", PropertyBag{{"WordWrap", "perhaps"}}, platform::err::TypeMismatch},
      {"a colour beyond 32 bits", PropertyBag{{"BackColor", 0x1FFFFFFFFLL}}, platform::err::Overflow},
      {"grid lines outside their codes", PropertyBag{{"GridLines", 7}}, platform::err::InvalidPropertyValue},
      {"a font that is no font", PropertyBag{{"Font", 12}}, platform::err::TypeMismatch},
  };
  // Each case gets a fresh sheet, so one refused read cannot affect the next.
  for (const auto& c : cases) {
    CellSheet sheet;
    EXPECT_EQ(errorOf([&] { sheet.ReadProperties(c.bag); }), c.error) << c.name;
  }
}

TEST(Persistence, Factory_CreatesTheControlByItsIdentifierOnly) {
  QWidget container;
  // The control is asked for by its identifier string alone. The QWidget it returns is owned by
  // the unique_ptr.
  std::unique_ptr<QWidget> made(createControl(QStringLiteral("Cellworks.CellSheet"), PropertyBag{{"Cols", 4}}, &container));
  auto* sheet = qobject_cast<CellSheet*>(made.get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Cols(), 4);
  EXPECT_EQ(sheet->parentWidget(), &container);
  // An identifier the factory does not know raises error number 429 instead of returning null.
  EXPECT_EQ(errorOf([&] { createControl(QStringLiteral("Cellworks.Chart"), PropertyBag{}, &container); }), 429);
}

}  // namespace
}  // namespace cellworks::test
