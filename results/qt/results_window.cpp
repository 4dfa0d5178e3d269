// SPDX-License-Identifier: MIT
#include "results/qt/results_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "platform/ui_font.h"
#include "results/missed_problems.h"
#include "results/nigate.h"
#include "results/qt/report.h"
#include "results/qt/summary_model.h"
#include "results/qt/trend_chart.h"

namespace {

using results::Date;
using namespace results::qt;

// Converts field by field; a date that does not exist gives an invalid QDate, which ShowBounds
// checks for.
QDate ToQDate(const Date& d) {
  return QDate(d.year, d.month, d.day);
}

Date FromQDate(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

// Zero-padded yyyy/mm/dd; the 32-byte buffer holds the 10 characters with room to spare.
std::string DateText(const Date& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", static_cast<int>(d.year),
                static_cast<int>(d.month), static_cast<int>(d.day));
  return text;
}

// The combo box holds these in this order, so an index names a period. ChosenPeriod's switch reads
// 0 as the whole log, 1 this month, 2 last month, 3 the school year, and 4 the dates in the two
// date boxes.
constexpr const char* kPeriods[] = {"全部", "今月", "先月", "今年度", "期間指定"};
// The index of 期間指定, the only period under which the date boxes are enabled and read.
constexpr int kChosenDates = 4;
// Pixel sizes: a table row, a kind's narrow column, and the kind header's fixed height.
constexpr int kRowHeight = 22;
constexpr int kKindWidth = 26;
constexpr int kHeaderHeight = 118;

}  // namespace

// Holds the log, the widgets and the current choice, shared by the constructor's slots. They
// capture a reference to it, so it must live as long as the dialog.
struct ResultsWindow::State {
  results::UsageLog log;
  Date today;
  std::string summaryPath;
  std::string folder;
  // When set, a child's record files are read through it; when empty, directly.
  SharedReading shared;
  // Used in place of the period's own bounds when 全部 is chosen; both are today when the log has no
  // drills.
  Date firstDate{}, lastDate{};  // of the log's drills

  // A QPointer becomes null if the dialog is deleted through its parent, so the destructor's
  // delete is then of null.
  QPointer<QDialog> dialog;
  // The widgets belong to the dialog through Qt parentage; these are plain pointers into it.
  SummaryModel* model = nullptr;
  ClassModel* classModel = nullptr;
  FrozenTable* table = nullptr;
  FrozenTable* classRow = nullptr;
  TrendChart* chart = nullptr;
  QLabel* missedTitle = nullptr;
  QTableWidget* missed = nullptr;
  QLabel* status = nullptr;
  QLabel* unreadable = nullptr;
  QComboBox* period = nullptr;
  QDateEdit* from = nullptr;
  QDateEdit* to = nullptr;

  // The chosen child (index into the log's names) and kinds (bit k for kind k).
  int64_t child = -1;
  uint32_t kinds = 0;
  // The chosen child's record files, read when the child is first chosen.
  int64_t filesOf = -1;
  results::RecordFiles files;

  // Index 0 and any unknown index fall to the whole log; only kChosenDates reads the date boxes.
  results::Period ChosenPeriod() const {
    switch (period->currentIndex()) {
      case 1:
        return results::MonthOf(today);
      case 2:
        return results::MonthBefore(today);
      case 3:
        return results::SchoolYearOf(today);
      case kChosenDates:
        return {FromQDate(from->date()), FromQDate(to->date())};
      default:
        return results::WholeLog();
    }
  }

  // The period as the notices and the report name it: "今月（2012/04/01～2012/04/30）".
  std::string PeriodText() const {
    // For 全部 the text shows the log's first and last drill dates instead of WholeLog's bounds.
    const results::Period chosen = ChosenPeriod();
    const bool whole = period->currentIndex() == 0;
    const Date first = whole ? firstDate : chosen.from, last = whole ? lastDate : chosen.to;
    return std::string(kPeriods[period->currentIndex()]) + "（" + DateText(first) + "～" +
           DateText(last) + "）";
  }

  // The date boxes show the bounds of the period chosen: the log's first and last days for
  // 全部.
  void ShowBounds() {
    // Under 期間指定 the boxes hold the user's own dates and are left alone.
    if (period->currentIndex() == kChosenDates) return;
    const results::Period chosen = ChosenPeriod();
    const bool whole = period->currentIndex() == 0;
    const QDate first = ToQDate(whole ? firstDate : chosen.from);
    const QDate last = ToQDate(whole ? lastDate : chosen.to);
    // Signals are blocked so setting the boxes does not fire dateChanged and re-enter Refresh.
    const QSignalBlocker blockFrom(from), blockTo(to);
    // An invalid date is skipped, leaving that box as it was.
    if (first.isValid()) from->setDate(first);
    if (last.isValid()) to->setDate(last);
  }

  // The summary of the chosen period in the table, the class row and the lines around them.
  void Refresh() {
    // The boxes are updated first, then the summary is recomputed for the period. The class row is
    // fed the same summary the table now holds.
    ShowBounds();
    const results::Period chosen = ChosenPeriod();
    model->SetSummary(results::Summarize(log, chosen));
    const results::Summary& summary = model->Sums();
    classModel->SetSummary(summary);
    if (log.unreadable > 0) {
      unreadable->setText(
          QString::fromUtf8("読めない行が %1 行あり、表に入っていません（最初は %2 行目）。")
              .arg(log.unreadable)
              .arg(log.firstUnreadableLine));
      unreadable->show();
    } else {
      unreadable->hide();
    }
    if (log.drills.empty()) {
      status->setText(
          log.unreadable > 0
              ? QString::fromUtf8("読める行がありません（読めない行 %1）").arg(log.unreadable)
              : QString::fromUtf8("記録がありません"));
    } else {
      status->setText(QString::fromUtf8("%1人・%2回・読めない行 %3")
                          .arg(summary.rows.size())
                          .arg(summary.drills)
                          .arg(log.unreadable));
    }
    // The same child stays chosen when it has drills in the new period.
    int row = child >= 0 ? model->RowOf(static_cast<uint32_t>(child)) : -1;
    if (row < 0 && model->rowCount() > 0) {
      row = 0;
      kinds = ~0u;
    }
    if (row >= 0) {
      // All kinds select the name column; a single kind selects kFixedColumns plus its bit's
      // position, so kinds 8 (bit 3) gives kFixedColumns + 3.
      const int column = kinds == ~0u ? 0 : results::qt::kFixedColumns + std::countr_zero(kinds);
      // Setting the current index calls Choose only when the index changes. The explicit call
      // redraws the chart and missed list for the new period even when the same cell stays
      // current.
      table->setCurrentIndex(model->index(row, column));
      Choose(model->index(row, column));
    } else {
      // With no rows, nothing is chosen and the chart and missed list are emptied.
      child = -1;
      chart->SetTrends({}, {});
      ShowMissed();
    }
  }

  // A kind's cell chooses the child and that kind; a name (or the row's other fixed cells)
  // the child and every kind.
  void Choose(const QModelIndex& index) {
    if (!index.isValid()) return;
    const results::ChildRow& row = model->RowAt(index.row());
    child = row.child;
    // A kind column gives that kind's one bit, so column kFixedColumns + 2 gives 4. Any fixed
    // column gives ~0u, all kinds.
    kinds = index.column() >= kFixedColumns ? 1u << (index.column() - kFixedColumns) : ~0u;
    const results::Period chosen = ChosenPeriod();
    QString title = ShownName(log.Name(row.child));
    if (kinds != ~0u)
      title += QString::fromUtf8("・") +
               QString::fromStdString(results::KindLabel(std::countr_zero(kinds)));
    // The chart's title names the child, plus the kind when only one is chosen.
    chart->SetTrends(title, results::WeeklyMeans(log, row.child, chosen, kinds));
    ShowMissed();
  }

  const results::RecordFiles& FilesOfChild() {
    // files is emptied before reading, and filesOf is set only after the read returns. A read that
    // throws leaves nothing cached and is tried again on the next call.
    if (filesOf != child) {
      files = {};
      // The log's name is CP932 and is decoded before it is used to find the files.
      const std::string name = DecodeCp932(log.Name(static_cast<uint32_t>(child)));
      const auto read = [&] { files = results::ReadRecordFiles(folder, name); };
      if (shared) {
        shared(read);
      } else {
        read();
      }
      filesOf = child;
    }
    return files;
  }

  void ShowMissed() {
    // Rows are cleared first, so with no child or no result the list stays empty.
    missed->setRowCount(0);
    if (child < 0) {
      missedTitle->setText(QString::fromUtf8("まちがえた問題"));
      return;
    }
    const results::MissedProblems found =
        results::FindMissedProblems(FilesOfChild(), ChosenPeriod(), kinds);
    // The child's name is shortened to 12 for the title.
    QString title =
        QString::fromUtf8("まちがえた問題（%1・%2）")
            .arg(ShownName(log.Name(static_cast<uint32_t>(child)), 12))
            .arg(kinds == ~0u
                     ? QString::fromUtf8("全部の出題種")
                     : QString::fromStdString(results::KindLabel(std::countr_zero(kinds))));
    // The unreadable counts are added only when either is above zero.
    if (found.unreadableLines + found.unreadableFiles > 0) {
      title += QString::fromUtf8(" 読めない行 %1・読めないファイル %2")
                   .arg(found.unreadableLines)
                   .arg(found.unreadableFiles);
    }
    missedTitle->setText(title);
    missed->setRowCount(static_cast<int>(found.problems.size()));
    // The nigate state is read once for the whole list. FindNigate gives null for a problem it
    // lacks, and that leaves the last cell empty.
    const results::NigateState nigate = results::ReadNigateState(FilesOfChild());
    for (size_t i = 0; i < found.problems.size(); ++i) {
      const results::MissedProblem& m = found.problems[i];
      const results::NigateProblem* state = results::FindNigate(nigate, m.kind, m.problem);
      const QString cells[] = {
          QString::number(m.kind),
          QString::fromStdString(m.problem),
          QString::number(m.timesWrong),
          QString::fromStdString(m.lastAnswer),
          QString::fromStdString(std::string(results::ReviewText(m.review))),
          state ? QString::fromStdString(results::NigateStateText(*state)) : QString()};
      // Six cells fill the six columns made in the constructor; setItem hands each item to the
      // table.
      for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // The kind column shows the kind's number, with its name as a tooltip.
        if (c == 0) item->setToolTip(QString::fromStdString(results::KindLabel(m.kind)));
        if (c == 0 || c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        missed->setItem(static_cast<int>(i), c, item);
      }
    }
  }

  results::qt::Report MakeChildReport() {
    // The child must have a row in the current period's table; otherwise an EError asks for one to
    // be chosen.
    const int row = child >= 0 ? model->RowOf(static_cast<uint32_t>(child)) : -1;
    if (row < 0) throw EError("成績を出す子どもを表で選んでください。");
    const results::Period chosen = ChosenPeriod();
    // All kinds, not only the chosen one, since the report has a row per kind. The list goes
    // through LeaveOutLearned with the child's nigate state before MakeReport keeps at most five
    // per kind.
    results::MissedProblems found = results::FindMissedProblems(FilesOfChild(), chosen, ~0u);
    results::LeaveOutLearned(found, results::ReadNigateState(FilesOfChild()));
    return results::qt::MakeReport(log, model->Sums(), model->RowAt(row), chosen,
                                   QString::fromStdString(PeriodText()), found);
  }
};

ResultsWindow::ResultsWindow(TForm& owner, results::UsageLog log, results::Date today,
                             std::string summaryPath, SharedReading shared)
    : state_(new State) {
  State& s = *state_;
  s.log = std::move(log);
  s.today = today;
  s.summaryPath = std::move(summaryPath);
  // The folder keeps its trailing slash, so "a/b/成績一覧.csv" gives "a/b/". With no slash, rfind
  // gives npos, npos + 1 wraps to 0, and the folder is empty.
  s.folder = s.summaryPath.substr(0, s.summaryPath.rfind('/') + 1);
  s.shared = std::move(shared);
  // The earliest and latest drill dates by Date's operator<. An empty log uses today for both, so
  // the date boxes and 全部's text still have a day.
  if (!s.log.drills.empty()) {
    auto [low, high] = std::minmax_element(
        s.log.drills.begin(), s.log.drills.end(),
        [](const results::Drill& a, const results::Drill& b) { return a.date < b.date; });
    s.firstDate = low->date;
    s.lastDate = high->date;
  } else {
    s.firstDate = s.lastDate = today;
  }

  s.dialog = new QDialog(owner.Widget());
  s.dialog->setWindowTitle(QString::fromUtf8("成績一覧"));
  s.dialog->setSizeGripEnabled(true);
  // Within a screen of 1024 × 768 with the window's frame and a panel.
  s.dialog->resize(1000, 700);
  QFont font(UiFamily());
  font.setPixelSize(13);
  s.dialog->setFont(font);

  s.period = new QComboBox;
  s.period->setObjectName("period");
  // Added in kPeriods order, keeping the combo box's indices in step with ChosenPeriod.
  for (const char* name : kPeriods)
    s.period->addItem(QString::fromUtf8(name));
  s.from = new QDateEdit;
  s.from->setObjectName("from");
  s.to = new QDateEdit;
  s.to->setObjectName("to");
  for (QDateEdit* edit : {s.from, s.to}) {
    edit->setDisplayFormat("yyyy/MM/dd");
    edit->setCalendarPopup(true);
    // Disabled until 期間指定 is chosen.
    edit->setEnabled(false);
  }
  const auto button = [&](const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(name);
    // Auto-default is off, so Enter in the dialog does not press one of these buttons.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* save = button("CSVで保存", "save");
  QPushButton* print = button("印刷…", "print");
  QPushButton* pdf = button("PDFで保存", "pdf");

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromUtf8("期間")));
  top->addWidget(s.period);
  top->addWidget(s.from);
  top->addWidget(new QLabel(QString::fromUtf8("～")));
  top->addWidget(s.to);
  top->addStretch();
  // The legend of the cells' colours.
  auto* legend = new QWidget;
  legend->setObjectName("legend");
  auto* legendLayout = new QHBoxLayout(legend);
  legendLayout->setContentsMargins(0, 0, 0, 0);
  legendLayout->setSpacing(2);
  legendLayout->addWidget(new QLabel(QString::fromUtf8("平均:")));
  // Each band's label is shown on its band colour, in black text.
  for (size_t i = 0; i < Bands().size(); ++i) {
    auto* band = new QLabel(QString::fromUtf8(Bands()[i].label));
    band->setObjectName(QString("band%1").arg(i));
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, Bands()[i].colour);
    colours.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(colours);
    band->setContentsMargins(4, 1, 4, 1);
    legendLayout->addWidget(band);
  }
  top->addWidget(legend);
  top->addSpacing(8);
  top->addWidget(save);
  top->addWidget(print);
  top->addWidget(pdf);

  s.unreadable = new QLabel;
  s.unreadable->setObjectName("unreadable");
  s.unreadable->setStyleSheet("QLabel { color: #a00000; font-weight: bold; }");
  s.unreadable->hide();

  // Parented to the dialog so it is deleted along with it.
  s.model = new SummaryModel(s.log);
  s.model->setParent(s.dialog);
  s.table = new FrozenTable(s.model);
  s.table->setObjectName("table");
  auto* header = new KindHeader(s.table);
  s.table->setHorizontalHeader(header);
  header->setFixedHeight(kHeaderHeight);
  header->setSortIndicatorShown(true);
  // An index of -1 shows no sort mark at first.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  header->setMinimumSectionSize(20);
  s.table->setSortingEnabled(true);
  // The fixed part's header sorts the same model, and shows the one sort mark there is.
  QHeaderView* frozenHeader = s.table->Frozen()->horizontalHeader();
  frozenHeader->setSectionsClickable(true);
  frozenHeader->setSortIndicatorShown(true);
  frozenHeader->setSortIndicator(-1, Qt::AscendingOrder);
  // A click on the fixed part's header becomes a change of the main header's sort indicator, which
  // sorts the model because sorting is on. Clicking the same column again while ascending gives
  // descending; otherwise ascending.
  QObject::connect(frozenHeader, &QHeaderView::sectionClicked, s.dialog, [header](int column) {
    const bool again = header->sortIndicatorSection() == column;
    header->setSortIndicator(column, again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                         ? Qt::DescendingOrder
                                         : Qt::AscendingOrder);
  });
  // The fixed header mirrors the main one, showing the mark for fixed columns and none (-1) for
  // kind columns.
  QObject::connect(header, &QHeaderView::sortIndicatorChanged, s.dialog,
                   [frozenHeader](int column, Qt::SortOrder order) {
                     frozenHeader->setSortIndicator(column < kFixedColumns ? column : -1, order);
                   });

  s.classModel = new ClassModel;
  s.classModel->setParent(s.dialog);
  s.classRow = new FrozenTable(s.classModel);
  s.classRow->setObjectName("classRow");
  s.classRow->horizontalHeader()->hide();
  s.classRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s.classRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Exactly one row high plus the frame at top and bottom.
  s.classRow->setFixedHeight(kRowHeight + 2 * s.classRow->frameWidth());
  s.classRow->setSelectionMode(QAbstractItemView::NoSelection);
  s.classRow->setFocusPolicy(Qt::NoFocus);

  // Both views get the same delegate, row height and column widths, so the class row lines up
  // under the table.
  for (FrozenTable* view : {s.table, s.classRow}) {
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setItemDelegate(new KindCellDelegate(view));
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->Frozen()->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->setColumnWidth(0, 104);
    view->setColumnWidth(1, 38);
    view->setColumnWidth(2, 60);
    for (int k = 0; k < kKindCount; ++k)
      view->setColumnWidth(kFixedColumns + k, kKindWidth);
  }
  s.table->setSelectionMode(QAbstractItemView::SingleSelection);
  s.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The class row follows the table sideways and in its columns' widths.
  QObject::connect(s.table->horizontalScrollBar(), &QAbstractSlider::valueChanged,
                   s.classRow->horizontalScrollBar(), &QAbstractSlider::setValue);
  // Captures s by reference. The connection's context is the class row, so it ends when that
  // widget is deleted.
  QObject::connect(s.table->horizontalHeader(), &QHeaderView::sectionResized, s.classRow,
                   [&s](int column, int, int size) { s.classRow->setColumnWidth(column, size); });

  auto* tablePart = new QWidget;
  auto* tableLayout = new QVBoxLayout(tablePart);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->setSpacing(0);
  tableLayout->addWidget(s.unreadable);
  tableLayout->addWidget(s.table, 1);
  tableLayout->addWidget(s.classRow);

  s.chart = new TrendChart;
  s.chart->setObjectName("chart");
  s.missedTitle = new QLabel(QString::fromUtf8("まちがえた問題"));
  s.missedTitle->setObjectName("missedTitle");
  s.missed = new QTableWidget(0, 6);
  s.missed->setObjectName("missed");
  s.missed->setHorizontalHeaderLabels({QString::fromUtf8("種"), QString::fromUtf8("問題"),
                                       QString::fromUtf8("回数"), QString::fromUtf8("さいごの答え"),
                                       QString::fromUtf8("なおし"), QString::fromUtf8("にがて")});
  s.missed->verticalHeader()->setVisible(false);
  s.missed->verticalHeader()->setDefaultSectionSize(20);
  s.missed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The last column takes the room left, from this width up.
  s.missed->horizontalHeader()->setDefaultSectionSize(84);
  s.missed->setColumnWidth(0, 28);
  s.missed->setColumnWidth(1, 110);
  s.missed->setColumnWidth(2, 40);
  s.missed->setColumnWidth(3, 80);
  s.missed->setColumnWidth(4, 70);
  s.missed->horizontalHeader()->setStretchLastSection(true);
  auto* missedPart = new QWidget;
  auto* missedLayout = new QVBoxLayout(missedPart);
  missedLayout->setContentsMargins(0, 0, 0, 0);
  missedLayout->addWidget(s.missedTitle);
  missedLayout->addWidget(s.missed, 1);

  auto* lower = new QSplitter(Qt::Horizontal);
  lower->addWidget(s.chart);
  lower->addWidget(missedPart);
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 2);
  // Room for the missed list's six columns side by side.
  lower->setSizes({560, 420});
  lower->setChildrenCollapsible(false);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(tablePart);
  split->addWidget(lower);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);
  split->setSizes({380, 250});

  s.status = new QLabel;
  s.status->setObjectName("status");

  auto* layout = new QVBoxLayout(s.dialog);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  layout->addWidget(s.status);

  // Only 期間指定 enables the date boxes; every change of period refreshes.
  QObject::connect(s.period, &QComboBox::currentIndexChanged, s.dialog, [&s](int index) {
    s.from->setEnabled(index == kChosenDates);
    s.to->setEnabled(index == kChosenDates);
    s.Refresh();
  });
  for (QDateEdit* edit : {s.from, s.to}) {
    QObject::connect(edit, &QDateEdit::dateChanged, s.dialog, [&s] {
      // Ignored under other periods, whose bounds ShowBounds writes into the boxes with signals
      // blocked.
      if (s.period->currentIndex() != kChosenDates) return;
      // Dates given the wrong way round are put the right way.
      if (s.from->date() > s.to->date()) {
        const QDate first = s.to->date(), last = s.from->date();
        const QSignalBlocker blockFrom(s.from), blockTo(s.to);
        s.from->setDate(first);
        s.to->setDate(last);
      }
      s.Refresh();
    });
  }
  // Moving the current cell, by mouse or keys, chooses the child and kinds.
  QObject::connect(s.table->selectionModel(), &QItemSelectionModel::currentChanged, s.dialog,
                   [&s](const QModelIndex& current) { s.Choose(current); });
  // Connected with the dialog as context, so these slots can call through this only while the
  // dialog lives.
  QObject::connect(save, &QPushButton::clicked, s.dialog, [this] { SaveSummary(); });
  QObject::connect(pdf, &QPushButton::clicked, s.dialog, [this] { SaveReport(); });
  QObject::connect(print, &QPushButton::clicked, s.dialog, [this] { PrintReport(); });
  auto* saveKey = new QShortcut(QKeySequence::Save, s.dialog);
  QObject::connect(saveKey, &QShortcut::activated, s.dialog, [this] { SaveSummary(); });
  auto* printKey = new QShortcut(QKeySequence::Print, s.dialog);
  QObject::connect(printKey, &QShortcut::activated, s.dialog, [this] { PrintReport(); });

  // The first Refresh fills the table and chooses the first row.
  s.Refresh();
}

ResultsWindow::~ResultsWindow() {
  // Deleting the dialog deletes the widgets and models parented to it and ends the connections
  // made with it as context.
  delete state_->dialog;
}

void ResultsWindow::Open(TForm& owner, const std::function<results::UsageLog()>& read,
                         results::Date today, std::string summaryPath, SharedReading shared) {
  std::unique_ptr<ResultsWindow> window;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The log is read inside the try, under the wait cursor. On any exception the cursor is restored
  // and the exception rethrown.
  try {
    window = std::make_unique<ResultsWindow>(owner, read(), today, std::move(summaryPath),
                                             std::move(shared));
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // The window is destroyed when ShowModal returns, on leaving Open.
  window->ShowModal();
}

void ResultsWindow::ShowModal() {
  state_->dialog->exec();
}

void ResultsWindow::Show() {
  state_->dialog->show();
}

QDialog* ResultsWindow::Widget() const {
  return state_->dialog;
}

void ResultsWindow::SaveSummary() {
  Dispatch([this] {
    State& s = *state_;
    // The CSV is of the summary for the chosen period, and it replaces the file at summaryPath.
    ReplaceFileBytes(s.summaryPath, results::SummaryCsv(s.log, s.model->Sums()));
    ShowMessage("成績一覧.csv を保存しました。\n場所: " + s.folder + "\n期間: " + s.PeriodText());
  });
}

std::string ResultsWindow::ReportPdfBytes(std::vector<std::string>* texts) const {
  QStringList drawn;
  // Texts are collected only when the caller asks; toStdString turns each into UTF-8.
  const QByteArray bytes = ReportPdf(state_->MakeChildReport(), texts ? &drawn : nullptr);
  if (texts) {
    for (const QString& text : drawn)
      texts->push_back(text.toStdString());
  }
  // The PDF's bytes are copied into a std::string of the same size.
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void ResultsWindow::SaveReport() {
  Dispatch([this] {
    State& s = *state_;
    if (s.child < 0) throw EError("成績を出す子どもを表で選んでください。");
    // The file takes the decoded name: a child named X gives X_成績.pdf in the summary's folder.
    const std::string name = DecodeCp932(s.log.Name(static_cast<uint32_t>(s.child)));
    const std::string fileName = name + "_成績.pdf";
    const std::string path = s.folder + fileName;
    // A name with a separator would put the file elsewhere: refused as a file that cannot be
    // made.
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
      throw EFCreateError(path);
    }
    // The bytes come from MakeChildReport, which throws the same choose-a-child error when the
    // child has no row in the current period.
    const std::string bytes = ReportPdfBytes(nullptr);
    ReplaceFileBytes(path, bytes);
    ShowMessage(fileName + " を保存しました。\n場所: " + s.folder + "\n期間: " + s.PeriodText());
  });
}

void ResultsWindow::PrintReport() {
  // Qualified so the free function in results::qt is called, not this member of the same name. The
  // dialog is passed as the print dialog's parent.
  Dispatch([this] { results::qt::PrintReport(state_->dialog, state_->MakeChildReport()); });
}
