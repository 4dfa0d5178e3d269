// SPDX-License-Identifier: MIT
// The teacher's results window: the table of children against kinds with its colours, the
// chart of the chosen child, the periods, the status line and the summary file.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "platform/cp932.h"
#include "platform/errors.h"
#include "results/qt/report.h"
#include "results/qt/results_window.h"
#include "results/qt/trend_chart.h"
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
  QTableView* Table() { return Part<QTableView>("table"); }
  // Chooses the cell as a click on it does.
  void Choose(int row, int column) {
    QTableView* table = Table();
    table->scrollTo(Model()->index(row, column));
    const QRect cell = table->visualRect(Model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(table->currentIndex(), Model()->index(row, column));
  }
  // The list's rows, the cells of its first columns joined by "|".
  std::vector<std::string> MissedRows(int columns = 5) {
    auto* missed = Part<QTableWidget>("missed");
    std::vector<std::string> rows;
    for (int r = 0; r < missed->rowCount(); ++r) {
      QString row;
      for (int c = 0; c < columns; ++c)
        row += (c ? QString("|") : QString()) + missed->item(r, c)->text();
      rows.push_back(row.toStdString());
    }
    return rows;
  }

  std::unique_ptr<ResultsWindow> window;
};

const QColor kGreen(112, 200, 112), kLightGreen(200, 240, 190), kYellow(255, 240, 140),
    kPink(255, 192, 203);
constexpr int kKind0 = 3;  // the first kind's column, after 名前, 回数 and 合計時間

TEST_F(ResultsWindowTest, TheTableShowsTheMeanOnItsBandsColour) {
  Open(kLog);
  ASSERT_EQ(Model()->rowCount(), 2);
  ASSERT_EQ(Model()->columnCount(), 3 + 29);
  const struct {
    int row, column;
    const char* text;
    QColor background;
  } cells[] = {
      {0, 0, "たろう", QColor()},       {0, 1, "3", QColor()},
      {0, 2, "0:03:10", QColor()},      {0, kKind0 + 0, "9.0", kGreen},
      {0, kKind0 + 14, "6.0", kYellow}, {0, kKind0 + 21, "", QColor()},
      {1, 0, "はなこ", QColor()},       {1, 1, "3", QColor()},
      {1, 2, "0:05:00", QColor()},      {1, kKind0 + 21, "7.0", kLightGreen},
      {1, kKind0 + 5, "3.0", kPink},    {1, kKind0 + 0, "", QColor()},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(Cell(c.row, c.column).toStdString(), c.text);
    EXPECT_EQ(Background(c.row, c.column), c.background);
  }
  EXPECT_EQ(Model()->headerData(kKind0 + 10, Qt::Horizontal).toString(), "10 かけ算");
  EXPECT_EQ(Model()->headerData(kKind0 + 10, Qt::Horizontal, Qt::ToolTipRole).toString(),
            "10 かけ算");
  EXPECT_EQ(Model()->index(0, kKind0).data(Qt::ToolTipRole).toString(),
            "0 たし算(1桁)\n平均 9.0\n最新 8\n最高 10\n回数 2\n合計時間 0:02:30\n最後 2012/04/05");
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
      {1, "2人・5回・読めない行 1", ""},     // 今月: April 2012
      {2, "1人・1回・読めない行 1", "6.0"},  // 先月: only たろう's March drill
      {3, "2人・5回・読めない行 1", ""},     // 今年度: from 1 April 2012
      {0, "2人・6回・読めない行 1", "6.0"},  // 全部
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

TEST_F(ResultsWindowTest, CtrlSSavesTheSummaryAndSaysSo) {
  Open(kLog);
  QTest::keyClick(window->Widget(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "成績一覧.csv を保存しました。\n場所: " + folder.Path() +
                                           "\n期間: 全部（2012/03/20～2012/04/05）");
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
  const struct {
    const char* log;
    const char* status;
  } logs[] = {
      {"", "記録がありません"},
      {"名前,日付,出題種,正解数,時間\r\n", "記録がありません"},
      {"壊れた行\r\n", "読める行がありません（読めない行 1）"},
  };
  for (const auto& [log, status] : logs) {
    SCOPED_TRACE(log);
    Open(log);
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_EQ(Status().toStdString(), status);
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
    // Within a screen of 1024 × 768.
    EXPECT_NEAR(dialog->width(), 1000, 20);
    EXPECT_NEAR(dialog->height(), 700, 20);
    // Centred on the main window where the screen has room for it (the test's screen may be
    // smaller than a school's 1024 × 768).
    const QPoint middle = f.Widget()->geometry().center();
    const QRect room = dialog->screen()->availableGeometry();
    if (room.width() >= 1024 && room.height() >= 768) {
      EXPECT_LE((dialog->geometry().center() - middle).manhattanLength(), 40);
    }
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

// Made too wide for the window, the table scrolls sideways and the names stay where they were; so
// does the class row's caption.
TEST_F(ResultsWindowTest, TheNamesStayInPlaceWhenTheTableScrollsSideways) {
  Open(kLog);
  QTableView* table = Table();
  // Wider kinds than the window holds, as a bigger face would make them.
  for (int kind = 0; kind < 29; ++kind)
    table->setColumnWidth(kKind0 + kind, 60);
  QTest::qWait(50);
  QScrollBar* sideways = table->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), table->columnWidth(0) * 3);
  sideways->setValue(sideways->maximum());
  QTest::qWait(20);
  // The table's own name column has gone left out of sight; the fixed part shows it.
  EXPECT_LT(table->visualRect(Model()->index(0, 0)).right(), 0);
  for (const char* name : {"table", "classRow"}) {
    SCOPED_TRACE(name);
    auto* frozen = Part<QTableView>(name)->findChild<QTableView*>("frozen");
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_LE(frozen->geometry().left(), 2);
    EXPECT_GE(frozen->width(), table->columnWidth(0));
    EXPECT_EQ(frozen->visualRect(frozen->model()->index(0, 0)).left(), 0);
    EXPECT_TRUE(frozen->isColumnHidden(3));
  }
  auto* frozen = table->findChild<QTableView*>("frozen");
  EXPECT_EQ(frozen->model()->index(0, 0).data().toString(), "たろう");
  // Scrolled down, the fixed part follows the rows.
  EXPECT_EQ(frozen->verticalScrollBar()->value(), table->verticalScrollBar()->value());
}

// Each kind's header shows its label; sorting by a kind puts its mark above the label, so the
// label's pixels are the same with and without it.
TEST_F(ResultsWindowTest, TheKindHeadersShowTheirLabelsUncovered) {
  Open(kLog);
  QHeaderView* header = Table()->horizontalHeader();
  for (int kind = 0; kind < 29; ++kind)
    EXPECT_EQ(Model()->headerData(kKind0 + kind, Qt::Horizontal).toString().toStdString(),
              results::KindLabel(kind));
  const auto section = [&](int column) {
    const QImage image = header->grab().toImage();
    return image.copy(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                      header->height());
  };
  const int column = kKind0 + 21;
  const QImage before = section(column);
  header->setSortIndicator(column, Qt::DescendingOrder);
  const QImage after = section(column);
  const int strip = 14;
  const QRect label(0, strip, before.width(), before.height() - strip);
  EXPECT_EQ(before.copy(label), after.copy(label));
  EXPECT_NE(before.copy(0, 0, before.width(), strip), after.copy(0, 0, after.width(), strip));
  // The label's text is drawn: some dark pixels in the section.
  int dark = 0;
  for (int y = strip; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      dark += qGray(after.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
}

// A cell's number, its colour and the legend's band for that number agree, for every cell.
TEST_F(ResultsWindowTest, ACellsNumberColourAndLegendBandAgree) {
  Open(kLog +
       std::string("じろう,2012/04/06,Q1 x,5,0:01:00\r\nじろう,2012/04/06,Q1 x,4,0:01:00\r\n"
                   "じろう,2012/04/06,Q2 x,7,0:01:00\r\nじろう,2012/04/06,Q2 x,6,0:01:00\r\n"));
  // The bands as the legend shows them: the least mean first in each label.
  std::vector<std::pair<double, QColor>> bands;
  for (int i = 0; i < 4; ++i) {
    auto* band = Part<QLabel>(("band" + std::to_string(i)).c_str());
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    bands.emplace_back(band->text().split(QRegularExpression("[～ ]")).first().toDouble(),
                       band->palette().color(QPalette::Window));
  }
  EXPECT_EQ(bands.back().first, 5.0);  // "5.0 未満": below 5.0
  bands.back().first = 0;
  int seen = 0;
  for (int row = 0; row < Model()->rowCount(); ++row) {
    for (int kind = 0; kind < 29; ++kind) {
      const QString text = Cell(row, kKind0 + kind);
      if (text.isEmpty()) continue;
      ++seen;
      SCOPED_TRACE(text.toStdString());
      const double mean = text.toDouble();
      const auto band =
          std::find_if(bands.begin(), bands.end(), [&](const auto& b) { return mean >= b.first; });
      ASSERT_NE(band, bands.end());
      EXPECT_EQ(Background(row, kKind0 + kind), band->second);
    }
  }
  EXPECT_EQ(seen, 6);  // 4.5 and 6.5 among them: a band's both ends
}

// The class row: the mean of all the class's drills of each kind, under the table.
TEST_F(ResultsWindowTest, TheClassRowShowsTheClassMeanOfEachKind) {
  Open(kLog + std::string("じろう,2012/04/06,Q0 x,3,0:01:00\r\n"));
  auto* classRow = Part<QTableView>("classRow");
  QAbstractItemModel* model = classRow->model();
  ASSERT_EQ(model->rowCount(), 1);
  const struct {
    int column;
    const char* text;
  } cells[] = {
      {0, "クラス平均"},   {kKind0 + 0, "7.0"},  // (10 + 8 + 3) / 3
      {kKind0 + 5, "3.0"}, {kKind0 + 14, "6.0"}, {kKind0 + 21, "7.0"}, {kKind0 + 1, ""},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(model->index(0, c.column).data().toString().toStdString(), c.text);
  }
  EXPECT_EQ(model->index(0, kKind0).data(Qt::BackgroundRole).value<QColor>(), kLightGreen);
  // Below the table, not one of its rows: it stays whatever the table scrolls to.
  EXPECT_EQ(Model()->rowCount(), 3);
  EXPECT_GE(classRow->geometry().top(), Table()->geometry().bottom());
  // A new period sums the class row anew.
  Part<QComboBox>("period")->setCurrentIndex(2);  // 先月: only たろう's March drill
  EXPECT_EQ(model->index(0, kKind0 + 14).data().toString(), "6.0");
  EXPECT_EQ(model->index(0, kKind0 + 0).data().toString(), "");
}

// A kind's column sorts by the mean its cells show, not by the latest drill.
TEST_F(ResultsWindowTest, SortingAKindOrdersByTheMeanShown) {
  Open(
      "A,2012/04/01,Q0 x,10,0:01:00\r\nA,2012/04/02,Q0 x,2,0:01:00\r\n"  // mean 6.0, latest 2
      "B,2012/04/01,Q0 x,5,0:01:00\r\n"                                  // mean 5.0, latest 5
      "C,2012/04/01,Q0 x,7,0:01:00\r\nC,2012/04/02,Q0 x,7,0:01:00\r\n"   // mean 7.0, latest 7
      "D,2012/04/01,Q1 x,7,0:01:00\r\n");                                // kind 0 never tried
  const struct {
    Qt::SortOrder order;
    const char* names;
  } sorts[] = {{Qt::AscendingOrder, "BACD"}, {Qt::DescendingOrder, "CABD"}};
  for (const auto& sort : sorts) {
    Table()->horizontalHeader()->setSortIndicator(kKind0, sort.order);
    std::string names;
    for (int row = 0; row < Model()->rowCount(); ++row)
      names += Cell(row, 0).toStdString();
    EXPECT_EQ(names, sort.names);
  }
}

// A kind's cell gives the chart that kind's weekly means; the name gives every kind's.
TEST_F(ResultsWindowTest, TheChartDrawsTheChosenChildsWeeklyMeans) {
  Open(
      "たろう,2012/04/02,Q0 x,10,0:01:00\r\n"  // Monday 2 April
      "たろう,2012/04/08,Q0 x,6,0:01:00\r\n"   // Sunday: the same week
      "たろう,2012/04/09,Q0 x,5,0:01:00\r\n"   // the next Monday
      "たろう,2012/04/03,Q3 x,4,0:01:00\r\n"
      "はなこ,2012/04/03,Q0 x,1,0:01:00\r\n");
  auto* chart = Part<results::qt::TrendChart>("chart");
  ASSERT_NE(chart, nullptr);
  const auto describe = [&] {
    std::vector<std::string> out;
    for (const auto& trend : chart->Trends())
      for (const auto& week : trend.weeks)
        out.push_back(std::to_string(trend.kind) + " " + std::to_string(week.monday.month) + "/" +
                      std::to_string(week.monday.day) + " " + std::to_string(week.drills) + " " +
                      std::to_string(week.totalRight));
    return out;
  };
  Choose(0, kKind0 + 0);
  EXPECT_EQ(describe(), (std::vector<std::string>{"0 4/2 2 16", "0 4/9 1 5"}));
  Choose(0, 0);
  EXPECT_EQ(describe(), (std::vector<std::string>{"0 4/2 2 16", "0 4/9 1 5", "3 4/2 1 4"}));
  Choose(1, kKind0 + 0);
  EXPECT_EQ(describe(), (std::vector<std::string>{"0 4/2 1 1"}));
  // Drawn: the chart paints its first line's colour.
  const QImage image = chart->grab().toImage();
  const QRgb colour = results::qt::LinePen(0, 2).color().rgb();
  int pixels = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      pixels += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  EXPECT_GT(pixels, 10);
}

// However many kinds a chart shows, no two of its lines look alike: the colours stay well apart
// (two kinds of near hues, 54 apart here, once drew one child's lines alike), and a ninth line
// takes the first colour in another dash.
TEST(ChartLines, NoTwoLinesOfAChartLookAlike) {
  for (size_t a = 0; a < 29; ++a) {
    for (size_t b = a + 1; b < 29; ++b) {
      const QPen pa = results::qt::LinePen(a, 2), pb = results::qt::LinePen(b, 2);
      if (pa.style() != pb.style()) continue;
      const QColor ca = pa.color(), cb = pb.color();
      const int distance = std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) +
                           std::abs(ca.blue() - cb.blue());
      EXPECT_GT(distance, 60) << a << " and " << b;
    }
  }
}

// The list of missed problems, from a daily and a monthly file with まちがいなおし groups.
TEST_F(ResultsWindowTest, TheMissedListComesFromTheChildsRecordFiles) {
  const auto file = [&](const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\r\n";
    folder.Write(name, EncodeCp932(text));
  };
  file("たろう,2012-04-01.txt",
       {"たろう,2012-04-01", "開始 2012/04/01 9:00:00", "3+4=8", "5+6=10", "使用時間 0:01:00",
        "0 たし算(1桁) : 全10問中 8問正解", "なおし 開始 2012/04/01 9:02:00", "5+6=12",
        "なおし 使用時間 0:00:20", "0 たし算(1桁) : なおし 2問中 1問正解"});
  file("たろう,2012-03.txt",
       {"たろう,2012-03-20", "開始 2012/03/20 9:00:00", "9+9=17", "使用時間 0:01:00",
        "14 Wたし算 : 全10問中 9問正解", "ここは読めない行"});
  file("はなこ,2012-04-02.txt", {"はなこ,2012-04-02", "開始 2012/04/02 9:00:00", "1+1=3",
                                 "使用時間 0:01:00", "21 -あり減算 : 全10問中 9問正解"});
  Open(kLog);
  Choose(0, 0);
  EXPECT_EQ(MissedRows(), (std::vector<std::string>{"0|5+6|2|12|まちがえた", "0|3+4|1|8|できた",
                                                    "14|9+9|1|17|していない"}));
  EXPECT_EQ(Part<QLabel>("missedTitle")->text().toStdString(),
            "まちがえた問題（たろう・全部の出題種） 読めない行 1・読めないファイル 0");
  Choose(0, kKind0 + 14);
  EXPECT_EQ(MissedRows(), (std::vector<std::string>{"14|9+9|1|17|していない"}));
  Part<QComboBox>("period")->setCurrentIndex(1);  // 今月: April
  Choose(0, 0);
  EXPECT_EQ(MissedRows().size(), 2u);
  Choose(1, 0);
  EXPECT_EQ(MissedRows(), (std::vector<std::string>{"21|1+1|1|3|していない"}));
}

// The にがて column: each problem's box from the drills, まちがいなおし and にがて sessions, drawn
// in its cell; the report leaves out what is learned.
TEST_F(ResultsWindowTest, TheNigateColumnShowsEachProblemsBox) {
  std::string text;
  for (const char* line : {"たろう,2012-04-01",
                           "開始 2012/04/01 9:00:00",
                           "3+4=8",
                           "5+6=10",
                           "7+8=16",
                           "使用時間 0:01:00",
                           "0 たし算(1桁) : 全10問中 7問正解",
                           "=============================",
                           "にがて 開始 2012/04/01 10:00:00",
                           "○ 0 3+4=7",
                           "○ 0 5+6=11",
                           "× 0 7+8=14",
                           "にがて 使用時間 0:00:30",
                           "にがて : 3問中 2問正解",
                           "=============================",
                           "にがて 開始 2012/04/02 10:00:00",
                           "○ 0 3+4=7",
                           "にがて 使用時間 0:00:10",
                           "にがて : 1問中 1問正解",
                           "=============================",
                           "にがて 開始 2012/04/05 10:00:00",
                           "○ 0 3+4=7",
                           "にがて 使用時間 0:00:10",
                           "にがて : 1問中 1問正解",
                           "=============================",
                           "にがて 開始 2012/04/12 10:00:00",
                           "○ 0 3+4=7",
                           "にがて 使用時間 0:00:10",
                           "にがて : 1問中 1問正解"})
    text += std::string(line) + "\r\n";
  folder.Write("たろう,2012-04-01.txt", EncodeCp932(text));
  Open(kLog);
  Choose(0, 0);
  EXPECT_EQ(MissedRows(6), (std::vector<std::string>{"0|7+8|2|14|していない|れんしゅう中",
                                                     "0|3+4|1|8|していない|おぼえた",
                                                     "0|5+6|1|10|していない|つぎ 4/2"}));
  // The cell's text as drawn: the header above it, the column wide enough for the whole text.
  auto* missed = Part<QTableWidget>("missed");
  EXPECT_EQ(missed->horizontalHeaderItem(5)->text().toStdString(), "にがて");
  const QRect cell = missed->visualItemRect(missed->item(0, 5));
  EXPECT_GE(cell.width(), missed->fontMetrics().horizontalAdvance(missed->item(0, 5)->text()));
  EXPECT_LE(cell.right(), missed->viewport()->width()) << "the column lies past the list's edge";
  const QImage shot = missed->viewport()->grab(cell).toImage();
  bool inked = false;
  for (int y = 0; y < shot.height() && !inked; ++y) {
    for (int x = 0; x < shot.width() && !inked; ++x)
      inked = qGray(shot.pixel(x, y)) < 96;
  }
  EXPECT_TRUE(inked) << "the cell draws no text";

  std::vector<std::string> texts;
  window->ReportPdfBytes(&texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "まちがえた問題: 7+8 (2回)　5+6 (1回)"),
            texts.end());
}

// The report: the name, the period, a row per kind tried with its numbers, the most missed
// problems; saved as <名前>_成績.pdf, a real PDF, with a notice naming the file and the period.
TEST_F(ResultsWindowTest, TheReportHoldsTheChildsKindsAndMisses) {
  folder.Write("たろう,2012-04-01.txt",
               EncodeCp932("たろう,2012-04-01\r\n開始 2012/04/01 9:00:00\r\n3+4=8\r\n"
                           "使用時間 0:01:00\r\n0 たし算(1桁) : 全10問中 9問正解\r\n"));
  Open(kLog);
  Choose(0, 0);
  std::vector<std::string> texts;
  const std::string pdf = window->ReportPdfBytes(&texts);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  const std::vector<std::string> expected = {"たろう の成績",
                                             "期間 全部（2012/03/20～2012/04/05）",
                                             "0 たし算(1桁)",
                                             "2",
                                             "9.0",
                                             "10",
                                             "8",
                                             "まちがえた問題: 3+4 (1回)",
                                             "14 Wたし算",
                                             "1",
                                             "6.0",
                                             "6",
                                             "6"};
  for (const std::string& text : expected)
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  // Kinds in order, the missed problems under theirs.
  const auto at = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) - texts.begin();
  };
  EXPECT_LT(at("0 たし算(1桁)"), at("まちがえた問題: 3+4 (1回)"));
  EXPECT_LT(at("まちがえた問題: 3+4 (1回)"), at("14 Wたし算"));

  QTest::mouseClick(Part<QPushButton>("pdf"), Qt::LeftButton);
  ASSERT_TRUE(services.errors.empty()) << services.errors[0].text;
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "たろう_成績.pdf を保存しました。\n場所: " + folder.Path() +
                                           "\n期間: 全部（2012/03/20～2012/04/05）");
  EXPECT_EQ(folder.Read("たろう_成績.pdf").substr(0, 5), "%PDF-");
}

// A link or a pipe at the report's path is refused as a file that cannot be made, and left.
TEST_F(ResultsWindowTest, TheReportIsNotWrittenThroughALinkOrIntoAPipe) {
  Open(kLog);
  Choose(0, 0);
  folder.Write("elsewhere.pdf", "old");
  std::filesystem::create_symlink(folder.File("elsewhere.pdf"), folder.File("たろう_成績.pdf"));
  QTest::mouseClick(Part<QPushButton>("pdf"), Qt::LeftButton);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("たろう_成績.pdf") + " を作成できません.");
  EXPECT_EQ(folder.Read("elsewhere.pdf"), "old");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("たろう_成績.pdf")));
}

// The print module is loaded from the first path that holds one; its dialog, titled "印刷",
// prints nothing when cancelled. Without a module that loads, the error names the module, says
// why one that is there would not load, and points to the PDF.
TEST_F(ResultsWindowTest, ThePrintModuleLoadsWhenFirstUsedOrTheErrorSaysWhy) {
  Open(kLog);
  const std::string missing = folder.File("none/mirupa-print.so");
  results::qt::PrintThroughDialog* print =
      results::qt::LoadPrintModule({missing, MIRUPA_PRINT_MODULE});
  ASSERT_NE(print, nullptr);
  QString title;
  QTimer::singleShot(100, [&title] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      title = dialog->windowTitle();
      dialog->close();
    }
  });
  bool painted = false;
  EXPECT_FALSE(
      print(window->Widget(), "たろう の成績", [&painted](QPagedPaintDevice&) { painted = true; }));
  EXPECT_EQ(title.toStdString(), "印刷");
  EXPECT_FALSE(painted);

  folder.Write("mirupa-print.so", "not a module");
  const struct {
    const char* name;
    std::vector<std::string> paths;
    std::string reason;
  } failures[] = {
      {"nothing there", {missing}, ""},
      {"a file that is no module",
       {missing, folder.File("mirupa-print.so")},
       "\n" + folder.File("mirupa-print.so") + ": "},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    try {
      results::qt::LoadPrintModule(f.paths);
      ADD_FAILURE() << "no error";
    } catch (const EError& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("印刷の部品 mirupa-print.so を読み込めません。", 0), 0u) << text;
      EXPECT_TRUE(text.ends_with("\n「PDFで保存」で保存したファイルを印刷してください。")) << text;
      if (f.reason.empty()) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
      } else {
        EXPECT_NE(text.find(f.reason), std::string::npos) << text;
      }
    }
  }
}

// Rows as a spreadsheet saves them are read; the unreadable ones are named above the table.
TEST_F(ResultsWindowTest, SpreadsheetRowsAreReadAndUnreadableOnesNamed) {
  Open(
      "名前,日付,出題種,正解数,時間\r\n"
      "\"たろう\",\"2012/4/1\",\"Q0 たし算(1桁)\",\"10\",\"0:1:00\"\r\n"
      "???\r\n"
      "たろう,2012/4/5,Q0 たし算(1桁),8,0:01:30\r\n"
      "!!!\r\n");
  ASSERT_EQ(Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "たろう");
  EXPECT_EQ(Cell(0, kKind0), "9.0");
  auto* unreadable = Part<QLabel>("unreadable");
  EXPECT_TRUE(unreadable->isVisible());
  EXPECT_EQ(unreadable->text().toStdString(),
            "読めない行が 2 行あり、表に入っていません（最初は 3 行目）。");
  EXPECT_LT(unreadable->geometry().bottom(), Table()->geometry().top() + 1);
  EXPECT_EQ(Status(), "1人・2回・読めない行 2");
  window.reset();
  form.reset();
  Open("名前,日付,出題種,正解数,時間\r\n");  // the header alone: no line
  EXPECT_FALSE(Part<QLabel>("unreadable")->isVisible());
}

// A name of 10 MB: the window opens within 2 s and repaints within 50 ms, the name shortened.
TEST_F(ResultsWindowTest, ATenMegabyteNameOpensAndRepaintsQuickly) {
  std::string name(10 * 1024 * 1024, '\x82');
  for (size_t i = 1; i < name.size(); i += 2)
    name[i] = '\xA0';  // あ, five million times
  const std::string log = name + EncodeCp932(",2012/04/01,Q0 たし算(1桁),10,0:01:00\r\n");
  Create();
  ShowActive();
  QElapsedTimer opening;
  opening.start();
  window = std::make_unique<ResultsWindow>(*form, results::ParseUsageLog(log),
                                           results::Date{2012, 4, 9}, folder.File("成績一覧.csv"));
  window->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
  QApplication::processEvents();
  EXPECT_LT(opening.elapsed(), 2000);
  QElapsedTimer painting;
  painting.start();
  window->Widget()->repaint();
  EXPECT_LT(painting.elapsed(), 50);
  const QString shown = Cell(0, 0);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_LE(shown.size(), 25);
  EXPECT_TRUE(shown.startsWith("ああああ"));
}

// The date boxes show the chosen period's bounds; dates chosen the wrong way round are swapped.
TEST_F(ResultsWindowTest, TheDateBoxesShowThePeriodAndReversedDatesSwap) {
  Open(kLog);
  auto* period = Part<QComboBox>("period");
  auto* from = Part<QDateEdit>("from");
  auto* to = Part<QDateEdit>("to");
  const struct {
    int index;
    QDate from, to;
  } periods[] = {
      {1, QDate(2012, 4, 1), QDate(2012, 4, 30)},
      {2, QDate(2012, 3, 1), QDate(2012, 3, 31)},
      {3, QDate(2012, 4, 1), QDate(2013, 3, 31)},
      {0, QDate(2012, 3, 20), QDate(2012, 4, 5)},
  };
  for (const auto& p : periods) {
    SCOPED_TRACE(p.index);
    period->setCurrentIndex(p.index);
    EXPECT_EQ(from->date(), p.from);
    EXPECT_EQ(to->date(), p.to);
  }
  period->setCurrentIndex(4);
  from->setDate(QDate(2012, 4, 5));
  to->setDate(QDate(2012, 4, 2));
  EXPECT_EQ(from->date(), QDate(2012, 4, 2));
  EXPECT_EQ(to->date(), QDate(2012, 4, 5));
  EXPECT_EQ(Status(), "2人・4回・読めない行 1");
}

}  // namespace
