// SPDX-License-Identifier: MIT
// The teacher's results window: the table of children against kinds with its colours, the
// chart of the chosen child, the periods, the status line and the summary file.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "platform/cp932.h"
#include "results/qt/results_window.h"
#include "tests/window/drill_fixture.h"

namespace {

// Two children: たろう with kinds 0 (10 then 8: mean 9.0) and 14 (6, in March); はなこ with
// kinds 21 (4 then 10: mean 7.0) and 5 (3); one line that is no row.
const char* const kLog =
    "名前,日付,出題種,正解数,時間\r\n"
    "たろう,2012/04/01,Q0 たし算(1桁),10,0:01:00\r\n"
    "はなこ,2012/04/02,Q21 -あり減算,4,0:02:00\r\n"
    "たろう,2012/04/05,Q0 たし算(1桁),8,0:01:30\r\n"
    "たろう,2012/03/20,Q14 Wたし算,6,0:00:40\r\n"
    "はなこ,2012/04/03,Q21 -あり減算,10,0:02:00\r\n"
    "はなこ,2012/04/04,Q5 繰り下がり,3,0:01:00\r\n"
    "これは行ではない\r\n";

class ResultsWindowTest : public DrillTest {
 protected:
  void SetUp() override {
    DrillTest::SetUp();
    SetClock(2012, 4, 9, 9, 0, 0);
  }
  void TearDown() override {
    window.reset();
    DrillTest::TearDown();
  }
  ResultsWindow& Open(const std::string& log) {
    Create();
    ShowActive();
    window =
        std::make_unique<ResultsWindow>(*form, results::ParseUsageLog(EncodeCp932(log)),
                                        results::Date{2012, 4, 9}, folder.File("成績一覧.csv"));
    window->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    return *window;
  }
  template <typename T>
  T* Part(const char* name) {
    return window->Widget()->findChild<T*>(name);
  }
  QAbstractItemModel* Model() { return Part<QTableView>("table")->model(); }
  QString Cell(int row, int column) { return Model()->index(row, column).data().toString(); }
  QColor Background(int row, int column) {
    return Model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
  }
  QString Status() { return Part<QLabel>("status")->text(); }
  // How many pixels of the chart have exactly this colour.
  int ChartPixels(QRgb colour) {
    const QImage image = Part<QWidget>("chart")->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
  }

  std::unique_ptr<ResultsWindow> window;
};

const QColor kGreen(112, 200, 112), kLightGreen(200, 240, 190), kYellow(255, 240, 140),
    kPink(255, 192, 203);
constexpr int kKind0 = 3;  // the first kind's column, after 名前, 回数 and 合計時間

TEST_F(ResultsWindowTest, TheTableShowsTheLatestScoreOnTheMeansColour) {
  Open(kLog);
  ASSERT_EQ(Model()->rowCount(), 2);
  ASSERT_EQ(Model()->columnCount(), 3 + 29);
  const struct {
    int row, column;
    const char* text;
    QColor background;
  } cells[] = {
      {0, 0, "たろう", QColor()},     {0, 1, "3", QColor()},
      {0, 2, "0:03:10", QColor()},    {0, kKind0 + 0, "8", kGreen},
      {0, kKind0 + 14, "6", kYellow}, {0, kKind0 + 21, "", QColor()},
      {1, 0, "はなこ", QColor()},     {1, 1, "3", QColor()},
      {1, 2, "0:05:00", QColor()},    {1, kKind0 + 21, "10", kLightGreen},
      {1, kKind0 + 5, "3", kPink},    {1, kKind0 + 0, "", QColor()},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(Cell(c.row, c.column).toStdString(), c.text);
    EXPECT_EQ(Background(c.row, c.column), c.background);
  }
  EXPECT_EQ(Model()->headerData(kKind0 + 10, Qt::Horizontal).toString(), "10");
  EXPECT_EQ(Model()->headerData(kKind0 + 10, Qt::Horizontal, Qt::ToolTipRole).toString(),
            "10 かけ算");
  EXPECT_EQ(Model()->index(0, kKind0).data(Qt::ToolTipRole).toString(),
            "回数 2\n最新 8\n最高 10\n平均 9.0\n合計時間 0:02:30\n最後 2012/04/05");
  EXPECT_EQ(Status(), "2人・6回・読めない行 1");
  EXPECT_EQ(window->Widget()->windowTitle(), "成績一覧");
}

TEST_F(ResultsWindowTest, APeriodNarrowsTheTableAndTheStatusLine) {
  Open(kLog);
  auto* period = Part<QComboBox>("period");
  const struct {
    int index;
    const char* status;
    const char* taroKind14;
  } periods[] = {
      {1, "2人・5回・読めない行 1", ""},   // 今月: April 2012
      {2, "1人・1回・読めない行 1", "6"},  // 先月: only たろう's March drill
      {3, "2人・5回・読めない行 1", ""},   // 今年度: from 1 April 2012
      {0, "2人・6回・読めない行 1", "6"},  // 全部
  };
  for (const auto& p : periods) {
    SCOPED_TRACE(p.index);
    period->setCurrentIndex(p.index);
    EXPECT_EQ(Status().toStdString(), p.status);
    EXPECT_EQ(Cell(0, 0), "たろう");
    EXPECT_EQ(Cell(0, kKind0 + 14).toStdString(), p.taroKind14);
  }
}

TEST_F(ResultsWindowTest, TwoChosenDatesBoundThePeriod) {
  Open(kLog);
  Part<QComboBox>("period")->setCurrentIndex(4);
  auto* from = Part<QDateEdit>("from");
  auto* to = Part<QDateEdit>("to");
  EXPECT_TRUE(from->isEnabled());
  from->setDate(QDate(2012, 4, 2));
  to->setDate(QDate(2012, 4, 5));
  EXPECT_EQ(Status(), "2人・4回・読めない行 1");
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(1, 1), "3");
}

TEST_F(ResultsWindowTest, ClickingAHeaderSortsByIt) {
  Open(kLog);
  QHeaderView* header = Part<QTableView>("table")->horizontalHeader();
  const auto click = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  const struct {
    int column;
    const char* first;
    const char* second;
  } clicks[] = {
      {2, "たろう", "はなこ"},            // 合計時間 0:03:10 before 0:05:00
      {2, "はなこ", "たろう"},            // and again: the other way round
      {kKind0 + 21, "はなこ", "たろう"},  // a kind never tried goes last
      {kKind0 + 21, "はなこ", "たろう"},  // whichever way
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.column);
    click(c.column);
    EXPECT_EQ(Cell(0, 0).toStdString(), c.first);
    EXPECT_EQ(Cell(1, 0).toStdString(), c.second);
  }
}

TEST_F(ResultsWindowTest, ClickingARowDrawsThatChildsPoints) {
  Open(kLog);
  auto* table = Part<QTableView>("table");
  const QRgb blue = qRgb(30, 100, 220), orange = qRgb(240, 130, 0), purple = qRgb(190, 30, 150);
  // たろう first: two points of the first group, one of the second, none of the third beyond
  // the legend's mark.
  const int blueTaro = ChartPixels(blue), orangeTaro = ChartPixels(orange),
            purpleTaro = ChartPixels(purple);
  const QRect hanako = table->visualRect(Model()->index(1, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, hanako.center());
  ASSERT_EQ(table->currentIndex().row(), 1);
  EXPECT_GT(ChartPixels(purple), purpleTaro + 40);
  EXPECT_LT(ChartPixels(orange), orangeTaro - 40);
  EXPECT_LT(ChartPixels(blue), blueTaro - 20);
}

TEST_F(ResultsWindowTest, CtrlSSavesTheSummaryAndSaysSo) {
  Open(kLog);
  QTest::keyClick(window->Widget(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "成績一覧.csv を保存しました。");
  EXPECT_EQ(ReadText("成績一覧.csv"),
            "名前,出題種,回数,最新,最高,平均,合計時間\r\n"
            "たろう,0 たし算(1桁),2,8,10,9.0,0:02:30\r\n"
            "たろう,14 Wたし算,1,6,6,6.0,0:00:40\r\n"
            "はなこ,5 繰り下がり,1,3,3,3.0,0:01:00\r\n"
            "はなこ,21 -あり減算,2,10,10,7.0,0:04:00\r\n");
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(ResultsWindowTest, AFailedSaveShowsTheErrorBoxWithThePath) {
  Open(kLog);
  std::filesystem::create_directory(folder.File("成績一覧.csv"));
  QTest::mouseClick(Part<QPushButton>("save"), Qt::LeftButton);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("成績一覧.csv") + " を作成できません.");
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(ResultsWindowTest, ALogWithoutRowsGivesAnEmptyTable) {
  for (const char* log : {"", "名前,日付,出題種,正解数,時間\r\n", "壊れた行\r\n"}) {
    SCOPED_TRACE(log);
    Open(log);
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_EQ(Status(), "記録がありません");
    window.reset();
    form.reset();
  }
}

// The button on the teacher's page opens the window modal over the main window, centred on it;
// Escape closes it, and the usage log is as it was.
TEST_F(ResultsWindowTest, TheTeachersPageOpensItAndEscapeClosesIt) {
  folder.Write("使用状況.csv", EncodeCp932(kLog));
  const std::string before = folder.Read("使用状況.csv");
  TForm1& f = Create();
  ShowActive();
  f.ComboBox1.SetText("SYSTEM");
  Dispatch([&] { f.Button2Click(&f.Button2); });
  ASSERT_EQ(f.Notebook1.ActivePage(), "system");
  EXPECT_EQ(f.Button26.Caption(), "成績");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), "成績一覧");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_NEAR(dialog->width(), 760, 40);
    EXPECT_NEAR(dialog->height(), 520, 40);
    const QPoint middle = f.Widget()->geometry().center();
    EXPECT_LE((dialog->geometry().center() - middle).manhattanLength(), 40);
    auto* table = dialog->findChild<QTableView*>("table");
    EXPECT_EQ(table->model()->rowCount(), 2);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(f.Button26.Widget(), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(services.errors.empty());
  EXPECT_EQ(folder.Read("使用状況.csv"), before);
  EXPECT_FALSE(folder.Exists("成績一覧.csv"));
}

}  // namespace
